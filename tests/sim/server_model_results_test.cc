// Receive counters and histories of the server model's ports, predicted from
// the default layout: unicast 1000 frames/s of 64, 512, 1518 bytes in turn,
// broadcast 10 frames/s of 60 bytes, sampled in 1 s intervals.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "tests/support/model_connection.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::counterTable;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::listOf;
using testing_support::ModelConnection;
using Table = std::map<int, int64_t>;

// Both constants are in nanoseconds, the unit of the model clock.
constexpr int64_t kMs = 1000000;
constexpr int64_t kSecond = 1000000000;

// Bytes of the first n unicast frames.
int64_t unicastBytes(int64_t n) { return n / 3 * (64 + 512 + 1518) + (n % 3 >= 1 ? 64 : 0) + (n % 3 == 2 ? 512 : 0); }

// A counter table with frames from first to last (ns) and the sizes seen.
Table received(int64_t packets, int64_t bytes, int64_t timestamp, int64_t first, int64_t last, int64_t smallest,
               int64_t largest) {
  // The keys hold what the parameters name. 170 holds the interval duration, one second by
  // default.
  return {{100, packets}, {110, bytes},    {120, timestamp}, {130, first},
          {140, last},    {150, smallest}, {160, largest},   {170, kSecond}};
}
// With no frames the first, last and size entries are absent, not zero.
Table nothingReceived(int64_t timestamp) { return {{100, 0}, {110, 0}, {120, timestamp}, {170, kSecond}}; }

class ServerModelResultsTest : public testing::Test {
 protected:
  // The unicast and broadcast tables of a PortRxCounters node.
  static std::vector<Table> tables(const RecursiveAttribute& counters) {
    // Element 0 of the node is the unicast table and element 1 the broadcast table.
    return {counterTable(listOf(counters).at(0)), counterTable(listOf(counters).at(1))};
  }
  std::vector<Table> snapshot(const RemoteId& port) {
    const auto& result = listOf(bench_.ask("Port.GetCounters", {port.pack()}));
    // The reply's first element is the model's current time.
    EXPECT_EQ(result.at(0).elements<int64_t>(), std::vector<int64_t>{bench_.model().now()});
    return tables(result.at(1));
  }
  void advance(int64_t ns) { bench_.model().advance(std::chrono::nanoseconds(ns)); }

  ModelConnection bench_;
  // This is initialized after bench_, because members are built in declaration order.
  const int64_t t0_ = bench_.model().layout().startTime;
};

TEST_F(ServerModelResultsTest, CountersAdvanceOnlyWhileThePortIsStarted) {
  const RemoteId port = bench_.createPort();
  // A port that was created but never started counts nothing, though its timestamps still follow
  // the clock.
  advance(kSecond);
  EXPECT_EQ(snapshot(port), (std::vector<Table>{nothingReceived(t0_ + kSecond), nothingReceived(t0_ + kSecond)}));

  bench_.ask("Port.Start", {port.pack()});
  advance(2500 * kMs);
  // The port starts one second after t0_. Unicast frames arrive every millisecond from started + 1
  // ms and broadcast frames every 100 ms, giving 2500 and 25 frames by now.
  const int64_t started = t0_ + kSecond;
  const int64_t now = started + 2500 * kMs;
  const std::vector<Table> expected{
      received(2500, unicastBytes(2500), now, started + kMs, now, 64, 1518),
      received(25, 25 * 60, now, started + 100 * kMs, now, 60, 60)};
  EXPECT_EQ(snapshot(port), expected);

  bench_.ask("Port.Stop", {port.pack()});
  advance(kSecond);
  std::vector<Table> stopped = expected;
  // Once the port is stopped, only the timestamp follows the clock; the counts and frame times
  // stay as they were.
  for (Table& table : stopped) table[120] = now + kSecond;
  EXPECT_EQ(snapshot(port), stopped);
}

TEST_F(ServerModelResultsTest, FewFramesReportOnlyTheSizesTheyHad) {
  const RemoteId port = bench_.createPort();
  bench_.ask("Port.Start", {port.pack()});
  advance(2 * kMs);
  const std::vector<Table> tables = snapshot(port);
  // Two milliseconds bring only the 64- and 512-byte frames, so the largest size is 512 and no
  // broadcast frame has arrived yet.
  EXPECT_EQ(tables[0], received(2, 64 + 512, t0_ + 2 * kMs, t0_ + kMs, t0_ + 2 * kMs, 64, 512));
  EXPECT_EQ(tables[1], nothingReceived(t0_ + 2 * kMs));
}

TEST_F(ServerModelResultsTest, ResetStartsTheCountersAndTheSamplingOver) {
  const RemoteId port = bench_.createPort();
  bench_.ask("Port.Start", {port.pack()});
  advance(3 * kSecond);
  // After three seconds of traffic the reset zeroes both tables at the current time.
  bench_.ask("Port.ResetCounters", {port.pack()});
  EXPECT_EQ(snapshot(port), (std::vector<Table>{nothingReceived(t0_ + 3 * kSecond),
                                                nothingReceived(t0_ + 3 * kSecond)}));
  const auto& history = listOf(bench_.ask("Port.GetHistoryCounters", {port.pack()}));
  // The completed intervals are dropped together with the counters.
  EXPECT_EQ(listOf(history.at(1)).size(), 1u) << "only the running interval";
  advance(kMs);
  // The first frame after the reset comes one millisecond later, as after a start, and the port
  // stays started.
  EXPECT_EQ(snapshot(port)[0].at(130), t0_ + 3 * kSecond + kMs) << "the flow starts over";
  EXPECT_TRUE(bench_.model().port(port)->started());
}

TEST_F(ServerModelResultsTest, BatchesAnswerOneItemPerIdInRequestOrder) {
  const RemoteId quiet = bench_.createPort();
  const RemoteId busy = bench_.createPort(1);
  bench_.ask("Port.Start", {busy.pack()});
  advance(kSecond);
  const auto& counters =
      listOf(bench_.ask("Port.GetCounters/Batch", {Quorvane::RPC::packRemoteIds({busy, quiet, busy})}));
  ASSERT_EQ(counters.size(), 3u);
  EXPECT_EQ(tables(listOf(counters[0]).at(1))[0].at(100), 1000);
  EXPECT_EQ(tables(listOf(counters[1]).at(1))[0].at(100), 0);
  EXPECT_EQ(tables(listOf(counters[2]).at(1))[0].at(100), 1000);
  const auto& histories =
      listOf(bench_.ask("Port.GetHistoryCounters/Batch", {Quorvane::RPC::packRemoteIds({quiet, busy})}));
  ASSERT_EQ(histories.size(), 2u);
  EXPECT_EQ(tables(listOf(listOf(histories[1]).at(1)).at(0))[0].at(100), 1000);
  // An empty attribute as the id list yields an empty list rather than a refusal.
  EXPECT_TRUE(listOf(bench_.ask("Port.GetCounters/Batch", {RecursiveAttribute()})).empty());
  // An interface id is not a port, and one such id refuses the whole batch.
  const RemoteId unknown = bench_.model().interfaceIds()[0];
  EXPECT_EQ(bench_.refusal("Port.GetCounters/Batch", {Quorvane::RPC::packRemoteIds({quiet, unknown})}).typeNames(),
            (std::vector<std::string>{"DomainError", "ConfigError", "InvalidConfig"}));
}

TEST_F(ServerModelResultsTest, HistoryKeepsTheRunningIntervalAndTheNewestCompletedOnes) {
  const RemoteId port = bench_.createPort();
  // Four intervals are kept in all, counting the running one.
  bench_.ask("Port.SetIntervalCount", {port.pack(), int64Node(4)});
  bench_.ask("Port.Start", {port.pack()});
  advance(10 * kSecond + 500 * kMs);
  const auto& history = listOf(bench_.ask("Port.GetHistoryCounters", {port.pack()}));
  // The history holds the time, the interval tables and the cumulative tables, one pair of tables
  // per interval.
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(int64Of(history[0]), t0_ + 10 * kSecond + 500 * kMs);
  const auto& intervals = listOf(history[1]);
  const auto& cumulative = listOf(history[2]);
  ASSERT_EQ(intervals.size(), 4u);
  ASSERT_EQ(cumulative.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // After 10.5 s the kept intervals start at 7, 8, 9 and 10 s. The first three are complete with
    // 1000 frames each; the running one has 500.
    const int64_t start = t0_ + static_cast<int64_t>(7 + i) * kSecond;  // oldest first; the last one runs
    const int64_t frames = i < 3 ? 1000 : 500;
    const int64_t end = start + frames * kMs;
    // The cumulative totals at the end of each interval are 8000, 9000, 10000 and then 10500,
    // while the first frame stays at t0_ + 1 ms.
    const int64_t total = (i < 3 ? 8000 + 1000 * static_cast<int64_t>(i) : 10500);
    const std::vector<Table> interval = tables(intervals[i]);
    EXPECT_EQ(interval[0], received(frames, unicastBytes(total) - unicastBytes(total - frames), start, start + kMs,
                                    end, 64, 1518));
    // Broadcast frames are a hundredth of the unicast ones: 10 for every 1000.
    EXPECT_EQ(interval[1].at(100), frames / 100);
    const std::vector<Table> sum = tables(cumulative[i]);
    EXPECT_EQ(sum[0], received(total, unicastBytes(total), start, t0_ + kMs, end, 64, 1518));
    EXPECT_EQ(sum[1].at(100), total / 100);
  }
}

TEST_F(ServerModelResultsTest, AVeryLongAdvanceKeepsTheHistoryBounded) {
  const RemoteId port = bench_.createPort();
  bench_.ask("Port.SetIntervalDuration", {port.pack(), int64Node(kMs)});
  bench_.ask("Port.SetIntervalCount", {port.pack(), int64Node(1000)});
  bench_.ask("Port.Start", {port.pack()});
  advance(3600 * kSecond);
  // With 1 ms intervals an hour makes 3.6 million of them, but only 999 completed intervals are
  // kept beside the running one.
  EXPECT_EQ(bench_.model().port(port)->completedIntervals(), 999u);
  const auto& history = listOf(bench_.ask("Port.GetHistoryCounters", {port.pack()}));
  const auto& cumulative = listOf(history.at(2));
  ASSERT_EQ(cumulative.size(), 1000u);
  EXPECT_EQ(tables(cumulative.back())[0].at(100), 3600 * 1000);
  EXPECT_EQ(tables(cumulative.back())[0].at(120), t0_ + 3600 * kSecond) << "the running interval starts now";
  // The oldest kept interval starts 999 ms before the running one.
  EXPECT_EQ(tables(cumulative.front())[0].at(120), t0_ + 3600 * kSecond - 999 * kMs);
  // A 1 ms interval at 1000 frames/s holds exactly one frame.
  EXPECT_EQ(tables(listOf(history.at(1)).front())[0].at(100), 1);
}

TEST_F(ServerModelResultsTest, NewIntervalDurationRestartsSamplingAndShorterCountDropsTheOldest) {
  const RemoteId port = bench_.createPort();
  bench_.ask("Port.Start", {port.pack()});
  advance(5 * kSecond);
  EXPECT_EQ(bench_.model().port(port)->completedIntervals(), 5u);
  bench_.ask("Port.SetIntervalCount", {port.pack(), int64Node(3)});
  // A count of 3 includes the running interval, so two of the five completed intervals remain.
  EXPECT_EQ(bench_.model().port(port)->completedIntervals(), 2u);
  bench_.ask("Port.SetIntervalDuration", {port.pack(), int64Node(2 * kSecond)});
  // A new duration drops all completed intervals and restarts the running one at the current time.
  EXPECT_EQ(bench_.model().port(port)->completedIntervals(), 0u);
  EXPECT_EQ(bench_.model().port(port)->intervalStart(), t0_ + 5 * kSecond);
  advance(2 * kSecond);
  const auto& history = listOf(bench_.ask("Port.GetHistoryCounters", {port.pack()}));
  const std::vector<Table> first = tables(listOf(history.at(1)).at(0));
  EXPECT_EQ(first[0].at(100), 2000);
  EXPECT_EQ(first[0].at(170), 2 * kSecond);
  // The cumulative count keeps all 7000 frames from both durations.
  EXPECT_EQ(tables(listOf(history.at(2)).at(0))[0].at(100), 7000) << "the totals stay";
}

}  // namespace
