// Streams of the server model on the manual clock: when frames leave,
// which ports they reach over the virtual switch and how the counters of
// streams, frames and ports follow, predicted exactly. The layout sends no
// background traffic, so every counted frame comes from a stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_layout.h"
#include "sim/server_model.h"
#include "tests/support/transmit_fixture.h"

namespace {

using Quorvane::RPC::RemoteId;
using testing_support::CounterMap;
using testing_support::int64Node;
using testing_support::kBroadcast;
using testing_support::kLinkDelay;
using testing_support::kMillisecond;
using testing_support::kSecondNs;
using testing_support::Mac;
using testing_support::portMac;
using testing_support::textNode;
using testing_support::TransmitFixture;
using testing_support::udpFrame;

// Test interfaces of the default layout: four on the trunk, then the
// non-trunk and the USB interface.
constexpr size_t kA = 0;
// Indices into the model's interface list, following the order that GetInterfaces is checked to
// give.
constexpr size_t kB = 1;
constexpr size_t kC = 2;

// Uses the default layout with every physical interface at one speed and the unicast, broadcast
// and captured background rates at zero, so the counters count stream frames only.
sim::ServerLayout quietLayout(int64_t speed = 1000000000) {
  sim::ServerLayout layout;
  for (auto& physical : layout.physicalInterfaces) physical.speed = speed;
  layout.unicast.framesPerSecond = 0;
  layout.broadcast.framesPerSecond = 0;
  layout.captured.framesPerSecond = 0;
  return layout;
}

// Frames sent by a run of `limit` frames (-1: no limit), `gap` apart after
// `wait`, once `elapsed` ns have passed since its start: those sent before.
int64_t framesAfter(int64_t elapsed, int64_t wait, int64_t gap, int64_t limit) {
  // Frame k leaves at `wait + k * gap` and is counted only once strictly more time than that has
  // passed. At exactly `wait`, nothing has been sent.
  if (elapsed <= wait) return 0;
  // This counts the departure times strictly below `elapsed`. With wait 0 and gap 1000: elapsed 1
  // gives 1, elapsed 1000 gives 1, and elapsed 1001 gives 2.
  const int64_t sent = (elapsed - wait - 1) / gap + 1;
  return limit < 0 ? sent : std::min(sent, limit);
}

// Combines gtest's fixture with the transmit helpers, which already own a model built from
// `quietLayout()`.
class TransmitTest : public testing::Test, protected TransmitFixture {
 protected:
  TransmitTest() : TransmitFixture(quietLayout()) {}

  // A stream on `from` with one frame of `length` bytes to `to`, `gap` apart.
  RemoteId streamTo(const RemoteId& from_port, size_t from, const Mac& to, int64_t gap, size_t length = 100) {
    // A stream that repeats one UDP frame from the sending interface's MAC, with no frame limit.
    // Its first frame leaves as soon as it starts, since the wait is left at its default.
    const RemoteId id = stream(from_port);
    frame(id, udpFrame(to, portMac(from), length));
    set("Stream.SetInterFrameGap", id, {gap});
    set("Stream.SetNumberOfFrames", id, {-1});
    return id;
  }
};

TEST(TransmitTimingTest, FrameCountsAfterAnyTimeFollowTheFormula) {
  const struct {
    int64_t gap, wait, limit;
  } cases[] = {{kMillisecond, 0, -1}, {3 * kMillisecond, 5 * kMillisecond, 10}, {7, 0, 1000000}, {999983, 12345, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("gap " + std::to_string(c.gap) + " wait " + std::to_string(c.wait));
    // Each case gets a fresh model, so its start time and counters do not carry over from the case
    // before.
    TransmitFixture bench(quietLayout(1000000000000));  // 1 Tbit/s for the 7 ns gaps
    const RemoteId a = bench.port(kA);
    const RemoteId b = bench.startedPort(kB);
    const RemoteId stream = bench.stream(a);
    const RemoteId frame = bench.frame(stream, udpFrame(portMac(kB), portMac(kA), 100));
    bench.set("Stream.SetInterFrameGap", stream, {c.gap});
    bench.set("Stream.SetInitialTimeToWait", stream, {c.wait});
    bench.set("Stream.SetNumberOfFrames", stream, {c.limit});
    const int64_t start = bench.now();
    bench.action("Stream.Start", stream);
    // These sample times sit just before, at and just after the boundaries of the formula. Some
    // can fall below `wait` for a case, and the loop skips those.
    for (int64_t elapsed : {int64_t{1}, c.wait, c.wait + 1, c.wait + c.gap, c.wait + c.gap + 1, c.wait + 5 * c.gap + 3,
                            c.wait + 40 * c.gap, 3 * kSecondNs + 17}) {
      // Times already passed, or repeated in the list, are skipped because the clock only moves
      // forward.
      if (elapsed <= bench.now() - start) continue;
      bench.advance(start + elapsed - bench.now());
      SCOPED_TRACE("after " + std::to_string(elapsed) + " ns");
      const int64_t sent = framesAfter(elapsed, c.wait, c.gap, c.limit);
      const CounterMap counters = bench.streamCounters(stream);
      // The stream counters are checked against the formula: key 100 against the frame count, key
      // 110 against 100 bytes per frame and key 120 against the current time.
      EXPECT_EQ(counters.at(100), sent);
      EXPECT_EQ(counters.at(110), 100 * sent);
      EXPECT_EQ(counters.at(120), start + elapsed);
      if (sent > 0) {
        // Key 130 holds the first frame's time, which is the start plus the wait. Key 140 holds
        // the last frame's time, which is `sent - 1` gaps later.
        EXPECT_EQ(counters.at(130), start + c.wait);
        EXPECT_EQ(counters.at(140), start + c.wait + (sent - 1) * c.gap);
        EXPECT_EQ(counters.at(150), 100);
        EXPECT_EQ(counters.at(160), 100);
      } else {
        // Before the first frame the key is missing, not zero.
        EXPECT_EQ(counters.count(130), 0u) << "no first frame yet";
      }
      // A stream with a single frame must count exactly what its frame counts.
      EXPECT_EQ(bench.frameCounters(frame), counters);
      const CounterMap received = bench.portCounters(b).first;
      // Arrivals follow the same formula shifted by the link delay, because each frame reaches B
      // one link delay after it leaves.
      const int64_t arrived = framesAfter(elapsed, c.wait + kLinkDelay, c.gap, c.limit);
      EXPECT_EQ(received.at(100), arrived);
      if (arrived > 0) {
        EXPECT_EQ(received.at(130), start + c.wait + kLinkDelay);
      }
    }
  }
}

TEST_F(TransmitTest, BurstsSendGroupsOfFramesSeparatedByTheBurstGap) {
  const RemoteId a = port(kA);
  port(kB);
  const RemoteId dump = this->dump(kB);
  const RemoteId bursts = streamTo(a, kA, portMac(kB), kMillisecond);
  // A burst gap of 4 ms and bursts of three frames on top of the stream's 1 ms gap.
  bench().ask("Stream.SetMultipleBurstModifier", {bursts.pack(), int64Node(4 * kMillisecond), int64Node(3)});
  const int64_t start = now();
  action("Stream.Start", bursts);
  advance(20 * kMillisecond);
  std::vector<int64_t> arrivals;
  for (const auto& record : capturedFrom(dump, portMac(kA))) arrivals.push_back(timeOf(record) - start);
  // Bursts of three 1 ms apart, each starting 4 ms after the last frame of
  // the one before: every 6 ms.
  std::vector<int64_t> expected;
  // At 20 ms the next burst's first frame has not yet arrived, since it arrives one link delay
  // after 20 ms. That leaves 11 arrivals in total.
  for (int64_t ms : {0, 1, 2, 6, 7, 8, 12, 13, 14, 18, 19}) expected.push_back(ms * kMillisecond + kLinkDelay);
  EXPECT_EQ(arrivals, expected);
  EXPECT_EQ(streamCounters(bursts).at(100), 11);
}

TEST(TransmitTimingTest, NormallyDistributedGapsRepeatWithTheSameCommands) {
  std::vector<std::vector<int64_t>> runs;
  for (int run = 0; run < 2; ++run) {
    TransmitFixture bench(quietLayout());
    const RemoteId a = bench.port(kA);
    bench.port(kB);
    const RemoteId dump = bench.dump(kB);
    const RemoteId stream = bench.stream(a);
    bench.frame(stream, udpFrame(portMac(kB), portMac(kA), 80));
    bench.set("Stream.SetNumberOfFrames", stream, {-1});
    bench.set("Stream.SetInterFrameGap", stream, {kMillisecond});
    // The argument is the square of 40000 ns, which gives the deviation that the checks below
    // assume.
    bench.set("Stream.SetNormalDistributionModifier", stream, {int64_t{40000} * 40000});  // gaps of 40 us deviation
    const int64_t start = bench.now();
    bench.action("Stream.Start", stream);
    // The nominal times 0, 1, ..., 200 ms all fall before this point, which is why 201 frames are
    // expected below.
    bench.advance(200 * kMillisecond + 500000);
    std::vector<int64_t> arrivals;
    for (const auto& record : bench.capturedFrom(dump, portMac(kA))) arrivals.push_back(TransmitFixture::timeOf(record) - start);
    EXPECT_EQ(static_cast<int64_t>(arrivals.size()), bench.streamCounters(stream).at(100));
    runs.push_back(arrivals);
  }
  // Two separate models given the same commands must draw the same gaps.
  EXPECT_EQ(runs[0], runs[1]) << "the same seed, the same times";
  ASSERT_EQ(runs[0].size(), 201u) << "each frame stays within half a gap of its nominal time";
  bool varies = false;
  for (size_t i = 1; i < runs[0].size(); ++i) {
    const int64_t gap = runs[0][i] - runs[0][i - 1];
    EXPECT_GT(gap, 0);
    EXPECT_LT(std::abs(gap - kMillisecond), 400000) << "far beyond ten deviations";
    varies = varies || gap != kMillisecond;
  }
  EXPECT_TRUE(varies);
}

TEST_F(TransmitTest, AStoppedStreamStopsCountingAndAFiniteRunEnds) {
  const RemoteId a = port(kA);
  const RemoteId b = startedPort(kB);
  const RemoteId stream = streamTo(a, kA, portMac(kB), kMillisecond);
  action("Stream.Start", stream);
  // The status vector is {2, 0, 0} while the stream runs and {1, 0, 0} once it stops. The same
  // values are used to tell the states apart below.
  EXPECT_EQ(runtimeStatus(stream), (std::vector<int>{2, 0, 0}));
  advance(10 * kMillisecond);
  action("Stream.Stop", stream);
  EXPECT_EQ(runtimeStatus(stream), (std::vector<int>{1, 0, 0}));
  advance(10 * kMillisecond);
  // The run stopped at 10 ms, after frames 0 to 9, and the paused 10 ms add nothing.
  EXPECT_EQ(streamCounters(stream).at(100), 10);
  EXPECT_EQ(portCounters(b).first.at(100), 10) << "the tenth frame arrived 1 us after it left";

  set("Stream.SetNumberOfFrames", stream, {5});
  action("Stream.Start", stream);
  // The five frames leave at 0, 1, 2, 3 and 4 ms. At exactly 4 ms the fifth has not been counted
  // yet, so the stream still runs.
  advance(4 * kMillisecond);
  EXPECT_EQ(runtimeStatus(stream).at(0), 2) << "the fifth frame leaves at 4 ms";
  advance(1);
  EXPECT_EQ(runtimeStatus(stream).at(0), 1) << "all five sent";
  EXPECT_EQ(streamCounters(stream).at(100), 15) << "counters go on across runs";
  set("Stream.SetInterFrameGap", stream, {2 * kMillisecond});  // settings change again
}

TEST_F(TransmitTest, TwoStreamsToOnePortAddUp) {
  const RemoteId a = port(kA);
  const RemoteId c = port(kC);
  const RemoteId b = startedPort(kB);
  const RemoteId first = streamTo(a, kA, portMac(kB), kMillisecond, 100);
  const RemoteId second = streamTo(c, kC, portMac(kB), 3 * kMillisecond, 200);
  // The second stream starts half a millisecond before the first. By the checks, the second has
  // run 30.5 ms and the first 30 ms.
  const int64_t start = now();
  action("Stream.Start", second);
  advance(kMillisecond / 2);
  action("Stream.Start", first);
  advance(30 * kMillisecond);
  const CounterMap received = portCounters(b).first;
  const int64_t from_first = framesAfter(30 * kMillisecond, kLinkDelay, kMillisecond, -1);
  const int64_t from_second = framesAfter(30 * kMillisecond + kMillisecond / 2, kLinkDelay, 3 * kMillisecond, -1);
  EXPECT_EQ(received.at(100), from_first + from_second);
  EXPECT_EQ(received.at(110), 100 * from_first + 200 * from_second);
  // The second stream's first frame leaves at the start, half a millisecond before the first
  // stream's.
  EXPECT_EQ(received.at(130), start + kLinkDelay) << "the second stream's first frame came first";
  EXPECT_EQ(received.at(140), std::max(start + kMillisecond / 2 + (from_first - 1) * kMillisecond,
                                      start + (from_second - 1) * 3 * kMillisecond) +
                                 kLinkDelay);
  EXPECT_EQ(received.at(150), 100);
  EXPECT_EQ(received.at(160), 200);
}

TEST_F(TransmitTest, FramesReachThePortsOfTheirDestination) {
  // Every test interface holds a started port; one stream from A.
  std::vector<RemoteId> ports;
  // A started port on every interface, so that any delivery, even a wrong one, shows up in some
  // port's counters.
  for (size_t interface = 0; interface < 6; ++interface) ports.push_back(startedPort(interface));
  const struct {
    const char* name;
    Mac destination;
    std::vector<size_t> unicast;  // interfaces whose port counts the frames as unicast
    std::vector<size_t> group;    // ... as broadcast
  } cases[] = {
      {"to B", portMac(kB), {kB}, {}},
      {"to the USB interface's port", portMac(5), {5}, {}},
      {"broadcast", kBroadcast, {}, {1, 2, 3, 4, 5}},
      {"multicast", {0x01, 0x00, 0x5e, 0x00, 0x00, 0x01}, {}, {1, 2, 3, 4, 5}},
      {"unknown address", {0x02, 0x99, 0x99, 0x99, 0x99, 0x99}, {}, {}},
      {"the sender's own address", portMac(kA), {}, {}},
  };
  // Port counters are reset and a new stream is made for each case, so every case is checked on
  // its own three frames.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const RemoteId& port : ports) action("Port.ResetCounters", port);
    const RemoteId stream = streamTo(ports[kA], kA, c.destination, kMillisecond);
    set("Stream.SetNumberOfFrames", stream, {3});
    action("Stream.Start", stream);
    advance(10 * kMillisecond);
    for (size_t interface = 0; interface < ports.size(); ++interface) {
      // The first table counts unicast frames and the second counts broadcast and multicast
      // frames.
      const auto [unicast, group] = portCounters(ports[interface]);
      const bool as_unicast = std::count(c.unicast.begin(), c.unicast.end(), interface) > 0;
      const bool as_group = std::count(c.group.begin(), c.group.end(), interface) > 0;
      EXPECT_EQ(unicast.at(100), as_unicast ? 3 : 0) << "interface " << interface;
      EXPECT_EQ(group.at(100), as_group ? 3 : 0) << "interface " << interface;
    }
  }
}

TEST_F(TransmitTest, AnAddressChangeRedirectsFramesAndStoppedPortsCountNothing) {
  const Mac elsewhere{0x02, 0x12, 0x34, 0x56, 0x78, 0x9a};
  const RemoteId a = port(kA);
  const RemoteId b = port(kB);
  // The destination matches no port yet. B takes this address only later.
  const RemoteId stream = streamTo(a, kA, elsewhere, kMillisecond);
  action("Stream.Start", stream);
  advance(5 * kMillisecond);
  // From here on B owns the stream's destination, but B is not started yet.
  bench().ask("Port.SetMAC", {b.pack(), textNode("02:12:34:56:78:9a")});
  advance(5 * kMillisecond);
  EXPECT_EQ(portCounters(b).first.at(100), 0) << "the port was not started";
  action("Port.Start", b);
  advance(5 * kMillisecond);
  // Five frames reach B: those leaving in the 5 ms after B started.
  EXPECT_EQ(portCounters(b).first.at(100), 5);
  // The layer-2 model sets addresses through the model itself.
  bench().model().setPortMac(b, "02:00:00:00:00:42");
  advance(5 * kMillisecond);
  EXPECT_EQ(portCounters(b).first.at(100), 5);
  EXPECT_EQ(bench().model().port(b)->mac(), "02:00:00:00:00:42");
}

TEST(TransmitLinkTest, FramesArriveOneLinkDelayAfterTheyLeave) {
  sim::ServerLayout layout = quietLayout();
  layout.linkDelay = 50000;
  TransmitFixture bench(layout);
  const RemoteId a = bench.port(kA);
  const RemoteId b = bench.startedPort(kB);
  const RemoteId stream = bench.stream(a);
  bench.frame(stream, udpFrame(portMac(kB), portMac(kA), 60));
  const int64_t start = bench.now();
  bench.action("Stream.Start", stream);
  // The frame sent at the start has left but is still 10000 ns short of B.
  bench.advance(40000);
  EXPECT_EQ(bench.streamCounters(stream).at(100), 1) << "sent";
  EXPECT_EQ(bench.portCounters(b).first.at(100), 0) << "not arrived yet";
  bench.action("Stream.Stop", stream);
  bench.advance(20000);
  // Stopping a stream does not take back a frame already in transit.
  EXPECT_EQ(bench.portCounters(b).first.at(130), start + 50000) << "a frame on the wire arrives after its stream stopped";
  // The switch holds nothing once the frame has been delivered.
  EXPECT_EQ(bench.bench().model().transmissionsOnSwitch(), 0u) << "and the switch lets go of it";
}

TEST_F(TransmitTest, StreamsThatAskTooMuchOfTheLinkDoNotStart) {
  const RemoteId a = port(kA);
  startedPort(kB);
  // 1000-byte frames every 1 us on a 1 Gbit/s interface: 8.2 Gbit/s.
  const RemoteId greedy = streamTo(a, kA, portMac(kB), 1000, 1000);
  action("Stream.Start", greedy);
  // {1, 1, 1} means not started because the stream alone asks more than the link can carry.
  EXPECT_EQ(runtimeStatus(greedy), (std::vector<int>{1, 1, 1}));
  advance(kMillisecond);
  EXPECT_EQ(streamCounters(greedy).at(100), 0);
  // Two of 0.6 Gbit/s: the second conflicts with the first.
  const RemoteId first = streamTo(a, kA, portMac(kB), 10000, 726);
  const RemoteId second = streamTo(a, kA, portMac(kB), 10000, 726);
  action("Stream.Start", first);
  action("Stream.Start", second);
  EXPECT_EQ(runtimeStatus(first), (std::vector<int>{2, 0, 0}));
  // The code 2 in the last place marks a conflict with a stream already running, unlike the code 1
  // that the greedy stream got.
  EXPECT_EQ(runtimeStatus(second), (std::vector<int>{1, 1, 2}));
  action("Stream.Stop", first);
  // With the first stream stopped, the same request now fits, and the reported error is cleared.
  action("Stream.Start", second);
  EXPECT_EQ(runtimeStatus(second), (std::vector<int>{2, 0, 0})) << "a later start clears the error";
}

TEST_F(TransmitTest, TheFramesOfAStreamTakeTurns) {
  const RemoteId a = port(kA);
  const RemoteId b = startedPort(kB);
  const RemoteId stream = streamTo(a, kA, portMac(kB), kMillisecond, 100);
  const RemoteId second = frame(stream, udpFrame(portMac(kB), portMac(kA), 200));
  const RemoteId third = frame(stream, udpFrame(kBroadcast, portMac(kA), 300));
  action("Stream.Start", stream);
  // A stream's frames take turns in order. Frames 0 to 10 give the first and second frames 4 each
  // and the third frame 3.
  advance(11 * kMillisecond);  // frames 0 to 10
  const RemoteId first = bench().model().objectIds("Frame").front();
  EXPECT_EQ(frameCounters(first).at(100), 4);
  EXPECT_EQ(frameCounters(second).at(100), 4);
  EXPECT_EQ(frameCounters(third).at(100), 3);
  // The third frame first goes out as frame 2, two milliseconds after the stream starts.
  EXPECT_EQ(frameCounters(third).at(130), now() - 11 * kMillisecond + 2 * kMillisecond);
  EXPECT_EQ(streamCounters(stream).at(110), 4 * 100 + 4 * 200 + 3 * 300);
  const auto [unicast, group] = portCounters(b);
  EXPECT_EQ(unicast.at(100), 8);
  // The two unicast frames reach B eight times in all. The broadcast frame is counted as group
  // traffic three times.
  EXPECT_EQ(group.at(100), 3);
}

TEST_F(TransmitTest, HistoriesSampleWhatWasSentPerInterval) {
  const RemoteId a = port(kA);
  const RemoteId stream = streamTo(a, kA, portMac(kB), kMillisecond);
  set("Stream.SetIntervalDuration", stream, {10 * kMillisecond});
  set("Stream.SetIntervalBufferLength", stream, {3});
  const int64_t start = now();
  // Intervals are measured from when the stream was created, not from when it started, so the
  // stream is started 5 ms in.
  advance(5 * kMillisecond);
  action("Stream.Start", stream);
  advance(40 * kMillisecond);
  const auto& history = testing_support::listOf(bench().ask("Stream.GetHistoryCounters", {stream.pack()}));
  const auto& intervals = testing_support::listOf(history.at(1));
  const auto& cumulative = testing_support::listOf(history.at(2));
  // A buffer length of 3 keeps at most two completed samples and the running one. The earlier
  // intervals at 0 and 10 ms are dropped.
  ASSERT_EQ(intervals.size(), 3u) << "two completed intervals and the running one";
  // Intervals [20, 30), [30, 40) and the running [40, 45) ms from creation;
  // frames from 5 ms on, one per ms.
  const int64_t counts[] = {10, 10, 5};
  // Frames from 5 to 29, 39 and 44 ms make 25, 35 and 40. The frame due at 45 ms is not yet
  // counted.
  const int64_t totals[] = {25, 35, 40};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CounterMap interval = testing_support::counterTable(intervals[i]);
    EXPECT_EQ(interval.at(120), start + static_cast<int64_t>(20 + 10 * i) * kMillisecond);
    EXPECT_EQ(interval.at(100), counts[i]);
    // Even the running sample reports the full interval length.
    EXPECT_EQ(interval.at(170), 10 * kMillisecond);
    EXPECT_EQ(testing_support::counterTable(cumulative[i]).at(100), totals[i]);
  }
}

TEST_F(TransmitTest, AHistoryReplyHandsOutEachCompletedSampleOnce) {
  // A client merges a reply into what it holds by comparing only the last
  // sample it holds: samples handed out again would be appended twice.
  const RemoteId a = port(kA);
  const RemoteId b = startedPort(kB);
  const RemoteId stream = streamTo(a, kA, portMac(kB), kMillisecond);
  // The stream's single frame, created by `streamTo`.
  const RemoteId frame = bench().model().objectIds("Frame").front();
  action("Stream.Start", stream);
  const struct {
    const char* command;
    const char* interval;
    RemoteId id;
    bool batch;
  } cases[] = {{"Stream.GetHistoryCounters", "Stream.SetIntervalDuration", stream, false},
               {"Frame.GetHistoryCounters", "Frame.SetIntervalDuration", frame, false},
               {"Frame.GetHistoryCounters/Batch", "Frame.SetIntervalDuration", frame, true},
               {"Port.GetHistoryCounters", "Port.SetIntervalDuration", b, false},
               {"Port.GetHistoryCounters/Batch", "Port.SetIntervalDuration", b, true}};
  // Each reply: the interval that ran at the previous one (complete now),
  // those completed since and the running one; its first sample's time.
  const struct {
    int64_t advance;
    size_t samples;
    int64_t first;
  } replies[] = {{25 * kMillisecond, 3, 0}, {0, 1, 20 * kMillisecond}, {22 * kMillisecond, 3, 20 * kMillisecond}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    set(c.interval, c.id, {10 * kMillisecond});  // sampling starts over, here and now
    const int64_t sampling = now();
    for (const auto& r : replies) {
      advance(r.advance);
      const auto& answer = bench().ask(c.command, {c.batch ? Quorvane::RPC::packRemoteIds({c.id}) : c.id.pack()});
      // A batch reply wraps one history per requested id.
      const auto& history = testing_support::listOf(c.batch ? testing_support::listOf(answer).at(0) : answer);
      const auto& intervals = testing_support::listOf(history.at(1));
      ASSERT_EQ(intervals.size(), r.samples);
      ASSERT_EQ(testing_support::listOf(history.at(2)).size(), r.samples);
      // A port's sample holds its unicast and broadcast tables.
      const auto table = c.id == b ? testing_support::listOf(intervals.front()).at(0) : intervals.front();
      EXPECT_EQ(testing_support::counterTable(table).at(120), sampling + r.first);
    }
  }
}

TEST(TransmitCostTest, AnHourAtLineRateIsCountedInClosedForm) {
  sim::ServerLayout layout = quietLayout();
  // At 100 Gbit/s, 60-byte frames every 7 ns fit on the link, so the stream starts.
  for (auto& physical : layout.physicalInterfaces) physical.speed = 100000000000;  // 100 Gbit/s
  // The dump keeps about a million frames. Every arriving frame beyond that is counted as dropped
  // instead.
  layout.packetDumpCapacity = 1 << 20;
  TransmitFixture bench(layout);
  const RemoteId a = bench.port(kA);
  const RemoteId b = bench.startedPort(kB);
  const RemoteId dump = bench.dump(kB);
  const RemoteId stream = bench.stream(a);
  bench.frame(stream, udpFrame(portMac(kB), portMac(kA), 60));
  bench.set("Stream.SetInterFrameGap", stream, {7});  // 96 Gbit/s on the wire
  bench.set("Stream.SetNumberOfFrames", stream, {-1});
  bench.action("Stream.Start", stream);
  const int64_t hour = 3600 * kSecondNs;
  // Sixty steps of a minute each. The counts must match the formula over the whole hour, no matter
  // how the hour is split into steps.
  for (int step = 0; step < 60; ++step) bench.advance(hour / 60);
  const int64_t sent = framesAfter(hour, 0, 7, -1);
  EXPECT_EQ(bench.streamCounters(stream).at(100), sent);
  // Key 110 is checked as 60 bytes per frame counted.
  EXPECT_EQ(bench.streamCounters(stream).at(110), 60 * sent);
  EXPECT_EQ(bench.portCounters(b).first.at(100), framesAfter(hour, kLinkDelay, 7, -1));
  EXPECT_EQ(bench.bench().model().packetDump(dump)->framesCaptured() +
                bench.bench().model().packetDump(dump)->framesDropped(),
            framesAfter(hour, kLinkDelay, 7, -1))
      << "a full capture counts the rest as dropped";
}

}  // namespace
