/*
 * Tests TrellimondPortResultSnapshot, which holds a port's current counters from Port.GetCounters
 * behind three RxData views (all, unicast and broadcast). The views are the same objects across
 * Refresh and Clear; only their values change. Batched refresh uses one /Batch request when the
 * server offers it. When the reply has no interval-duration counter, the view falls back to the
 * port's sampling interval from its history. Malformed replies throw std::out_of_range and leave
 * the previous values in place.
 */
#include "api/server/trellimond_port_result_snapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/private_exceptions.h"
#include "api/base/results_refresh_by_type.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "tests/support/catch.h"
#include "tests/support/port_counters.h"
#include "tests/support/port_fixture.h"

namespace API {
namespace {

using Quorvane::RPC::makeInt64Attribute;
using Quorvane::RPC::makeListAttribute;
using Quorvane::RPC::RecursiveAttribute;
using testing_support::catchAs;
using testing_support::CounterPairs;
using testing_support::ResultValue;
using testing_support::RxCounters;
using testing_support::Table;

constexpr int64_t kSecond = 1000000000;

// Expected arguments of a command whose only argument is the port id.
std::string IdArguments(const TrellimondPort* port) { return "LIST[INT64[" + port->getRemoteId().toString() + "]]"; }

class TrellimondPortResultSnapshotTest : public testing_support::PortFixture {
 protected:
  // A started port that has received `received` of traffic (1000 unicast
  // and 10 broadcast frames per second in the default layout).
  TrellimondPort* StartedPort(std::chrono::milliseconds received, const std::string& interface = "trunk-1-1") {
    TrellimondPort* port = NewPort(interface);
    port->Start();
    model_->advance(received);
    return port;
  }
};

TEST_F(TrellimondPortResultSnapshotTest, RefreshFollowsTheServerAndKeepsTheViews) {
  // 2 s gives 2000 unicast frames and 20 broadcast frames, 2020 in all. The CRC adds 4 bytes per
  // frame, 8080 bytes here.
  TrellimondPort* port = StartedPort(std::chrono::seconds(2));
  TrellimondPortResultSnapshot* snapshot = port->ResultGet();
  TrellimondPortResultRxData* all = snapshot->RxAllGet();
  TrellimondPortResultRxData* unicast = snapshot->RxUnicastGet();
  EXPECT_EQ(unicast->PacketCountGet(), 2000);
  EXPECT_EQ(snapshot->RxBroadcastGet()->PacketCountGet(), 20);
  EXPECT_EQ(all->PacketCountGet(), 2020);
  EXPECT_EQ(all->ByteCountWithCRCGet(), all->ByteCountGet() + 4 * 2020);
  EXPECT_EQ(snapshot->RefreshTimestampGet(), model_->now());
  EXPECT_EQ(snapshot->TimestampGet(), model_->now());
  EXPECT_EQ(snapshot->IntervalDurationGet(), kSecond);
  EXPECT_EQ(all->MetaParentGet(), snapshot);

  model_->advance(std::chrono::seconds(1));
  // Refresh updates the same view objects: 3000 + 30 = 3030.
  snapshot->Refresh();
  EXPECT_EQ(snapshot->RxAllGet(), all);
  EXPECT_EQ(snapshot->RxUnicastGet(), unicast);
  EXPECT_EQ(all->PacketCountGet(), 3030);
  // Two requests: one when ResultGet created the snapshot and one from Refresh.
  ASSERT_EQ(Sent("Port.GetCounters").size(), 2u);
  EXPECT_EQ(Sent("Port.GetCounters")[1].argumentsText, IdArguments(port));
}

TEST_F(TrellimondPortResultSnapshotTest, BatchedRefreshUsesTheBatchCommandWhenTheServerOffersIt) {
  for (const bool batch : {true, false}) {
    SCOPED_TRACE(batch ? "with /Batch" : "without /Batch");
    server_.reset();
    Serve();
    if (!batch) ServeWithout({"Port.GetCounters/Batch"});
    TrellimondPort* first = StartedPort(std::chrono::seconds(1), "trunk-1-1");
    TrellimondPort* second = StartedPort(std::chrono::seconds(1), "trunk-1-2");
    TrellimondPortResultSnapshot* snapshots[] = {first->ResultGet(), second->ResultGet()};
    model_->advance(std::chrono::seconds(1));
    stand_in_.clearRequests();

    // The snapshots are passed as second then first, and the batch arguments follow that order.
    for (const auto& completion : ResultsRefreshByType(server_.get()->getClient(), {snapshots[1], snapshots[0]})) {
      completion->Complete();
    }
    if (batch) {
      EXPECT_EQ(Commands(), std::vector<std::string>{"Port.GetCounters/Batch"});
      EXPECT_EQ(OnlyArguments("Port.GetCounters/Batch"),
                "LIST[INT64[" + second->getRemoteId().toString() + ", " + first->getRemoteId().toString() + "]]");
    } else {
      EXPECT_EQ(Commands(), (std::vector<std::string>{"Port.GetCounters", "Port.GetCounters"}));
    }
    // The second port was started a second later than the first.
    EXPECT_EQ(snapshots[0]->RxUnicastGet()->PacketCountGet(), 3000);
    EXPECT_EQ(snapshots[1]->RxUnicastGet()->PacketCountGet(), 2000);
    EXPECT_EQ(snapshots[0]->RefreshTimestampGet(), model_->now());
  }
}

TEST_F(TrellimondPortResultSnapshotTest, MissingIntervalDurationIsThePortsSamplingInterval) {
  Serve();
  // The reply carries only counters 100, 110 and 120, so it has no interval-duration counter.
  stand_in_.answer("Port.GetCounters", ResultValue(77, RxCounters({{100, 1}, {110, 64}, {120, 50}},
                                                                  {{100, 1}, {110, 64}, {120, 50}})));
  TrellimondPort* port = NewPort();
  // The history is set first, so the fallback finds a 5 s interval and needs no
  // Port.GetHistoryCounters request.
  port->ResultHistoryGet()->SamplingIntervalDurationSet(5 * kSecond);
  port->ResultGet();
  stand_in_.clearRequests();

  port->ResultGet()->Refresh();
  EXPECT_EQ(port->ResultGet()->RxAllGet()->IntervalDurationGet(), 5 * kSecond);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"Port.GetCounters", "Port.GetIntervalDuration"}));
  // The fallback applies only to the views; the snapshot's own duration getter still throws.
  EXPECT_THROW(port->ResultGet()->IntervalDurationGet(), PrivateExceptions::CounterUnavailable);
}

// Without a history, the fallback creates one, so the port gets a second child besides the
// snapshot, and the duration is the default 1 s.
TEST_F(TrellimondPortResultSnapshotTest, MissingIntervalDurationCreatesThePortsHistoryWhenItHasNone) {
  Serve();
  stand_in_.answer("Port.GetCounters", ResultValue(77, RxCounters({{120, 50}}, {{120, 50}})));
  TrellimondPort* port = NewPort();
  stand_in_.clearRequests();

  TrellimondPortResultSnapshot* snapshot = port->ResultGet();
  EXPECT_EQ(snapshot->RxAllGet()->IntervalDurationGet(), kSecond);
  EXPECT_EQ(Commands(),
            (std::vector<std::string>{"Port.GetCounters", "Port.GetHistoryCounters", "Port.GetIntervalDuration"}));
  EXPECT_EQ(port->MetaChildrenGet().size(), 2u);
}

TEST_F(TrellimondPortResultSnapshotTest, ClearEmptiesTheViewsLocallyUntilTheNextRefresh) {
  TrellimondPortResultSnapshot* snapshot = StartedPort(std::chrono::seconds(1))->ResultGet();
  stand_in_.clearRequests();

  // Clear is local: it sends nothing, zeroes the refresh timestamp and empties the counters, but
  // keeps the three views and their types.
  snapshot->Clear();
  EXPECT_TRUE(stand_in_.requests().empty());
  EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
  const auto missing = catchAs<PrivateExceptions::CounterUnavailable>([&] { snapshot->TimestampGet(); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->getInfo(), "Timestamp");
  EXPECT_EQ(snapshot->RxAllGet()->CounterTypeGet(), TrellimondPortResultRxData::RxAll);
  EXPECT_EQ(snapshot->RxBroadcastGet()->CounterTypeGet(), TrellimondPortResultRxData::RxBroadcast);
  EXPECT_EQ(snapshot->MetaChildrenGet().size(), 3u);

  snapshot->Refresh();
  // After 1 s, the next refresh brings back 1000 + 10 = 1010 frames.
  EXPECT_EQ(snapshot->RxAllGet()->PacketCountGet(), 1010);
}

TEST_F(TrellimondPortResultSnapshotTest, MalformedReplyFailsTheRefreshAndKeepsTheValues) {
  CounterPairs seventeen;
  // Seventeen counters with ids and values 0 to 16, one more than a counter table can hold, as the
  // capacity error below shows.
  for (int id = 0; id < 17; ++id) seventeen.emplace_back(id, id);
  struct Case {
    const char* name;
    RecursiveAttribute value;
    const char* error;
  };
  // Too many counters, a single table, or no tables each throw std::out_of_range with their own
  // message.
  const Case cases[] = {
      {"seventeen counters", ResultValue(1, RxCounters(seventeen)),
       "StaticVector::assign: given range exceeds capacity."},
      {"one table", ResultValue(1, makeListAttribute({Table({{120, 1}})})), "invalid vector subscript"},
      {"no counters", makeListAttribute({makeInt64Attribute({1})}), "invalid vector subscript"},
  };
  TrellimondPortResultSnapshot* snapshot = StartedPort(std::chrono::seconds(1))->ResultGet();
  const int64_t refreshed = snapshot->RefreshTimestampGet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stand_in_.answer("Port.GetCounters", c.value);
    const auto error = catchAs<std::out_of_range>([&] { snapshot->Refresh(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()), c.error);
    // A failed refresh leaves both the refresh timestamp and the counters as they were.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), refreshed);
    EXPECT_EQ(snapshot->RxAllGet()->PacketCountGet(), 1010);
  }
}

}  // namespace
}  // namespace API
