// The results of the receive analysers: what each family does of its own
// (the latency distribution's new snapshot per ResultGet, its bucket counts
// and defaults, the size distribution's sizes, where a missing interval
// duration comes from and how the basic trigger's results keep it, the
// out-of-sequence history's label), one batch per family (applied only
// whole) and the plain commands where the server offers no batch. The
// history merge and look-ups that every history shares are tested with the
// transmit results.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "api/base/counted_instance.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/results_refresh_by_type.h"
#include "api/rx/latency_basic.h"
#include "api/rx/latency_basic_result_history.h"
#include "api/rx/latency_basic_result_snapshot.h"
#include "api/rx/latency_distribution.h"
#include "api/rx/latency_distribution_result_history.h"
#include "api/rx/latency_distribution_result_snapshot.h"
#include "api/rx/out_of_sequence.h"
#include "api/rx/out_of_sequence_result_history.h"
#include "api/rx/out_of_sequence_result_snapshot.h"
#include "api/rx/trigger_basic.h"
#include "api/rx/trigger_basic_result_data.h"
#include "api/rx/trigger_basic_result_history.h"
#include "api/rx/trigger_basic_result_snapshot.h"
#include "api/rx/trigger_size_distribution.h"
#include "api/rx/trigger_size_distribution_result_snapshot.h"
#include "tests/support/catch.h"
#include "tests/support/rx_fixture.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;
using testing_support::rx::DistributionHistory;
using testing_support::rx::DistributionRecord;
using testing_support::tx::Counters;
using testing_support::tx::HistoryRecord;
using testing_support::tx::SampleAt;
using testing_support::tx::SnapshotRecord;

rpc::RecursiveAttribute Buckets(std::vector<int64_t> counts) { return rpc::makeInt64Attribute(std::move(counts)); }

using ReceiveResultTest = testing_support::RxFixture;

TEST_F(ReceiveResultTest, EachLatencyDistributionResultGetIsANewSnapshotAndDestroysTheOneBefore) {
  LatencyDistribution* latency = Port()->RxLatencyDistributionAdd();
  Answer("Latency.Tracker.GetCounters", DistributionRecord(10, Counters({{100, 5}}), {1, 2}));
  LatencyDistributionResultSnapshot* first = latency->ResultGet();
  const uint64_t first_id = first->InstanceIdGet();
  Answer("Latency.Tracker.GetCounters", DistributionRecord(20, Counters({{100, 9}}), {3}));
  LatencyDistributionResultSnapshot* second = latency->ResultGet();
  EXPECT_FALSE(CountedInstance::IsAlive(first, first_id));
  EXPECT_EQ(second->PacketCountGet(), 9);
  EXPECT_EQ(second->PacketCountBucketsGet(), std::vector<int64_t>{3});

  // A failed fetch keeps the snapshot made before.
  Fail("Latency.Tracker.GetCounters");
  EXPECT_THROW(latency->ResultGet(), ConfigError);
  EXPECT_TRUE(CountedInstance::IsAlive(second, second->InstanceIdGet()));
  EXPECT_EQ(second->RefreshTimestampGet(), 20);
}

// The snapshot reads three counters as 0 when absent; the samples do not.
TEST_F(ReceiveResultTest, TheDistributionSnapshotDefaultsThreeCountersWhereItsSamplesDoNot) {
  LatencyDistribution* latency = Port()->RxLatencyDistributionAdd();
  Answer("Latency.Tracker.GetCounters", DistributionRecord(10, Counters({{100, 10}}), {}));
  Answer("Latency.Tracker.GetHistoryCounters",
         DistributionHistory(10, {Counters({{120, 1}, {100, 10}})}, {}, {Buckets({})}, {}));
  LatencyDistributionResultSnapshot* snapshot = latency->ResultGet();
  EXPECT_EQ(snapshot->PacketCountInvalidGet(), 0);
  EXPECT_EQ(snapshot->PacketCountBelowMinimumGet(), 0);
  EXPECT_EQ(snapshot->PacketCountAboveMaximumGet(), 0);
  EXPECT_EQ(snapshot->PacketCountValidGet(), 10);
  EXPECT_THROW(snapshot->RangeMinimumGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_NE(snapshot->DescriptionGet().find("Range.Minimum: (unavailable)"), std::string::npos);
  EXPECT_EQ(snapshot->DescriptionGet().find("Interval.Duration"), std::string::npos);

  const LatencyDistributionResultData* sample = latency->ResultHistoryGet()->IntervalLatestGet();
  EXPECT_THROW(sample->PacketCountInvalidGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_THROW(sample->PacketCountValidGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_THROW(sample->IntervalDurationGet(), PrivateExceptions::CounterUnavailable);
}

// Sample i takes bucket list i of its kind; the newest sample sent again
// takes its new counters and buckets in place; a reply whose samples lack
// their buckets changes nothing at all.
TEST_F(ReceiveResultTest, DistributionSamplesTakeTheirBucketsAndAShortBucketListChangesNothing) {
  LatencyDistribution* latency = Port()->RxLatencyDistributionAdd();
  Answer("Latency.Tracker.GetHistoryCounters",
         DistributionHistory(10, {SampleAt(1000, 1), SampleAt(2000, 2)}, {SampleAt(2000, 3)},
                             {Buckets({1}), Buckets({2, 2}), Buckets({9})}, {Buckets({3, 3, 3})}));
  LatencyDistributionResultHistory* history = latency->ResultHistoryGet();
  LatencyDistributionResultData* running = history->IntervalGetByIndex(1);
  EXPECT_EQ(running->PacketCountBucketsGet(), (std::vector<int64_t>{2, 2}));
  EXPECT_EQ(history->CumulativeLatestGet()->PacketCountBucketsGet(), (std::vector<int64_t>{3, 3, 3}));
  EXPECT_EQ(history->IntervalCompletedGet(),
            std::vector<LatencyDistributionResultData*>{history->IntervalGetByIndex(0)});
  EXPECT_TRUE(history->CumulativeCompletedGet().empty());

  Answer("Latency.Tracker.GetHistoryCounters",
         DistributionHistory(20, {SampleAt(2000, 7), SampleAt(3000, 4)}, {SampleAt(3000, 8)},
                             {Buckets({7}), Buckets({4})}, {}));
  EXPECT_THROW(history->Refresh(), std::out_of_range);
  EXPECT_EQ(history->RefreshTimestampGet(), 10);
  EXPECT_EQ(history->IntervalLengthGet(), 2u);
  EXPECT_EQ(running->PacketCountGet(), 2);

  Answer("Latency.Tracker.GetHistoryCounters",
         DistributionHistory(20, {SampleAt(2000, 7), SampleAt(3000, 4)}, {}, {Buckets({7}), Buckets({4})}, {}));
  history->Refresh();
  EXPECT_EQ(history->IntervalGetByIndex(1), running);
  EXPECT_EQ(running->PacketCountBucketsGet(), std::vector<int64_t>{7});
  EXPECT_EQ(history->IntervalLengthGet(), 3u);
}

TEST_F(ReceiveResultTest, TheSizeDistributionCountsPerSizeAndClearsOnlyOnceTheServerDid) {
  TriggerSizeDistribution* trigger = Port()->RxTriggerSizeDistributionAdd();
  Answer("SizeDistribution.GetCounters",
         rpc::makeListAttribute({rpc::makeInt64Attribute({10}), Counters({{100, 13}, {170, 1}, {180, 2}}),
                                 rpc::makeListAttribute({rpc::makeIntAttribute({64, 128}),
                                                         rpc::makeInt64Attribute({10, 3})})}));
  TriggerSizeDistributionResultSnapshot* snapshot = trigger->ResultGet();
  EXPECT_EQ(snapshot->PacketCountGet(64), 10);
  EXPECT_EQ(snapshot->PacketCountGet(65), 0);
  EXPECT_EQ(snapshot->PacketCountBelowMinimumGet(), 1);
  EXPECT_EQ(snapshot->PacketCountAboveMaximumGet(), 2);
  EXPECT_EQ(snapshot->DescriptionGet().find("Interval.Duration"), std::string::npos);

  Mark();
  trigger->FilterSet("ip");
  EXPECT_EQ(Sent(), std::vector<std::string>{"SizeDistribution.SetFilter"});
  EXPECT_EQ(snapshot->PacketCountGet(), 13) << "a new filter keeps the counters";
  Fail("SizeDistribution.ClearCounters");
  EXPECT_THROW(trigger->ResultClear(), ConfigError);
  EXPECT_EQ(snapshot->PacketCountGet(64), 10);
  Handle("SizeDistribution.ClearCounters", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  trigger->ResultClear();
  EXPECT_EQ(snapshot->PacketCountGet(64), 0);
  EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
  EXPECT_THROW(snapshot->PacketCountGet(), PrivateExceptions::CounterUnavailable);
}

// Where a reply lacks the interval duration: the out-of-sequence snapshot
// takes the history's when refreshed, the basic latency snapshot has none,
// and the samples of both ask their history when read.
TEST_F(ReceiveResultTest, AMissingIntervalDurationComesFromTheHistoryWhereTheFamilySaysSo) {
  Answer("OutOfSequence.GetCounters", SnapshotRecord(10, Counters({{100, 10}, {180, 3}})));
  Answer("OutOfSequence.GetHistoryCounters", HistoryRecord(10, {SampleAt(1000)}, {}));
  OutOfSequence* detector = Port()->RxOutOfSequenceBasicAdd();
  Mark();
  const OutOfSequenceResultSnapshot* sequence = detector->ResultGet();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"OutOfSequence.GetCounters", "OutOfSequence.GetHistoryCounters",
                                              "OutOfSequence.GetIntervalDuration"}));
  EXPECT_EQ(sequence->IntervalDurationGet(), 1000000000);
  EXPECT_EQ(sequence->PacketCountValidGet(), 7);
  EXPECT_EQ(detector->ResultHistoryGet()->IntervalLatestGet()->IntervalDurationGet(), 1000000000);
  const std::string described = detector->ResultHistoryGet()->DescriptionGet();
  EXPECT_NE(described.find("Sampling.Duration"), std::string::npos);
  EXPECT_EQ(described.find("Sampling.IntervalDuration"), std::string::npos);

  Answer("Latency.Basic.GetHistoryCounters", HistoryRecord(10, {SampleAt(1000)}, {}));
  LatencyBasic* latency = Port()->RxLatencyBasicAdd();
  EXPECT_THROW(latency->ResultGet()->IntervalDurationGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_EQ(latency->ResultHistoryGet()->IntervalLatestGet()->IntervalDurationGet(), 1000000000);
}

// The interval duration of the basic trigger's results: a snapshot refresh
// that cannot fill it in keeps the whole reading before it (time, counters
// and interval alike), and a sample that the server sends again keeps
// answering it.
TEST_F(ReceiveResultTest, ATriggerSnapshotTakesItsReadingAndIntervalTogether) {
  TriggerBasic* trigger = Port()->RxTriggerBasicAdd();
  Answer("Trigger.GetCounters", SnapshotRecord(10, Counters({{100, 7}, {170, 5}})));
  TriggerBasicResultSnapshot* snapshot = trigger->ResultGet();
  Answer("Trigger.GetCounters", SnapshotRecord(20, Counters({{100, 8}})));
  Fail("Trigger.GetIntervalDuration");
  EXPECT_THROW(snapshot->Refresh(), ConfigError);
  EXPECT_EQ(snapshot->RefreshTimestampGet(), 10);
  EXPECT_EQ(snapshot->PacketCountGet(), 7);
  EXPECT_EQ(snapshot->IntervalDurationGet(), 5);

  Answer("Trigger.GetIntervalDuration", rpc::makeInt64Attribute({250}));
  snapshot->Refresh();
  EXPECT_EQ(snapshot->RefreshTimestampGet(), 20);
  EXPECT_EQ(snapshot->PacketCountGet(), 8);
  EXPECT_EQ(snapshot->IntervalDurationGet(), 250);
}

TEST_F(ReceiveResultTest, AnOverwrittenTriggerSampleKeepsItsIntervalDuration) {
  TriggerBasic* trigger = Port()->RxTriggerBasicAdd();
  Answer("Trigger.GetHistoryCounters", HistoryRecord(10, {SampleAt(1000, 1), SampleAt(2000, 2)}, {}));
  TriggerBasicResultHistory* history = trigger->ResultHistoryGet();
  TriggerBasicResultData* last = history->IntervalGetByIndex(1);
  ASSERT_EQ(last->IntervalDurationGet(), 1000000000);

  // The newest sample again, with new counts and still without counter 170.
  Answer("Trigger.GetHistoryCounters", HistoryRecord(20, {SampleAt(2000, 5), SampleAt(3000, 1)}, {}));
  history->Refresh();
  ASSERT_EQ(history->IntervalLengthGet(), 3u);
  EXPECT_EQ(history->IntervalGetByIndex(1), last);
  EXPECT_EQ(last->PacketCountGet(), 5);
  EXPECT_EQ(last->IntervalDurationGet(), 1000000000);

  // Sent again with the counter, it takes the server's value.
  Answer("Trigger.GetHistoryCounters",
         HistoryRecord(30, {Counters({{120, 3000}, {100, 4}, {170, 250}})}, {}));
  history->Refresh();
  EXPECT_EQ(history->IntervalGetByIndex(2)->IntervalDurationGet(), 250);
  EXPECT_EQ(last->IntervalDurationGet(), 1000000000);
}

// The receive families' results, each with its "/Batch" command: what one
// reply record of `packets` frames looks like, how to make a result and
// read its frame count back.
struct Family {
  const char* batch;
  rpc::RecursiveAttribute (*record)(int64_t packets);
  std::function<AbstractRefreshableResult*(TrellimondPort&)> make;
  std::function<int64_t(AbstractRefreshableResult*)> packets;
};

std::vector<Family> Families() {
  return {
      {"Trigger.GetCounters/Batch",
       [](int64_t packets) { return SnapshotRecord(1, Counters({{100, packets}, {170, 5}})); },
       [](TrellimondPort& p) -> AbstractRefreshableResult* { return p.RxTriggerBasicAdd()->ResultGet(); },
       [](AbstractRefreshableResult* r) { return static_cast<TriggerBasicResultSnapshot*>(r)->PacketCountGet(); }},
      {"SizeDistribution.GetCounters/Batch",
       [](int64_t packets) {
         return rpc::makeListAttribute({rpc::makeInt64Attribute({1}), Counters({{100, packets}}), Counters({})});
       },
       [](TrellimondPort& p) -> AbstractRefreshableResult* { return p.RxTriggerSizeDistributionAdd()->ResultGet(); },
       [](AbstractRefreshableResult* r) {
         return static_cast<TriggerSizeDistributionResultSnapshot*>(r)->PacketCountGet();
       }},
      {"OutOfSequence.GetCounters/Batch",
       [](int64_t packets) { return SnapshotRecord(1, Counters({{100, packets}, {190, 5}})); },
       [](TrellimondPort& p) -> AbstractRefreshableResult* { return p.RxOutOfSequenceBasicAdd()->ResultGet(); },
       [](AbstractRefreshableResult* r) { return static_cast<OutOfSequenceResultSnapshot*>(r)->PacketCountGet(); }},
      {"Latency.Basic.GetCounters/Batch",
       [](int64_t packets) { return SnapshotRecord(1, Counters({{100, packets}})); },
       [](TrellimondPort& p) -> AbstractRefreshableResult* { return p.RxLatencyBasicAdd()->ResultGet(); },
       [](AbstractRefreshableResult* r) { return static_cast<LatencyBasicResultSnapshot*>(r)->PacketCountGet(); }},
      {"Latency.Tracker.GetCounters/Batch",
       [](int64_t packets) { return DistributionRecord(1, Counters({{100, packets}}), {1}); },
       [](TrellimondPort& p) -> AbstractRefreshableResult* { return p.RxLatencyDistributionAdd()->ResultGet(); },
       [](AbstractRefreshableResult* r) {
         return static_cast<LatencyDistributionResultSnapshot*>(r)->PacketCountGet();
       }},
      {"Latency.Tracker.GetHistoryCounters/Batch",
       [](int64_t packets) { return DistributionHistory(1, {SampleAt(5, packets)}, {}, {Buckets({1})}, {}); },
       [](TrellimondPort& p) -> AbstractRefreshableResult* {
         return p.RxLatencyDistributionAdd()->ResultHistoryGet();
       },
       [](AbstractRefreshableResult* r) {
         return static_cast<LatencyDistributionResultHistory*>(r)->IntervalLatestGet()->PacketCountGet();
       }},
  };
}

// The batch command's arguments: LIST[ids of the owners].
std::string BatchArguments(const AbstractRefreshableResult::List& results) {
  std::vector<rpc::RemoteId> ids;
  for (AbstractRefreshableResult* result : results) {
    ids.push_back(dynamic_cast<const rpc::RemoteIdGetter&>(*result->ParentGet()).getRemoteId());
  }
  return "LIST[" + rpc::describeAttribute(rpc::packRemoteIds(ids)) + "]";
}

void RefreshAll(rpc::Client& client, const AbstractRefreshableResult::List& results) {
  for (const auto& completion : ResultsRefreshByType(client, results)) completion->Complete();
}

// A server that does not offer a family's "/Batch" gets one plain command
// per result.
TEST_F(ReceiveResultTest, WithoutItsBatchCommandEachResultIsRefreshedAlone) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.batch);
    const std::string batch = family.batch;
    const std::string single = batch.substr(0, batch.size() - 6);
    AbstractRefreshableResult::List results{family.make(*Port()), family.make(*Port())};
    Mark();
    RefreshAll(Server()->getClient(), results);
    EXPECT_EQ(Sent(), (std::vector<std::string>{single, single}));
    const std::vector<std::string> arguments = Arguments(single);
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_NE(arguments[0], arguments[1]) << "each for its own owner";
  }
}

// One "/Batch" per family carries the owners' ids in order and applies one
// record to each result; a reply with another number of records raises and
// changes no result.
class ReceiveBatchTest : public ReceiveResultTest {
 protected:
  ReceiveBatchTest() {
    for (const Family& family : Families()) Reply(family, 0, 42);
  }
  // Answers the family's batch with `extra` records more than asked (or
  // fewer), each of `packets` frames.
  void Reply(const Family& family, int extra, int64_t packets) {
    const rpc::RecursiveAttribute record = family.record(packets);
    Handle(family.batch, [record, extra](const sim::Request& request, sim::Reply& reply) {
      const size_t owners = request.arguments.elements<rpc::RecursiveAttribute>()[0].elements<int64_t>().size();
      reply.value(rpc::makeListAttribute(std::vector<rpc::RecursiveAttribute>(owners + extra, record)));
    });
  }
};

TEST_F(ReceiveBatchTest, OneBatchPerFamilyCarriesTheOwnersIdsInOrderAndAppliesOnlyAWholeReply) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.batch);
    AbstractRefreshableResult::List results{family.make(*Port()), family.make(*Port())};
    Mark();
    RefreshAll(Server()->getClient(), results);
    EXPECT_EQ(Sent(), std::vector<std::string>{family.batch});
    EXPECT_EQ(OnlyArguments(family.batch), BatchArguments(results));
    for (AbstractRefreshableResult* result : results) EXPECT_EQ(family.packets(result), 42);

    for (const int extra : {-1, 1}) {
      SCOPED_TRACE(extra);
      Reply(family, extra, 9);
      const auto refused = catchAs<TechnicalError>([&] { RefreshAll(Server()->getClient(), results); });
      ASSERT_TRUE(refused);
      EXPECT_NE(refused->getInfo().find(" holds " + std::to_string(2 + extra) + " items for 2 objects"),
                std::string::npos)
          << refused->getInfo();
      for (AbstractRefreshableResult* result : results) EXPECT_EQ(family.packets(result), 42);
    }
    Reply(family, 0, 42);
  }
}

}  // namespace
}  // namespace API
