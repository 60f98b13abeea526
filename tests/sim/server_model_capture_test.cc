// Raw packet captures of the server model through a real client: the frames
// they keep are those that pass their filter, byte for byte as sent (built
// here from the wire formats: the frame's bytes, the field modifier's value,
// the tags) with their arrival times, fetched in pages within a reply's
// limits, and bounded in number and bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/capture_model.h"
#include "tests/support/receive_fixture.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::CounterMap;
using testing_support::counterTable;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::kLinkDelay;
using testing_support::kMillisecond;
using testing_support::kReceiver;
using testing_support::kSender;
using testing_support::listOf;
using testing_support::portMac;
using testing_support::ReceiveFixture;
using testing_support::textOf;
using testing_support::udpFrame;

// One kept frame as a page reports it: its arrival time and its bytes.
struct Captured {
  int64_t arrival;
  std::string bytes;
};

// Writes the low `count` bytes of `value`, most significant first, from offset `at`, over bytes
// already in the frame; 0x0102 with count 2 gives 0x01 then 0x02.
void putBigEndian(std::string& frame, size_t at, uint64_t value, size_t count) {
  for (size_t i = 0; i < count; ++i) frame[at + i] = static_cast<char>((value >> (8 * (count - 1 - i))) & 0xff);
}

class CaptureTest : public testing::Test, protected ReceiveFixture {
 protected:
  RecursiveAttribute ask(const std::string& command, std::vector<RecursiveAttribute> arguments) {
    return bench().ask(command, std::move(arguments));
  }
  CounterMap status(const RemoteId& capture) { return counterTable(ask("Capture.GetStatus", {capture.pack()})); }
  // The frames are the second element of the reply, each record an [arrival, bytes] list; the
  // first element is not read.
  static std::vector<Captured> framesOf(const RecursiveAttribute& result) {
    std::vector<Captured> out;
    for (const RecursiveAttribute& record : listOf(listOf(result).at(1))) {
      out.push_back({int64Of(listOf(record).at(0)), textOf(listOf(record).at(1))});
    }
    return out;
  }
  std::vector<Captured> page(const RemoteId& capture, int64_t offset, int64_t count) {
    return framesOf(ask("Capture.GetFrames", {capture.pack(), int64Node(offset), int64Node(count)}));
  }
  RemoteId startedCapture(const std::string& filter) {
    const RemoteId capture = receiverOf("Capture.Add");
    setFilter("Capture", capture, filter);
    action("Capture.Start", capture);
    return capture;
  }
};

TEST_F(CaptureTest, CapturesKeepWhatPassesTheirFilterAsItWasSentAndHandItOutInPages) {
  const RemoteId udp = startedCapture("udp and dst port 2000");
  const RemoteId tcp = startedCapture("tcp");
  constexpr int64_t kFrames = 2500;
  constexpr int64_t kGap = 2000;
  const auto [stream, frame] = streamToReceiver(kGap, kFrames);
  enableTag(frame, 0);
  enableTag(frame, 1);
  create("FrameModifier.AddIncrementalFieldModifier", frame);  // the IPv4 identification counts up
  const int64_t start = now();
  action("Stream.Start", stream);
  advance(10 * kMillisecond);
  // The 2500 frames, 2000 ns apart, are all sent within 5 ms, well inside the 10 ms advanced. 100
  // * kFrames is their count times their 100-byte size, and 10 * kMillisecond matches the time
  // advanced since the start.
  EXPECT_EQ(status(udp), (CounterMap{{100, kFrames}, {110, 100 * kFrames}, {120, 0}, {130, 10 * kMillisecond}, {140, 3}}));
  // Nothing in the UDP stream passes the tcp filter.
  EXPECT_EQ(status(tcp).at(100), 0);
  std::vector<Captured> frames;
  for (const int64_t offset : {0, 1000, 2000}) {
    const std::vector<Captured> part = page(udp, offset, 1000);
    EXPECT_EQ(part.size(), offset == 2000 ? 500u : 1000u);
    frames.insert(frames.end(), part.begin(), part.end());
  }
  // A page from the end is empty rather than a refusal.
  EXPECT_TRUE(page(udp, kFrames, 1000).empty());
  ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
  const std::string base = udpFrame(portMac(kReceiver), portMac(kSender), 100);
  for (int64_t i = 0; i < kFrames; ++i) {
    const int64_t sent = start + i * kGap;
    std::string expected = base;
    // Offset 18 is the IPv4 identification (14 bytes of Ethernet header plus 4), which the
    // incremental modifier sets to the frame's index.
    putBigEndian(expected, 18, static_cast<uint64_t>(i), 2);
    putBigEndian(expected, 100 - 12, static_cast<uint64_t>(i), 4);            // sequence number
    // Frame 1, sent at start + 2000 ns, stamps start / 10 + 200 in the last eight bytes.
    putBigEndian(expected, 100 - 8, static_cast<uint64_t>(sent / 10), 8);     // time stamp, 10 ns
    ASSERT_EQ(frames[static_cast<size_t>(i)].bytes, expected) << "frame " << i;
    ASSERT_EQ(frames[static_cast<size_t>(i)].arrival, sent + kLinkDelay) << "frame " << i;
  }
  // Both at once: one page each, in the order of the ids.
  const auto pages = listOf(ask("Capture.GetFrames/Batch", {Quorvane::RPC::packRemoteIds({udp, tcp}),
                                                            Quorvane::RPC::makeInt64Attribute({2400, 0}),
                                                            Quorvane::RPC::makeInt64Attribute({1000, 1000})}));
  // The batch pairs ids, offsets and counts by position: udp from 2400 holds its last 100 frames,
  // and tcp from 0 holds none.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(framesOf(pages[0]).size(), 100u);
  EXPECT_EQ(framesOf(pages[0]).front().bytes, frames[2400].bytes);
  EXPECT_TRUE(framesOf(pages[1]).empty());
}

TEST_F(CaptureTest, APageStopsAtTheRepliesLimitAndTheNextGoesOn) {
  const RemoteId capture = startedCapture("");
  constexpr int64_t kFrames = 600;
  // 600 frames 70000 ns apart take 42 ms, inside the 50 ms advanced below.
  const auto [stream, frame] = streamToReceiver(70000, kFrames, 8000);
  action("Stream.Start", stream);
  advance(50 * kMillisecond);
  ASSERT_EQ(status(capture).at(100), kFrames);
  // Integer division: a frame that would cross the byte limit waits for the next page.
  const size_t fitting = sim::CaptureModel::kMaximumPageBytes / 8000;
  const std::vector<Captured> first = page(capture, 0, 1000);
  EXPECT_EQ(first.size(), fitting);
  // The rest fits in a second page, which starts at the first page's size.
  EXPECT_EQ(page(capture, static_cast<int64_t>(fitting), 1000).size(), kFrames - fitting);
}

TEST_F(CaptureTest, StopKeepsTheFramesAndAStartBeginsAnew) {
  const RemoteId capture = startedCapture("");
  const auto [stream, frame] = streamToReceiver(kMillisecond, -1);
  action("Stream.Start", stream);
  advance(5 * kMillisecond);
  // The stream sends on whole milliseconds from its start, so 5 ms holds 5 frames.
  EXPECT_EQ(status(capture).at(100), 5);
  action("Capture.Stop", capture);
  advance(5 * kMillisecond);
  // The stream keeps sending, but a stopped capture adds nothing.
  EXPECT_EQ(status(capture).at(100), 5);
  EXPECT_EQ(page(capture, 0, 1000).size(), 5u);
  action("Capture.Start", capture);
  // Start discards the kept frames at once, before any new frame arrives.
  EXPECT_EQ(status(capture).at(100), 0);
  advance(3 * kMillisecond);
  const std::vector<Captured> frames = page(capture, 0, 1000);
  ASSERT_EQ(frames.size(), 3u);
  // One frame leaves at the restart instant and is the first kept, arriving kLinkDelay later.
  EXPECT_EQ(frames.front().arrival, now() - 3 * kMillisecond + kLinkDelay);
  action("Capture.Clear", capture);
  EXPECT_EQ(status(capture).at(100), 0);
  EXPECT_EQ(status(capture).at(140), 3) << "a clear leaves it running";
}

TEST_F(CaptureTest, AFullCaptureKeepsNoMore) {
  const RemoteId capture = startedCapture("udp");
  const auto [stream, frame] = streamToReceiver(700, -1, 60);
  action("Stream.Start", stream);
  const auto limit = static_cast<int64_t>(sim::CaptureModel::kMaximumFrames);
  // The extra 20 ms sends frames past the limit, so the limit is reached and then held.
  advance(limit * 700 + 20 * kMillisecond);
  EXPECT_EQ(status(capture).at(100), limit);
  // Each kept frame counts its 60 bytes.
  EXPECT_EQ(status(capture).at(110), 60 * limit);
  const std::vector<Captured> last = page(capture, limit - 1, 1000);
  ASSERT_EQ(last.size(), 1u);
  // The first and last kept frames are limit - 1 gaps apart, so the frames kept are the earliest
  // unbroken run, not the latest.
  EXPECT_EQ(last.front().arrival - page(capture, 0, 1).front().arrival, (limit - 1) * 700);
}

}  // namespace
