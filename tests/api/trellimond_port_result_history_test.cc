/*
 * Tests TrellimondPortResultHistory, which keeps interval and cumulative samples of a port read
 * from Port.GetHistoryCounters replies. The fixture scripts a reply with Answer before the history
 * is created, because creating the history already stores the first reply's samples. Refresh then
 * merges each newer reply by timestamp: a sample at a stored time replaces that sample's values in
 * place, a later sample is appended, and an earlier one is logged and skipped. The tests also
 * cover sampling settings against the simulated model and batched refresh of several histories.
 */
#include "api/server/trellimond_port_result_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "api/base/private_exceptions.h"
#include "api/base/results_refresh_by_type.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_data.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/port_counters.h"
#include "tests/support/port_fixture.h"

namespace API {
namespace {

using Quorvane::RPC::RecursiveAttribute;
using testing_support::catchAs;
using testing_support::HistoryValue;
using testing_support::RxCounters;
using testing_support::SampleAt;

// Nanoseconds per second; durations are sent in nanoseconds, so 5 s goes out as 5000000000.
constexpr int64_t kSecond = 1000000000;

std::vector<int64_t> Timestamps(const std::vector<TrellimondPortResultData*>& samples) {
  std::vector<int64_t> timestamps;
  for (const TrellimondPortResultData* sample : samples) timestamps.push_back(sample->TimestampGet());
  return timestamps;
}

std::vector<RecursiveAttribute> SamplesAt(const std::vector<int64_t>& timestamps) {
  std::vector<RecursiveAttribute> samples;
  for (int64_t t : timestamps) samples.push_back(SampleAt(t));
  return samples;
}

class TrellimondPortResultHistoryTest : public testing_support::PortFixture {
 protected:
  // The history of a new port on a server that answers
  // "Port.GetHistoryCounters" with interval samples at `timestamps` and no
  // cumulative ones.
  TrellimondPortResultHistory* ScriptedHistory(const std::vector<int64_t>& timestamps) {
    // The order matters: serve, script the reply, then create the history, which reads that reply
    // at once.
    Serve();
    Answer(SamplesAt(timestamps));
    return NewPort()->ResultHistoryGet();
  }
  void Answer(std::vector<RecursiveAttribute> interval, std::vector<RecursiveAttribute> cumulative = {}) {
    // The 42 is the reply's refresh timestamp, which RefreshTimestampGet reads back.
    stand_in_.answer("Port.GetHistoryCounters", HistoryValue(42, std::move(interval), std::move(cumulative)));
  }
};

// 2000 equals a stored time and overwrites it in place; 4000 is later than every stored time and
// is appended. 2500 is earlier than the last stored time, and 500 is earlier than the first, so
// each is only logged with its own level-2 message, and the list stays as it was.
TEST_F(TrellimondPortResultHistoryTest, RefreshMergesReceivedSamplesInTimeOrder) {
  struct Case {
    int64_t received;
    std::vector<int64_t> stored;
    const char* refusal;  // the level-2 record, or null
  };
  const Case cases[] = {
      {2000, {1000, 2000, 3000}, nullptr},
      {4000, {1000, 2000, 3000, 4000}, nullptr},
      {2500, {1000, 2000, 3000},
       "TrellimondPort History: Cannot insert received snapshot @ 2500[ns] before stored snapshot @ 3000[ns]"},
      {500, {1000, 2000, 3000},
       "TrellimondPort History: Cannot insert received snapshot @ 500[ns] before first stored snapshot @ 1000[ns]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.received);
    server_.reset();
    TrellimondPortResultHistory* history = ScriptedHistory({1000, 2000, 3000});
    // The stored objects are kept so that the final loop can check that no case replaced or
    // reordered them.
    const std::vector<TrellimondPortResultData*> before = history->IntervalGet();
    testing_support::LogCapture log;

    // The second argument gives the sample its count, which the overwrite test reads back as 7.
    Answer({SampleAt(c.received, 7)});
    history->Refresh();
    EXPECT_EQ(Timestamps(history->IntervalGet()), c.stored);
    EXPECT_EQ(log.texts(2, "TrellimondPort History"),
              c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    // Even when the sample is refused, the refresh timestamp is taken from the reply.
    EXPECT_EQ(history->RefreshTimestampGet(), 42);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(history->IntervalGetByIndex(i), before[i]);
  }
}

// The repeated 2000 sample updates the stored object and its RxAll view instead of replacing them,
// while the cumulative list takes the 9 of the cumulative sample.
TEST_F(TrellimondPortResultHistoryTest, RepeatedSampleOverwritesTheStoredOneInPlace) {
  TrellimondPortResultHistory* history = ScriptedHistory({1000, 2000});
  TrellimondPortResultData* stored = history->IntervalGetByIndex(1);
  TrellimondPortResultRxData* all = stored->RxAllGet();
  Answer({SampleAt(2000, 7)}, {SampleAt(2000, 9)});
  history->Refresh();
  EXPECT_EQ(history->IntervalGetByIndex(1), stored);
  EXPECT_EQ(stored->RxAllGet(), all);
  EXPECT_EQ(all->PacketCountGet(), 7);
  EXPECT_EQ(stored->ResultDataTypeGet(), ResultDataType_Interval);
  EXPECT_EQ(history->CumulativeLatestGet()->RxUnicastGet()->PacketCountGet(), 9);
  EXPECT_EQ(history->CumulativeLatestGet()->ResultDataTypeGet(), ResultDataType_Cumulative);
}

TEST_F(TrellimondPortResultHistoryTest, SampleWithoutTimestampFailsTheRefreshAndKeepsTheSamplesBefore) {
  TrellimondPortResultHistory* history = ScriptedHistory({1000});
  // The middle sample has counters but no timestamp. Samples are merged in order, so 2000 is
  // stored before the throw, and 3000 is never reached.
  Answer({SampleAt(2000), RxCounters({{100, 1}}, {{100, 1}}), SampleAt(3000)});
  const auto missing = catchAs<PrivateExceptions::CounterUnavailable>([&] { history->Refresh(); });
  ASSERT_TRUE(missing);
  // The error names the missing counter.
  EXPECT_EQ(missing->getInfo(), "Timestamp");
  EXPECT_EQ(Timestamps(history->IntervalGet()), (std::vector<int64_t>{1000, 2000}));
}

// A history keeps every sample it received, however many; a script bounds
// it with Clear.
TEST_F(TrellimondPortResultHistoryTest, EachListKeepsEverySampleUntilCleared) {
  // 12000 samples shows that no cap applies: after a refresh that overwrites 12000 and appends
  // 12001, the list holds 12001 samples and still starts at 1.
  constexpr size_t kReceived = 12000;
  std::vector<int64_t> timestamps;
  for (size_t i = 1; i <= kReceived; ++i) timestamps.push_back(static_cast<int64_t>(i));
  TrellimondPortResultHistory* history = ScriptedHistory(timestamps);
  EXPECT_EQ(history->IntervalLengthGet(), kReceived);
  EXPECT_EQ(history->IntervalGetByIndex(0)->TimestampGet(), 1);

  Answer(SamplesAt({static_cast<int64_t>(kReceived), static_cast<int64_t>(kReceived) + 1}));
  history->Refresh();
  EXPECT_EQ(history->IntervalLengthGet(), kReceived + 1);
  EXPECT_EQ(history->IntervalGetByIndex(0)->TimestampGet(), 1);

  history->Clear();
  EXPECT_EQ(history->IntervalLengthGet(), 0u);
  EXPECT_EQ(history->CumulativeLengthGet(), 0u);
}

// This test uses the simulated model's own samples instead of a scripted reply.
TEST_F(TrellimondPortResultHistoryTest, SamplesOfTheServerFollowItsSamplingSettings) {
  TrellimondPort* port = NewPort();
  port->Start();
  // 3.5 s of traffic yields four samples in each list.
  model_->advance(std::chrono::milliseconds(3500));
  TrellimondPortResultHistory* history = port->ResultHistoryGet();
  ASSERT_EQ(history->IntervalLengthGet(), 4u);
  EXPECT_EQ(history->CumulativeLengthGet(), 4u);
  // The latest interval sample is the one at index 2, not the last entry, while the latest
  // cumulative sample is the last entry.
  EXPECT_EQ(history->IntervalLatestGet(), history->IntervalGetByIndex(2));
  EXPECT_EQ(history->CumulativeLatestGet(), history->CumulativeGetByIndex(3));
  // 1000 unicast frames per second over a 1 s interval.
  EXPECT_EQ(history->IntervalGetByIndex(1)->RxUnicastGet()->PacketCountGet(), 1000);
  EXPECT_EQ(history->IntervalGetByIndex(1)->IntervalDurationGet(), kSecond);
  // Samples are not attached as children of the history.
  EXPECT_TRUE(history->MetaChildrenGet().empty());

  // Setting the buffer length does not trim the four samples already stored.
  history->SamplingBufferLengthSet(3);
  EXPECT_EQ(history->SamplingBufferLengthGet(), 3);
  EXPECT_EQ(history->IntervalLengthGet(), 4u);
  // A zero duration throws InvalidConfig and leaves the stored samples untouched.
  EXPECT_THROW(history->SamplingIntervalDurationSet(0), PrivateExceptions::InvalidConfig);
  EXPECT_EQ(history->IntervalLengthGet(), 4u);

  // A new duration empties both lists. After 11 s, three 5 s intervals exist, each with 5 × 1000 =
  // 5000 unicast frames.
  history->SamplingIntervalDurationSet(5 * kSecond);
  EXPECT_EQ(history->IntervalLengthGet(), 0u);
  EXPECT_EQ(history->CumulativeLengthGet(), 0u);
  EXPECT_EQ(history->SamplingIntervalDurationGet(), 5 * kSecond);
  model_->advance(std::chrono::seconds(11));
  history->Refresh();
  ASSERT_EQ(history->IntervalLengthGet(), 3u);
  EXPECT_EQ(history->IntervalGetByIndex(0)->IntervalDurationGet(), 5 * kSecond);
  EXPECT_EQ(history->IntervalGetByIndex(0)->RxUnicastGet()->PacketCountGet(), 5000);
  EXPECT_EQ(Sent("Port.SetIntervalDuration").back().argumentsText,
            "LIST[INT64[" + port->getRemoteId().toString() + "], INT64[5000000000]]");
  EXPECT_EQ(Sent("Port.GetIntervalCount").size(), 1u);
}

// When the server offers the /Batch command, one request carries both port ids in the order the
// histories were passed. Otherwise each history sends its own request. In both cases, each history
// ends with three samples after 2.5 s.
TEST_F(TrellimondPortResultHistoryTest, BatchedRefreshUsesTheBatchCommandWhenTheServerOffersIt) {
  for (const bool batch : {true, false}) {
    SCOPED_TRACE(batch ? "with /Batch" : "without /Batch");
    server_.reset();
    Serve();
    if (!batch) ServeWithout({"Port.GetHistoryCounters/Batch"});
    TrellimondPort* first = NewPort("trunk-1-1");
    TrellimondPort* second = NewPort("trunk-1-2");
    TrellimondPortResultHistory* histories[] = {first->ResultHistoryGet(), second->ResultHistoryGet()};
    model_->advance(std::chrono::milliseconds(2500));
    stand_in_.clearRequests();

    // Each completion returned by ResultsRefreshByType is completed before the histories are
    // checked.
    for (const auto& completion : ResultsRefreshByType(server_.get()->getClient(), {histories[0], histories[1]})) {
      completion->Complete();
    }
    if (batch) {
      EXPECT_EQ(Commands(), std::vector<std::string>{"Port.GetHistoryCounters/Batch"});
      EXPECT_EQ(OnlyArguments("Port.GetHistoryCounters/Batch"),
                "LIST[INT64[" + first->getRemoteId().toString() + ", " + second->getRemoteId().toString() + "]]");
    } else {
      EXPECT_EQ(Commands(), (std::vector<std::string>{"Port.GetHistoryCounters", "Port.GetHistoryCounters"}));
    }
    EXPECT_EQ(histories[0]->IntervalLengthGet(), 3u);
    EXPECT_EQ(histories[1]->IntervalLengthGet(), 3u);
    EXPECT_EQ(histories[1]->RefreshTimestampGet(), model_->now());
  }
}

}  // namespace
}  // namespace API
