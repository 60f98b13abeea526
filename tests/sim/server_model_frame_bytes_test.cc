// The bytes of the frames that streams of the server model send, captured
// where they arrive through "PacketDump.*" and read by the independent pcap
// reader: tags, field and size modifiers and the automatic header fields.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_layout.h"
#include "tests/support/transmit_fixture.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::bigEndian;
using testing_support::int32Node;
using testing_support::int64Node;
using testing_support::ipv4ChecksumHolds;
using testing_support::kLinkDelay;
using testing_support::kMillisecond;
using testing_support::listOf;
using testing_support::PcapRecord;
using testing_support::portMac;
using testing_support::textNode;
using testing_support::TransmitFixture;
using testing_support::udpChecksumHolds;
using testing_support::udpFrame;

// Index of port A, the sender: passed to port(), stream() and portMac() as the stream's source.
constexpr size_t kA = 0;
constexpr size_t kB = 1;

// Sets the layout's own unicast, broadcast and captured traffic to zero frames per second, so the
// byte counters and dumps hold only what the tests' streams send. The last test uses the default
// layout, whose own frames show up in the dump.
sim::ServerLayout quietLayout() {
  sim::ServerLayout layout;
  layout.unicast.framesPerSecond = 0;
  layout.broadcast.framesPerSecond = 0;
  layout.captured.framesPerSecond = 0;
  return layout;
}

// A stream from A to B whose frames B's packet dump captures.
class FrameBytesTest : public testing::Test, protected TransmitFixture {
 protected:
  // The stream runs at one frame per millisecond with -1 as its number of frames, so how many
  // frames a test sees depends only on how far sendAndCapture advances the clock. The init list
  // needs a_ built before stream_, and members are built in declaration order.
  FrameBytesTest() : TransmitFixture(quietLayout()), a_(port(kA)), b_(port(kB)), dump_(dump(kB)), stream_(stream(a_)) {
    set("Stream.SetInterFrameGap", stream_, {kMillisecond});
    set("Stream.SetNumberOfFrames", stream_, {-1});
  }

  // Starts the stream, lets `frames` of it arrive and returns them.
  std::vector<PcapRecord> sendAndCapture(int64_t frames) {
    // Set before Start, so frame i is sent at start_ + i ms; the tests rebuild send times and time
    // stamps from this.
    start_ = now();
    action("Stream.Start", stream_);
    // Frame `frames` − 1 is sent at (frames − 1) ms and arrives kLinkDelay later, and the extra
    // nanosecond makes that arrival fall inside the span. For 5 frames the clock moves 4 ms +
    // kLinkDelay + 1, and the sixth frame, sent at 5 ms, is not yet captured.
    advance((frames - 1) * kMillisecond + kLinkDelay + 1);
    // Filtering on A's MAC keeps only the stream's frames from the dump on B.
    return capturedFrom(dump_, portMac(kA));
  }
  // Settings come from a std::map, so they are sent in key order, not in the order written.
  // {MinimumValue, MaximumValue, InitialValue} goes out as InitialValue, MaximumValue,
  // MinimumValue. Offset and Length are sent as 32-bit values and every other setting as 64-bit.
  RemoteId modifier(const char* kind, const RemoteId& frame, const std::map<std::string, int64_t>& settings) {
    const RemoteId id = create(kind, frame);
    for (const auto& [name, value] : settings) {
      const std::string command = "FrameModifier.SetFieldModifier" + name;
      const bool narrow = name == "Offset" || name == "Length";
      bench().ask(command, {id.pack(), narrow ? int32Node(static_cast<int>(value)) : int64Node(value)});
    }
    return id;
  }

  RemoteId a_;
  RemoteId b_;
  RemoteId dump_;
  RemoteId stream_;
  // The simulated time of the latest Start, the base of every expected send time.
  int64_t start_ = 0;
};

TEST_F(FrameBytesTest, TagsCarryTheSendTimeAndTheSequenceNumber) {
  const std::string bytes = udpFrame(portMac(kB), portMac(kA), 100);
  const RemoteId frame = this->frame(stream_, bytes);
  enableTag(frame, 0);
  enableTag(frame, 1);
  const std::vector<PcapRecord> records = sendAndCapture(5);
  ASSERT_EQ(records.size(), 5u);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& sent = records[i].bytes;
    // The 100-byte frame puts the time stamp at 100 − 8 = 92 and the sequence number at 92 − 4 =
    // 88. The time stamp holds sent_at / 10, so 1,000,005 ns would read 100,000.
    const int64_t sent_at = start_ + static_cast<int64_t>(i) * kMillisecond;
    EXPECT_EQ(timeOf(records[i]), sent_at + kLinkDelay);
    // Automatic places: the time stamp (8 bytes, 10 ns units) at the very
    // end, the sequence number (4 bytes) right before it.
    EXPECT_EQ(bigEndian(sent, 92, 8), static_cast<uint64_t>(sent_at / 10));
    EXPECT_EQ(bigEndian(sent, 88, 4), i);
    EXPECT_EQ(sent.substr(0, 88), bytes.substr(0, 88)) << "nothing else changes";
  }
  // Explicit places, and a new run numbers from 0 again.
  action("Stream.Stop", stream_);
  // Moves tag 1, the sequence number, to byte 50. Tag 0, the time stamp, keeps its automatic place
  // at 92, as the loop below checks.
  bench().ask("Frame.SetTagPosition", {frame.pack(), int32Node(1), int32Node(50)});
  // Restarting the dump lets the capture hold just this run's three frames, which the size check
  // below expects.
  action("PacketDump.Stop", dump_);
  action("PacketDump.Start", dump_);
  const std::vector<PcapRecord> again = sendAndCapture(3);
  ASSERT_EQ(again.size(), 3u);
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(bigEndian(again[i].bytes, 50, 4), i);
    EXPECT_EQ(bigEndian(again[i].bytes, 92, 8), static_cast<uint64_t>((start_ + static_cast<int64_t>(i) * kMillisecond) / 10));
  }
}

TEST_F(FrameBytesTest, IncrementalFieldModifiersStepAndWrap) {
  const RemoteId first = frame(stream_, udpFrame(portMac(kB), portMac(kA), 80));
  const RemoteId second = frame(stream_, udpFrame(portMac(kB), portMac(kA), 81));
  // With no ValueStep given, the values seen go 6, 7 and then wrap to 5. The minimum is left unset
  // for the second modifier, and 1 − 2 wraps to its maximum 0xffffff.
  modifier("FrameModifier.AddIncrementalFieldModifier", first,
           {{"MinimumValue", 5}, {"MaximumValue", 7}, {"InitialValue", 6}});
  modifier("FrameModifier.AddIncrementalFieldModifier", second,
           {{"Offset", 60}, {"Length", 3}, {"MaximumValue", 0xffffff}, {"InitialValue", 1}, {"ValueStep", -2}});
  const std::vector<PcapRecord> records = sendAndCapture(10);
  ASSERT_EQ(records.size(), 10u);
  // The frames take turns; each counts its own transmissions.
  const uint64_t first_values[] = {6, 7, 5, 6, 7};
  const uint64_t second_values[] = {1, 0xffffff, 0xfffffd, 0xfffffb, 0xfffff9};
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    // Frames of the stream alternate, so even records are `first` and odd ones `second`; k is each
    // frame's own transmission count.
    EXPECT_EQ(records[2 * k].bytes.size(), 80u);
    EXPECT_EQ(bigEndian(records[2 * k].bytes, 18, 2), first_values[k]);
    EXPECT_EQ(bigEndian(records[2 * k + 1].bytes, 60, 3), second_values[k]);
    // Byte 18 of `second` stays 0, so `first`'s modifier at its default place never touches the
    // other frame.
    EXPECT_EQ(bigEndian(records[2 * k + 1].bytes, 18, 2), 0u);
  }
}

TEST(FrameBytesRepeatTest, RandomModifiersGiveTheSameFramesForTheSameCommands) {
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    // Each run builds a fresh fixture from the same layout and commands. Equal frames across the
    // two runs show the random values and sizes depend only on those.
    TransmitFixture bench(quietLayout());
    const RemoteId a = bench.port(kA);
    bench.port(kB);
    const RemoteId dump = bench.dump(kB);
    const RemoteId stream = bench.stream(a);
    const RemoteId frame = bench.frame(stream, udpFrame(portMac(kB), portMac(kA), 90));
    const RemoteId modifier = bench.create("FrameModifier.AddRandomFieldModifier", frame);
    bench.bench().ask("FrameModifier.SetFieldModifierOffset", {modifier.pack(), int32Node(40)});
    bench.set("FrameModifier.SetFieldModifierMinimumValue", modifier, {100});
    bench.set("FrameModifier.SetFieldModifierMaximumValue", modifier, {200});
    bench.set("Frame.SetRandomSizeModifier", frame, {64, 80});
    bench.set("Stream.SetInterFrameGap", stream, {kMillisecond});
    bench.set("Stream.SetNumberOfFrames", stream, {200});
    bench.action("Stream.Start", stream);
    // 300 ms goes well past the last of the 200 frames, sent at 199 ms.
    bench.advance(300 * kMillisecond);
    std::vector<std::string> frames;
    for (const auto& record : bench.capturedFrom(dump, portMac(kA))) frames.push_back(record.bytes);
    runs.push_back(frames);
  }
  ASSERT_EQ(runs[0].size(), 200u);
  EXPECT_EQ(runs[0], runs[1]);
  std::set<uint64_t> values;
  std::set<size_t> sizes;
  for (const std::string& frame : runs[0]) {
    values.insert(bigEndian(frame, 40, 2));
    sizes.insert(frame.size());
  }
  EXPECT_GE(*values.begin(), 100u);
  EXPECT_LE(*values.rbegin(), 200u);
  EXPECT_GT(values.size(), 50u) << "values spread over the range";
  EXPECT_GE(*sizes.begin(), 64u);
  EXPECT_LE(*sizes.rbegin(), 80u);
  // 80 − 64 + 1 = 17 sizes.
  EXPECT_EQ(sizes.size(), 17u) << "every size of [64, 80] comes up in 200 frames";
}

TEST_F(FrameBytesTest, GrowingSizesAreSentAndCountedPerSize) {
  const std::string bytes = udpFrame(portMac(kB), portMac(kA), 61);
  const RemoteId frame = this->frame(stream_, bytes);
  set("Frame.SetGrowingSizeModifier", frame, {60, 67, 2, 2});  // 60, 62, 64, 66, each twice
  const std::vector<PcapRecord> records = sendAndCapture(20);
  ASSERT_EQ(records.size(), 20u);
  // The modifier's cycle is 8 transmissions long, hence i % 8.
  const size_t sizes[] = {60, 60, 62, 62, 64, 64, 66, 66};
  int64_t total = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& sent = records[i].bytes;
    ASSERT_EQ(sent.size(), sizes[i % 8]);
    // Byte 60, the input's last, is not compared because the 60-byte sizes cut it off. Bytes from
    // 61 on exist only in grown frames and must be zero.
    EXPECT_EQ(sent.substr(0, 60), bytes.substr(0, 60));
    EXPECT_EQ(sent.find_first_not_of('\0', 61), std::string::npos) << "padded with zeros";
    total += static_cast<int64_t>(sent.size());
  }
  // Stream counter 110 holds the bytes sent: the sum of the actual, modified sizes.
  EXPECT_EQ(streamCounters(stream_).at(110), total);
  const auto& result = listOf(bench().ask("Frame.GetFrameSizeModifierResult", {frame.pack()}));
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0].elements<int64_t>(), std::vector<int64_t>{now()});
  EXPECT_EQ(testing_support::counterTable(result[1]).at(100), 20);
  EXPECT_EQ(listOf(result[2]).at(0).elements<int>(), (std::vector<int>{60, 62, 64, 66}));
  // 20 frames are two full cycles of 8 plus 60, 60, 62, 62. That gives 2·2 + 2 = 6 frames each of
  // 60 and 62 bytes, and 4 each of 64 and 66.
  EXPECT_EQ(listOf(result[2]).at(1).elements<int64_t>(), (std::vector<int64_t>{6, 6, 4, 4}));
  // After ClearCounters, the size list of the result comes back empty.
  action("Frame.ClearCounters", frame);
  EXPECT_TRUE(listOf(listOf(bench().ask("Frame.GetFrameSizeModifierResult", {frame.pack()})).at(2))
                  .at(0)
                  .elements<int>()
                  .empty());
}

TEST_F(FrameBytesTest, AutomaticLengthsAndChecksumsCoverWhatChangedLast) {
  const RemoteId plain = frame(stream_, udpFrame(portMac(kB), portMac(kA), 100));
  const RemoteId automatic = frame(stream_, udpFrame(portMac(kB), portMac(kA), 100));
  // Turns on the automatic IPv4 and UDP lengths and checksums for `automatic` only; `plain` keeps
  // its bytes.
  for (const char* flag : {"L3AutoChecksum", "L3AutoLength", "L4AutoChecksum", "L4AutoLength"}) {
    bench().ask(std::string("Frame.Set") + flag + "Enabled", {automatic.pack(), int32Node(1)});
  }
  set("Frame.SetGrowingSizeModifier", automatic, {60, 200, 7, 1});
  // Only ValueStep is set, so the other modifier settings keep their defaults. The checks below
  // read the value at byte 18, stepping by 257 and wrapping at 65536.
  modifier("FrameModifier.AddIncrementalFieldModifier", automatic, {{"ValueStep", 257}});
  enableTag(automatic, 0);
  enableTag(automatic, 1);
  const std::vector<PcapRecord> records = sendAndCapture(40);
  ASSERT_EQ(records.size(), 40u);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& sent = records[i].bytes;
    if (i % 2 == 0) {
      EXPECT_EQ(bigEndian(sent, 16, 2), 0u) << "left as given";
      continue;
    }
    const size_t k = i / 2;  // the frame's own transmission
    // 60 + 7·20 = 200 gives 21 sizes. At k = 3 the frame is 81 bytes, with IPv4 total length 67
    // (minus the 14-byte Ethernet header), UDP length 47 (minus 14 + 20) and identification 771.
    EXPECT_EQ(sent.size(), 60 + 7 * (k % 21)) << "60 to 200 bytes in steps of 7";
    EXPECT_EQ(bigEndian(sent, 16, 2), sent.size() - 14) << "IPv4 total length";
    EXPECT_EQ(bigEndian(sent, 38, 2), sent.size() - 34) << "UDP length";
    EXPECT_EQ(bigEndian(sent, 18, 2), k * 257 % 65536) << "IPv4 identification";
    // The checksums must match the final bytes, after the size, the field modifier and both tags
    // have been applied.
    EXPECT_TRUE(ipv4ChecksumHolds(sent));
    EXPECT_TRUE(udpChecksumHolds(sent));
  }
}

TEST_F(FrameBytesTest, AChangeOfARunningFrameTakesEffectAtOnceAndTheRunGoesOn) {
  const RemoteId frame = this->frame(stream_, udpFrame(portMac(kB), portMac(kA), 70));
  // With only the sequence tag on, it sits in the frame's last 4 bytes, which the loop reads at
  // size − 4.
  enableTag(frame, 1);
  start_ = now();
  action("Stream.Start", stream_);
  advance(3 * kMillisecond + kMillisecond / 2);
  // At 3.5 ms the frames sent at 0 to 3 ms were 70 bytes. The next three, sent at 4, 5 and 6 ms,
  // carry the new 90 bytes.
  bench().ask("Frame.SetBytes", {frame.pack(), textNode(udpFrame(portMac(kB), portMac(kA), 90))});
  advance(3 * kMillisecond);
  const std::vector<PcapRecord> records = capturedFrom(dump_, portMac(kA));
  ASSERT_EQ(records.size(), 7u);
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].bytes.size(), i < 4 ? 70u : 90u) << i;
    EXPECT_EQ(bigEndian(records[i].bytes, records[i].bytes.size() - 4, 4), i) << "the numbering goes on";
  }
  // 4·70 + 3·90 = 550 bytes.
  EXPECT_EQ(streamCounters(stream_).at(110), 4 * 70 + 3 * 90);
}

TEST(FrameBytesDumpTest, TheDumpMergesTheLayoutsOwnFramesInArrivalOrder) {
  // The fixture is built without quietLayout.
  TransmitFixture busy;  // the default layout captures frames of its own
  const RemoteId a = busy.port(kA);
  busy.port(kB);
  const RemoteId dump = busy.dump(kB);
  const RemoteId stream = busy.stream(a);
  busy.frame(stream, udpFrame(portMac(kB), portMac(kA), 64));
  busy.set("Stream.SetInterFrameGap", stream, {3 * kMillisecond});
  busy.action("Stream.Start", stream);
  busy.advance(100 * kMillisecond);
  const auto records = busy.captured(dump).records;
  // Over 100 ms the layout's own 100 frames/s give 10 frames. The stream, sending every 3 ms at 0
  // to 99 ms, gives 34.
  EXPECT_EQ(records.size(), 10u + 34u) << "the layout's 100 frames/s and the stream's 34";
  // captured() takes every record without filtering by MAC, so this checks both sources are merged
  // by time.
  for (size_t i = 1; i < records.size(); ++i) EXPECT_LE(TransmitFixture::timeOf(records[i - 1]), TransmitFixture::timeOf(records[i]));
}

}  // namespace
