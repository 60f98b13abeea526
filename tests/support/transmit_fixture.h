#ifndef TRELLIMOND_TESTS_SUPPORT_TRANSMIT_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_TRANSMIT_FIXTURE_H_

// The transmit side of the server model through a real client: ports with
// streams and frames, the manual clock, counters read back as maps and the
// frames that reach an interface captured through "PacketDump.*" and read
// by the independent pcap reader. Frames are built here from the wire
// formats (Ethernet II, IPv4, UDP), not by the model's code.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_layout.h"
#include "tests/support/model_connection.h"
#include "tests/support/pcap_reader.h"

namespace testing_support {

using Mac = std::array<uint8_t, 6>;
using CounterMap = std::map<int, int64_t>;

constexpr int64_t kMicrosecond = 1000;
constexpr int64_t kMillisecond = 1000000;
constexpr int64_t kSecondNs = 1000000000;
// The model's default link delay.
constexpr int64_t kLinkDelay = 1000;

inline uint64_t bigEndian(const std::string& bytes, size_t at, size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

// The default address of a port on test interface `interface` (layout order).
inline Mac portMac(size_t interface) {
  return {0x02, 0x00, 0x00, 0x01, static_cast<uint8_t>((interface + 1) >> 8), static_cast<uint8_t>(interface + 1)};
}
inline const Mac kBroadcast{0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

// Ethernet II to `destination` from `source`, IPv4 10.0.0.1 -> 10.0.0.2,
// UDP 1000 -> 2000, zero payload, `length` bytes in all; lengths and
// checksums left at 0 unless `complete`.
inline std::string udpFrame(const Mac& destination, const Mac& source, size_t length, bool complete = false) {
  std::string frame(length, '\0');
  std::copy(destination.begin(), destination.end(), frame.begin());
  std::copy(source.begin(), source.end(), frame.begin() + 6);
  const auto put16 = [&frame](size_t at, uint32_t value) {
    frame[at] = static_cast<char>(value >> 8);
    frame[at + 1] = static_cast<char>(value & 0xff);
  };
  put16(12, 0x0800);
  frame[14] = 0x45;
  frame[22] = 64;
  frame[23] = 17;
  const char addresses[] = {10, 0, 0, 1, 10, 0, 0, 2};
  std::copy(std::begin(addresses), std::end(addresses), frame.begin() + 26);
  put16(34, 1000);
  put16(36, 2000);
  if (complete) {
    put16(16, static_cast<uint32_t>(length - 14));
    put16(38, static_cast<uint32_t>(length - 34));
  }
  return frame;
}

// RFC 1071: the ones' complement sum over a valid IPv4 header is 0xffff.
inline bool ipv4ChecksumHolds(const std::string& frame) {
  uint32_t sum = 0;
  for (size_t i = 14; i < 34; i += 2) sum += static_cast<uint32_t>(bigEndian(frame, i, 2));
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return sum == 0xffff;
}

// The same over the UDP pseudo header and datagram (to the IPv4 total length).
inline bool udpChecksumHolds(const std::string& frame) {
  const size_t end = 14 + bigEndian(frame, 16, 2);
  const size_t length = end - 34;
  uint32_t sum = 17 + static_cast<uint32_t>(length);
  for (size_t i = 26; i < 34; i += 2) sum += static_cast<uint32_t>(bigEndian(frame, i, 2));
  for (size_t i = 34; i < end; i += 2) {
    sum += i + 1 < end ? static_cast<uint32_t>(bigEndian(frame, i, 2)) : static_cast<uint32_t>(bigEndian(frame, i, 1) << 8);
  }
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return sum == 0xffff;
}

class TransmitFixture {
 public:
  explicit TransmitFixture(sim::ServerLayout layout = sim::ServerLayout()) : bench_(std::move(layout)) {}

  ModelConnection& bench() { return bench_; }
  int64_t now() { return bench_.model().now(); }
  void advance(int64_t ns) { bench_.model().advance(std::chrono::nanoseconds(ns)); }

  RemoteId port(size_t interface) { return bench_.createPort(interface); }
  RemoteId startedPort(size_t interface) {
    const RemoteId id = port(interface);
    bench_.ask("Port.Start", {id.pack()});
    return id;
  }
  RemoteId create(const char* command, const RemoteId& parent) {
    return Quorvane::RPC::unpackRemoteId(bench_.ask(command, {parent.pack()}));
  }
  RemoteId stream(const RemoteId& port) { return create("Stream.Create", port); }
  // A frame of `bytes` on `stream`.
  RemoteId frame(const RemoteId& stream, const std::string& bytes) {
    const RemoteId id = create("Frame.Create", stream);
    bench_.ask("Frame.SetBytes", {id.pack(), textNode(bytes)});
    return id;
  }
  void set(const char* command, const RemoteId& id, std::vector<int64_t> values) {
    std::vector<RecursiveAttribute> arguments{id.pack()};
    for (int64_t value : values) arguments.push_back(int64Node(value));
    bench_.ask(command, std::move(arguments));
  }
  void action(const char* command, const RemoteId& id) { bench_.ask(command, {id.pack()}); }
  void enableTag(const RemoteId& frame, int type) { bench_.ask("Frame.EnableTag", {frame.pack(), int32Node(type), int32Node(1)}); }

  // The counter table of "Stream.GetCounters" / "Frame.GetCumulativeSnapshot".
  CounterMap streamCounters(const RemoteId& stream) {
    return counterTable(listOf(bench_.ask("Stream.GetCounters", {stream.pack()})).at(1));
  }
  CounterMap frameCounters(const RemoteId& frame) {
    return counterTable(listOf(bench_.ask("Frame.GetCumulativeSnapshot", {frame.pack()})).at(1));
  }
  // Unicast and broadcast tables of "Port.GetCounters".
  std::pair<CounterMap, CounterMap> portCounters(const RemoteId& port) {
    const auto& tables = listOf(listOf(bench_.ask("Port.GetCounters", {port.pack()})).at(1));
    return {counterTable(tables.at(0)), counterTable(tables.at(1))};
  }
  // [transmit status, error status, error source] of "Stream.GetRuntimeStatus".
  std::vector<int> runtimeStatus(const RemoteId& stream) {
    const auto& table = listOf(listOf(bench_.ask("Stream.GetRuntimeStatus", {stream.pack()})).at(1));
    EXPECT_EQ(table.at(0).elements<int>(), (std::vector<int>{1, 100, 101}));
    return table.at(1).elements<int>();
  }

  // A started packet dump on test interface `interface`.
  RemoteId dump(size_t interface) {
    const RemoteId id = create("PacketDump.Create", bench_.model().interfaceIds().at(interface));
    action("PacketDump.Start", id);
    return id;
  }
  // Every record the dump holds.
  PcapFile captured(const RemoteId& dump) {
    std::string data;
    for (;;) {
      const std::string part = textOf(bench_.ask(
          "PacketDump.DownloadPart", {dump.pack(), int64Node(static_cast<int64_t>(data.size())), int32Node(1 << 20)}));
      if (part.empty()) break;
      data += part;
    }
    PcapReader reader;
    auto file = reader.read(data);
    EXPECT_TRUE(file.has_value()) << reader.error();
    return file.value_or(PcapFile());
  }
  // The records of frames from `source` (the layout's own captured flow
  // comes from another address).
  std::vector<PcapRecord> capturedFrom(const RemoteId& dump, const Mac& source) {
    std::vector<PcapRecord> out;
    for (PcapRecord& record : captured(dump).records) {
      if (record.bytes.size() >= 12 && std::equal(source.begin(), source.end(), record.bytes.begin() + 6,
                                                  [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); })) {
        out.push_back(std::move(record));
      }
    }
    return out;
  }
  static int64_t timeOf(const PcapRecord& record) {
    return static_cast<int64_t>(record.seconds) * kSecondNs + static_cast<int64_t>(record.fraction) * kMicrosecond;
  }

 private:
  ModelConnection bench_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_TRANSMIT_FIXTURE_H_
