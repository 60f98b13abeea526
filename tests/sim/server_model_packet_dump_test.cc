// Packet dumps of the server model: the pcap stream is judged by an
// independent reader, downloaded by offset as the client's download thread
// does. The default layout captures 100 frames/s of 60, 98, 590 and 1514
// bytes in turn.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "tests/support/model_connection.h"
#include "tests/support/pcap_reader.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::int64Node;
using testing_support::ModelConnection;
using testing_support::PcapFile;
using testing_support::PcapReader;
using testing_support::textNode;
using testing_support::textOf;

using Names = std::vector<std::string>;
using sim::VirtualSwitch;

constexpr int64_t kMs = 1000000;
// Default maximum for a part request in `part` and `downloadAvailable`; tests that pass their own
// maximum check that a part is never longer than that maximum.
constexpr int kPartLength = 1048576;  // what the client asks for
// Frame sizes repeat by record index as `i % 4`, so record 0 is 60 bytes, record 5 is 98 bytes and
// record 7 is 1514 bytes.
const uint32_t kFrameSizes[] = {60, 98, 590, 1514};

// Reads `count` bytes from `at` as an unsigned big-endian number, most significant byte first;
// with count above 4 the high bytes shift out. For example, bytes 0x08 0x00 give 0x0800. The
// caller must keep `at + count` within the string.
uint32_t bigEndian(const std::string& bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// RFC 1071: the ones' complement sum over a valid IPv4 header is 0xffff.
bool ipv4ChecksumHolds(const std::string& frame) {
  // Sums the ten 16-bit words of a 20-byte IPv4 header that starts after the 14-byte Ethernet
  // header, stored checksum included, so only headers without options are judged.
  uint32_t sum = 0;
  for (size_t i = 14; i < 34; i += 2) sum += bigEndian(frame, i, 2);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return sum == 0xffff;
}

// Each test gets a fresh `ModelConnection` and a dump created on the model's first interface
// before the test body runs.
class ServerModelPacketDumpTest : public testing::Test {
 protected:
  // `dump_` is set in the initialiser list, but `bench_` is declared first and so is already built
  // when `createDump` asks it over RPC.
  ServerModelPacketDumpTest() : dump_(createDump()) {}

  // Also called again after `reset()` in the agreement test, which stores the new id in `dump_`.
  RemoteId createDump() {
    return Quorvane::RPC::unpackRemoteId(bench_.ask("PacketDump.Create", {bench_.model().interfaceIds()[0].pack()}));
  }
  // A single `DownloadPart` request; `offset` is a byte position in the pcap stream, header
  // included.
  std::string part(int64_t offset, int maximum = kPartLength) {
    return textOf(bench_.ask("PacketDump.DownloadPart", {dump_.pack(), int64Node(offset), int32Node(maximum)}));
  }
  // Appends parts from the end of `file_` on until one comes back empty.
  void downloadAvailable(int maximum = kPartLength) {
    // Each request asks at `file_.size()`, so every part continues exactly where the previous one
    // ended.
    for (;;) {
      const std::string bytes = part(static_cast<int64_t>(file_.size()), maximum);
      // `ASSERT_LE` returns from this void helper on failure, which ends the loop.
      ASSERT_LE(bytes.size(), static_cast<size_t>(maximum));
      if (bytes.empty()) return;
      file_ += bytes;
    }
  }
  // On a parse failure the reader's error is reported and an empty `PcapFile` is returned, so
  // later record-count checks fail instead of dereferencing nothing.
  PcapFile parsed() {
    PcapReader reader;
    auto file = reader.read(file_);
    EXPECT_TRUE(file.has_value()) << reader.error();
    return file.value_or(PcapFile());
  }
  void advance(int64_t ns) { bench_.model().advance(std::chrono::nanoseconds(ns)); }

  ModelConnection bench_;
  // Initialised after `bench_` because of declaration order; this is the model's start time in
  // nanoseconds.
  const int64_t t0_ = bench_.model().layout().startTime;
  RemoteId dump_;
  std::string file_;
};

TEST_F(ServerModelPacketDumpTest, StartedDumpServesAValidPcapStreamByOffset) {
  bench_.ask("PacketDump.Start", {dump_.pack()});
  // One second at 100 frames/s gives 100 records, the first at 10 ms and the last at 1000 ms.
  advance(1000 * kMs);
  // The stream is 24 + 25 × (4 × 16 + 2262) = 58174 bytes, so at least 59 non-empty parts of at
  // most 1000 bytes are needed.
  downloadAvailable(1000);  // small parts, never longer than asked
  const PcapFile file = parsed();
  // Microsecond pcap, version 2.4, Ethernet link type.
  EXPECT_EQ(file.magic, 0xa1b2c3d4u);
  EXPECT_FALSE(file.nanoseconds);
  EXPECT_EQ(file.versionMajor, 2);
  EXPECT_EQ(file.versionMinor, 4);
  EXPECT_EQ(file.snapshotLength, 65535u);
  EXPECT_EQ(file.linkType, 1u);
  ASSERT_EQ(file.records.size(), 100u);
  for (size_t i = 0; i < file.records.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& record = file.records[i];
    // Record i is stamped at t0 + (i + 1) × 10 ms. A time of 1,250,000,000 ns splits into seconds
    // 1 and fraction 250000, the fraction being microseconds.
    const int64_t at = t0_ + static_cast<int64_t>(i + 1) * 10 * kMs;
    EXPECT_EQ(record.seconds, static_cast<uint32_t>(at / 1000000000));
    EXPECT_EQ(record.fraction, static_cast<uint32_t>(at % 1000000000 / 1000));
    EXPECT_EQ(record.originalLength, kFrameSizes[i % 4]);
    EXPECT_EQ(record.capturedLength, record.originalLength);
    const std::string& frame = record.bytes;
    EXPECT_EQ(bigEndian(frame, 12, 2), 0x0800u) << "IPv4";
    EXPECT_TRUE(ipv4ChecksumHolds(frame));
    // Bytes 16–17 hold the IPv4 total length, which is the frame minus the Ethernet header; a
    // 60-byte frame gives 46.
    EXPECT_EQ(bigEndian(frame, 16, 2), frame.size() - 14) << "IPv4 total length";
    // The protocol field is at 14 + 9.
    EXPECT_EQ(static_cast<uint8_t>(frame[23]), 17) << "UDP";
    // The UDP length at 34 + 4 excludes the Ethernet and IP headers; a 60-byte frame gives 26.
    EXPECT_EQ(bigEndian(frame, 38, 2), frame.size() - 34) << "UDP length";
    // The UDP payload starts at 42, so this word is payload bytes 4–7; numbering starts at 1.
    EXPECT_EQ(bigEndian(frame, 46, 4), i + 1) << "sequence number (low word)";
  }
  // The downloaded stream must be byte-identical to the model's own buffer.
  EXPECT_EQ(file_, bench_.model().packetDump(dump_)->data());
}

TEST_F(ServerModelPacketDumpTest, StreamGrowsWithTheClockAndAStoppedDumpServesTheRest) {
  // Before any Start, offset 0 yields an empty part rather than a refusal.
  EXPECT_EQ(part(0), "") << "nothing before the start";
  bench_.ask("PacketDump.Start", {dump_.pack()});
  downloadAvailable();
  // Start alone writes the 24-byte global header and no records.
  EXPECT_EQ(file_.size(), 24u) << "the global header alone";
  advance(40 * kMs);
  downloadAvailable();
  // Forty milliseconds give frames at 10, 20, 30 and 40 ms.
  EXPECT_EQ(parsed().records.size(), 4u);
  advance(40 * kMs);
  // Another 40 ms adds four records; a 20-byte part takes the next 16-byte record header plus 4
  // frame bytes, leaving `file_` mid-record for later parts to complete.
  const std::string first = part(static_cast<int64_t>(file_.size()), 20);
  EXPECT_EQ(first.size(), 20u);
  file_ += first;
  bench_.ask("PacketDump.Stop", {dump_.pack()});
  advance(1000 * kMs);
  downloadAvailable();
  // The count is 4 + 4; the second after Stop adds nothing, yet records captured before Stop are
  // still served.
  EXPECT_EQ(parsed().records.size(), 8u) << "nothing is captured after the stop";
  // Asking at the end twice shows the empty answer is stable.
  EXPECT_EQ(part(static_cast<int64_t>(file_.size())), "");
  EXPECT_EQ(part(static_cast<int64_t>(file_.size())), "");
}

TEST_F(ServerModelPacketDumpTest, SnapshotLengthCutsEveryRecord) {
  // Set before Start, since changes during a run are refused.
  bench_.ask("PacketDump.SetSnapshotLength", {dump_.pack(), int32Node(96)});
  EXPECT_EQ(int32Of(bench_.ask("PacketDump.GetSnapshotLength", {dump_.pack()})), 96);
  bench_.ask("PacketDump.Start", {dump_.pack()});
  advance(80 * kMs);
  downloadAvailable();
  const PcapFile file = parsed();
  EXPECT_EQ(file.snapshotLength, 96u);
  ASSERT_EQ(file.records.size(), 8u);
  for (size_t i = 0; i < file.records.size(); ++i) {
    EXPECT_EQ(file.records[i].originalLength, kFrameSizes[i % 4]);
    // With a 96-byte snapshot length, 60 stays 60 while 98, 590 and 1514 are each cut to 96; the
    // original length keeps the full size.
    EXPECT_EQ(file.records[i].capturedLength, std::min<uint32_t>(kFrameSizes[i % 4], 96));
  }
}

TEST_F(ServerModelPacketDumpTest, AnotherStartBeginsANewCaptureAtOffsetZero) {
  bench_.ask("PacketDump.Start", {dump_.pack()});
  advance(50 * kMs);
  // Stop at t0 + 50 ms, then Start again at once.
  bench_.ask("PacketDump.Stop", {dump_.pack()});
  bench_.ask("PacketDump.Start", {dump_.pack()});
  advance(20 * kMs);
  downloadAvailable();
  const PcapFile file = parsed();
  // After 20 more ms the stream holds only the frames at 60 and 70 ms; the five earlier records
  // are gone and sequence numbering starts again at 1.
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(bigEndian(file.records[0].bytes, 46, 4), 1u);
  // The first new frame keeps the model's 10 ms schedule rather than being timed from the second
  // Start.
  EXPECT_EQ(file.records[0].seconds * int64_t{1000000000} + file.records[0].fraction * 1000, t0_ + 60 * kMs);
}

TEST_F(ServerModelPacketDumpTest, FilterAndSnapshotLengthAreCheckedAndFixedWhileRunning) {
  // The defaults are an empty filter and a 65535-byte snapshot length.
  EXPECT_EQ(textOf(bench_.ask("PacketDump.GetFilter", {dump_.pack()})), "");
  EXPECT_EQ(int32Of(bench_.ask("PacketDump.GetSnapshotLength", {dump_.pack()})), 65535);
  bench_.ask("PacketDump.SetFilter", {dump_.pack(), textNode("udp and (port 5000)")});
  EXPECT_EQ(textOf(bench_.ask("PacketDump.GetFilter", {dump_.pack()})), "udp and (port 5000)");
  const Names bad_filter{"DomainError", "ConfigError", "BadFilter"};
  // An unbalanced parenthesis, a trailing newline and a 1025-character filter are each refused
  // with the same error chain.
  for (const std::string& filter : {std::string("udp and (port 5000"), std::string("tcp\n"), std::string(1025, 'a')}) {
    EXPECT_EQ(bench_.refusal("PacketDump.SetFilter", {dump_.pack(), textNode(filter)}).typeNames(), bad_filter);
  }
  const Names invalid{"DomainError", "ConfigError", "InvalidConfig"};
  for (int length : {0, -1, 262145}) {
    EXPECT_EQ(bench_.refusal("PacketDump.SetSnapshotLength", {dump_.pack(), int32Node(length)}).typeNames(), invalid);
  }
  bench_.ask("PacketDump.Start", {dump_.pack()});
  const Names during_run{"DomainError", "InProgressError", "ConfigAttemptedDuringRun"};
  EXPECT_EQ(bench_.refusal("PacketDump.SetFilter", {dump_.pack(), textNode("tcp")}).typeNames(), during_run);
  EXPECT_EQ(bench_.refusal("PacketDump.SetSnapshotLength", {dump_.pack(), int32Node(128)}).typeNames(), during_run);
  // A second Start while running gets a two-level chain, without `ConfigAttemptedDuringRun`.
  EXPECT_EQ(bench_.refusal("PacketDump.Start", {dump_.pack()}).typeNames(), (Names{"DomainError", "InProgressError"}));
  // The refused setter left the earlier filter in place.
  EXPECT_EQ(textOf(bench_.ask("PacketDump.GetFilter", {dump_.pack()})), "udp and (port 5000)");
}

TEST_F(ServerModelPacketDumpTest, PartsOutsideTheCaptureAreRefused) {
  bench_.ask("PacketDump.Start", {dump_.pack()});
  const Names invalid{"DomainError", "ConfigError", "InvalidConfig"};
  const struct {
    int64_t offset;
    int maximum;
  } refused[] = {{-1, 10}, {25, 10}, {0, 0}, {0, -5}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(bench_.refusal("PacketDump.DownloadPart", {dump_.pack(), int64Node(c.offset), int32Node(c.maximum)})
                  .typeNames(),
              invalid);
  }
  // An offset equal to the stream length is allowed and gives an empty part.
  EXPECT_EQ(part(24), "");
  EXPECT_EQ(part(0, 4).size(), 4u);
}

TEST_F(ServerModelPacketDumpTest, AFullCaptureDropsLaterFrames) {
  sim::ServerLayout layout;
  // Header plus the first two records is 24 + 76 + 114 = 214 bytes, and the 10 spare bytes cannot
  // hold the third record (16 + 590), so every later frame is dropped.
  layout.packetDumpCapacity = 24 + 16 + 60 + 16 + 98 + 10;  // room for two records
  ModelConnection small(layout);
  const RemoteId dump =
      Quorvane::RPC::unpackRemoteId(small.ask("PacketDump.Create", {small.model().interfaceIds()[5].pack()}));
  small.ask("PacketDump.Start", {dump.pack()});
  small.model().advance(std::chrono::seconds(1));
  const auto model = small.model().packetDump(dump);
  EXPECT_EQ(model->framesCaptured(), 2);
  // Of the 100 frames in the second, 2 are kept and 98 dropped.
  EXPECT_EQ(model->framesDropped(), 98);
  // The buffer holds 214 bytes, leaving the 10 spare bytes unused.
  EXPECT_EQ(model->data().size(), layout.packetDumpCapacity - 10);
}

TEST_F(ServerModelPacketDumpTest, NoMoreDumpsThanTheLayoutAllowsExistAtOnce) {
  sim::ServerLayout layout;
  layout.maximumPacketDumps = 2;
  ModelConnection bench(layout);
  const RecursiveAttribute on = bench.model().interfaceIds()[1].pack();
  bench.ask("PacketDump.Create", {on});
  const RemoteId second = Quorvane::RPC::unpackRemoteId(bench.ask("PacketDump.Create", {on}));
  // The third Create is refused while two dumps exist; destroying one frees a slot.
  EXPECT_EQ(bench.refusal("PacketDump.Create", {on}).typeNames(), (Names{"DomainError", "ConfigError", "NotAllowed"}));
  bench.ask("PacketDump.Destroy", {second.pack()});
  bench.ask("PacketDump.Create", {on});
  EXPECT_EQ(bench.model().packetDumpIds().size(), 2u);
}

TEST_F(ServerModelPacketDumpTest, DestroyedDumpIsGone) {
  bench_.ask("PacketDump.Start", {dump_.pack()});
  bench_.ask("PacketDump.Destroy", {dump_.pack()});
  EXPECT_TRUE(bench_.model().packetDumpIds().empty());
  // The destroyed id is refused as invalid rather than answered with empty data.
  EXPECT_EQ(bench_.refusal("PacketDump.DownloadPart", {dump_.pack(), int64Node(0), int32Node(10)}).typeNames(),
            (Names{"DomainError", "ConfigError", "InvalidConfig"}));
  // The test expects a dump on the first physical interface id to be refused with the same chain.
  EXPECT_EQ(bench_.refusal("PacketDump.Create", {bench_.model().physicalInterfaceIds()[0].pack()}).typeNames(),
            (Names{"DomainError", "ConfigError", "InvalidConfig"}));
}

// What the port on the dump's interface counts, unicast and broadcast.
struct PortCount {
  int64_t unicast = 0;
  int64_t broadcast = 0;
};

class PacketDumpAgreementTest : public ServerModelPacketDumpTest {
 protected:
  // Reads the port's cumulative packet totals; callers subtract two readings to get the frames of
  // a span.
  PortCount counted(const RemoteId& port) {
    const auto model = bench_.model().port(port);
    return {model->totals(sim::PortModel::kUnicast).packets, model->totals(sim::PortModel::kBroadcast).packets};
  }
};

TEST_F(PacketDumpAgreementTest, ADumpHoldsExactlyTheFramesTheStartedPortCountsOverTheSameSpan) {
  // The default layout: 1000 unicast frames/s of 64, 512 and 1518 bytes and
  // 10 broadcast frames/s reach a started port.
  const struct {
    int64_t before;    // ns the port runs before the dump starts
    int64_t duration;  // of the dump
  } cases[] = {{0, kMs},
               {2 * kMs + 500123, 700000},
               {999 * kMs + 800000, 300000},  // a unicast and a broadcast frame at 1 s
               {7 * kMs, 99 * kMs + 5},
               {250 * kMs, 2500 * kMs}};
  // Each case resets the model and takes a new dump, a new port and an empty download buffer, so
  // cases cannot see each other's frames.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.duration));
    bench_.model().reset();
    dump_ = createDump();
    file_.clear();
    const RemoteId port = bench_.createPort(0);
    // Records whose first six bytes, the Ethernet destination, match this MAC count as unicast,
    // and all others as broadcast.
    const VirtualSwitch::MacAddress mac = bench_.model().port(port)->macAddress();
    bench_.ask("Port.Start", {port.pack()});
    advance(c.before);
    const PortCount before = counted(port);
    // Sampled before Start, so the dump's span begins here.
    const int64_t start = bench_.model().now();
    bench_.ask("PacketDump.Start", {dump_.pack()});
    advance(c.duration / 2);
    // Two steps must capture the same frames as one; 99 ms + 5 ns splits into 49,500,002 ns and
    // 49,500,003 ns.
    advance(c.duration - c.duration / 2);  // the same in two steps
    bench_.ask("PacketDump.Stop", {dump_.pack()});
    const PortCount after = counted(port);
    advance(kMs);  // nothing more reaches a stopped dump
    downloadAvailable();
    PortCount dumped;
    int64_t previous = 0;
    for (const auto& record : parsed().records) {
      const bool to_port = std::equal(mac.begin(), mac.end(), record.bytes.begin(),
                                      [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
      ++(to_port ? dumped.unicast : dumped.broadcast);
      // Timestamps rebuilt in nanoseconds from seconds and microseconds.
      const int64_t at = static_cast<int64_t>(record.seconds) * 1000000000 + record.fraction * 1000;
      EXPECT_GE(at, previous) << "in the order of arrival";
      // `start` is rounded down to whole microseconds because the record fraction is truncated;
      // 2,500,123 ns becomes 2,500,000.
      EXPECT_GE(at, start / 1000 * 1000);
      EXPECT_LE(at, start + c.duration);
      previous = at;
    }
    // The dump must hold exactly the frames the port counted between the two readings.
    EXPECT_EQ(dumped.unicast, after.unicast - before.unicast);
    EXPECT_EQ(dumped.broadcast, after.broadcast - before.broadcast);
    EXPECT_GT(dumped.unicast, 0) << "a short dump is not empty";
    // The default capacity is large enough that no frame is dropped.
    EXPECT_EQ(bench_.model().packetDump(dump_)->framesDropped(), 0);
  }
}

TEST_F(PacketDumpAgreementTest, ADumpOfAStoppedPortsInterfaceShowsTheIdleFlowAndThenThePortsTraffic) {
  const RemoteId port = bench_.createPort(0);
  bench_.ask("PacketDump.Start", {dump_.pack()});
  // With the port not yet started, the idle flow at 100 frames/s gives 10 frames.
  advance(100 * kMs);  // 10 frames of the captured flow
  bench_.ask("Port.Start", {port.pack()});
  advance(100 * kMs);  // 100 unicast frames and 1 broadcast frame
  bench_.ask("PacketDump.Stop", {dump_.pack()});
  downloadAvailable();
  const PortCount port_count = counted(port);
  EXPECT_EQ(port_count.unicast, 100);
  EXPECT_EQ(port_count.broadcast, 1);
  // The sum 10 + 100 + 1 holds only if the idle flow adds no frames once the port runs.
  EXPECT_EQ(parsed().records.size(), 10u + 100u + 1u);
}

// tshark, where installed, shows the model's own frames as plain UDP data,
// none of them malformed.
TEST_F(PacketDumpAgreementTest, TsharkReadsTheModelsOwnFramesAsPlainUdp) {
  // Looks tshark up through the shell and skips the test when it is absent.
  if (std::system("command -v tshark >/dev/null 2>&1") != 0) GTEST_SKIP() << "tshark is not installed";
  const RemoteId port = bench_.createPort(0);
  bench_.ask("PacketDump.Start", {dump_.pack()});
  advance(40 * kMs);  // the idle interface's flow
  bench_.ask("Port.Start", {port.pack()});
  advance(120 * kMs);  // unicast and broadcast flows
  bench_.ask("PacketDump.Stop", {dump_.pack()});
  downloadAvailable();
  const size_t records = parsed().records.size();
  // More than 120 records shows the port's flows were captured.
  ASSERT_GT(records, 120u);
  // The process id in the name keeps concurrent runs from sharing the file.
  const std::string path = testing::TempDir() + "model_frames_" + std::to_string(::getpid()) + ".pcap";
  {
    // The scope closes the stream so every byte is written before tshark reads the file.
    std::ofstream out(path, std::ios::binary);
    out << file_;
  }
  // Each frame prints its protocol column, a tab and its expert info, with name resolution off and
  // stderr discarded.
  const std::string command = "tshark -n -r '" + path + "' -T fields -e _ws.col.Protocol -e _ws.expert 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::map<std::string, size_t> lines;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) ++lines[line];
  const int status = ::pclose(pipe);
  // Removed before the status assertion, so the file is deleted even when tshark fails.
  std::remove(path.c_str());
  ASSERT_EQ(status, 0);
  // The expected map holds a single key: every frame is UDP with an empty expert field.
  EXPECT_EQ(lines, (std::map<std::string, size_t>{{"UDP\t\n", records}}))
      << "every frame plain UDP, with no expert information";
}

}  // namespace
