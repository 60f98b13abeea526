#include "api/tx/stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/schedule/schedule_group.h"
#include "api/tcp/http_client.h"
#include "api/tcp/http_schedule_request_page.h"
#include "api/tx/frame.h"
#include "api/tx/multiple_burst_modifier.h"
#include "api/tx/normal_distribution_timing_modifier.h"
#include "api/tx/stream_result_history.h"
#include "api/tx/stream_result_snapshot.h"
#include "api/tx/stream_runtime_status.h"
#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "sim/stand_in_server.h"
#include "tests/support/catch.h"
#include "tests/support/model_server_fixture.h"
#include "tests/support/tx_fixture.h"

namespace API {
namespace {

using Quorvane::RPC::RemoteId;
using testing_support::IdText;

// Reaches the client's schedule factory as the client's own operations do.
class SchedulingHTTPClient : public HTTPClient {
 public:
  using HTTPClient::HTTPClient;
  // Returns the new page schedule, created under the client, which the group test then adds as a
  // member in its own right.
  HTTPScheduleRequestPage* AddPageRequest() { return ScheduleAdd<HTTPScheduleRequestPage>(); }
};

// The argument of a group command: the ids packed into one node.
std::string GroupArguments(const std::vector<RemoteId>& ids) {
  // The expected text must list ids in the same order the group packs them, so each call site
  // orders them as the server should receive them.
  return "LIST[" + Quorvane::RPC::describeAttribute(Quorvane::RPC::packRemoteIds(ids)) + "]";
}

// Server A (the fixture's) and server B under one root, each modelled; a port
// on each.
class StreamTest : public testing_support::ModelServerFixture {
 protected:
  StreamTest() {
    model_b_.attach(stand_in_b_);
    server_b_.reset(new TrellimondServer(&root_, testing_support::kServerHost, stand_in_b_.port(),
                                         testing_support::kServerTimeout));
    port_a_ = NewPort();
    // Port B is created on B's interface named "trunk-1-1", so streams on it belong to server B
    // and its commands go to stand_in_b_.
    port_b_ = server_b_.get()->InterfaceGetByName("trunk-1-1")->PortCreate();
  }
  ~StreamTest() noexcept override {}

  // Takes ownership of the object in held_ and hands the raw pointer back; held_ is declared last,
  // so members are destroyed in reverse order and these objects go before server B and before the
  // base fixture's server.
  template <class T>
  T* Hold(T* object) {
    held_.emplace_back();
    held_.back().reset(object);
    return object;
  }

  // Declared first, so it outlives the model and server B that use it.
  sim::StandInServer stand_in_b_;
  sim::ServerModel model_b_;
  ChildObject<TrellimondServer> server_b_;
  TrellimondPort* port_a_ = nullptr;
  TrellimondPort* port_b_ = nullptr;
  std::vector<ChildObject<AbstractObject>> held_;  // released before the servers
};

// Members are added out of order, a1 twice and b1 from another server, to show how the group
// stores, counts and splits them.
TEST_F(StreamTest, GroupSendsOneCommandPerServerWithItsStreamsHttpClientsAndSchedules) {
  Stream* a1 = Hold(new Stream(port_a_));
  Stream* a2 = Hold(new Stream(port_a_));
  auto* client = Hold(new SchedulingHTTPClient(port_a_));
  HTTPScheduleRequestPage* page = client->AddPageRequest();
  Stream* b1 = Hold(new Stream(port_b_));
  ScheduleGroup* group = Hold(new ScheduleGroup(&root_));
  group->MembersAdd(*b1);
  group->MembersAdd(*page);
  group->MembersAdd(*client);
  group->MembersAdd(*a2);
  group->MembersAdd(*a1);
  group->MembersAdd(*a1);

  // a1 appears once, the order is not the adding order, and the page schedule is not listed though
  // it was added.
  EXPECT_EQ(group->MembersGet(), (std::vector<AbstractObject*>{client, a1, a2, b1}));
  EXPECT_EQ(group->MembersLengthGet(), 4u) << "schedules are members but not counted";

  // Prepare sends one ScheduleGroup.Prepare to each server, each carrying only that server's
  // members: on A the streams, then the client, then the page schedule.
  group->Prepare();
  EXPECT_EQ(stand_in_.requestsFor("ScheduleGroup.Prepare").size(), 1u);
  EXPECT_EQ(Arguments("ScheduleGroup.Prepare"),
            std::vector<std::string>{GroupArguments(
                {a1->getRemoteId(), a2->getRemoteId(), client->getRemoteId(), page->getRemoteId()})});
  ASSERT_EQ(stand_in_b_.requestsFor("ScheduleGroup.Prepare").size(), 1u);
  EXPECT_EQ(stand_in_b_.requestsFor("ScheduleGroup.Prepare")[0].argumentsText, GroupArguments({b1->getRemoteId()}));
  // The models record the objects as Prepared on both servers, so each command reached its own
  // server.
  EXPECT_EQ(model_.object(a1->getRemoteId())->status, sim::ModelObject::Status::Prepared);
  EXPECT_EQ(model_b_.object(b1->getRemoteId())->status, sim::ModelObject::Status::Prepared);

  // Removal by the member's own class and as a group member of any class.
  group->MembersRemove(*a2);
  // The cast picks the MembersRemove overload for any group member, here removing the client as a
  // generic member.
  group->MembersRemove(static_cast<GroupSchedulableObject&>(*client));
  EXPECT_EQ(group->MembersGet(), (std::vector<AbstractObject*>{a1, b1}));
  // Removing members does not reset the Prepared status.
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Prepared);
  group->Start();
  // Start on A still carries the page schedule after its client left the group, since the schedule
  // was added separately.
  EXPECT_EQ(Arguments("ScheduleGroup.Start"),
            std::vector<std::string>{GroupArguments({a1->getRemoteId(), page->getRemoteId()})});
}

TEST_F(StreamTest, StreamsLeaveTheirGroupsWhenTheyAreDestroyed) {
  ScheduleGroup* group = Hold(new ScheduleGroup(&root_));
  // Held locally rather than through Hold so the test can destroy this stream while the group is
  // alive.
  ChildObject<Stream> stream;
  stream.reset(new Stream(port_a_));
  Stream* kept = Hold(new Stream(port_a_));
  group->MembersAdd(*stream.get());
  group->MembersAdd(*kept);
  // Destroying the stream takes it out of the group; the following Prepare sends only the kept
  // stream's id.
  stream.reset();
  EXPECT_EQ(group->MembersGet(), std::vector<AbstractObject*>{kept});
  group->Prepare();
  EXPECT_EQ(Arguments("ScheduleGroup.Prepare"), std::vector<std::string>{GroupArguments({kept->getRemoteId()})});
}

}  // namespace
}  // namespace API

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::TxFixture;
namespace tx = testing_support::tx;

using StreamCommandsTest = TxFixture;

// Each case names the command, the setter and getter as member pointers, and the value a new
// stream starts with, e.g. 100 frames.
TEST_F(StreamCommandsTest, SettingsAnswerFromTheCacheAndChangeOnlyWhenTheServerAccepts) {
  struct Case {
    const char* command;
    void (Stream::*set)(int64_t);
    int64_t (Stream::*get)() const;
    int64_t initial;
  };
  const Case cases[] = {
      {"Stream.SetNumberOfFrames", &Stream::NumberOfFramesSet, &Stream::NumberOfFramesGet, 100},
      {"Stream.SetInterFrameGap", &Stream::InterFrameGapSet, &Stream::InterFrameGapGet, 10000000},
      {"Stream.SetInitialTimeToWait", &Stream::InitialTimeToWaitSet, &Stream::InitialTimeToWaitGet, 0},
  };
  // One stream serves every case; each set touches only its own setting.
  Stream* stream = NewStream();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Mark();
    // The getter answers from the cached value, so the window opened by Mark stays empty.
    EXPECT_EQ((stream->*c.get)(), c.initial);
    EXPECT_TRUE(Sent().empty()) << "getters send nothing";
    (stream->*c.set)(-1);
    EXPECT_EQ(OnlyArguments(c.command), Args(*stream, {"INT64[-1]"}));
    EXPECT_EQ((stream->*c.get)(), -1);
    // Once the command fails, the set raises ConfigError and the cached -1 stays.
    Fail(c.command);
    EXPECT_THROW((stream->*c.set)(7), ConfigError);
    EXPECT_EQ((stream->*c.get)(), -1);
  }
}

// Each action sends one command, ResultClear as Stream.ClearCounters with only the stream's own
// arguments, and none adds a child object to the stream.
TEST_F(StreamCommandsTest, StartStopAndResultClearSendTheirCommandAndCreateNothing) {
  Stream* stream = NewStream();
  Mark();
  stream->Start();
  stream->Stop();
  stream->ResultClear();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Stream.Start", "Stream.Stop", "Stream.ClearCounters"}));
  EXPECT_EQ(OnlyArguments("Stream.ClearCounters"), Args(*stream));
  EXPECT_EQ(stream->MetaChildrenGet().size(), 0u);
}

// The local results are cleared only once the server cleared its counters.
TEST_F(StreamCommandsTest, ResultClearClearsTheKeptResultsOnlyAfterTheServerDid) {
  // Canned replies: a snapshot whose packet count reads back as 4 and a history with one interval
  // and one cumulative sample, both stamped kRefreshTime.
  Answer("Stream.GetCounters", tx::SnapshotRecord(kRefreshTime, tx::Counters({{100, 4}})));
  Answer("Stream.GetHistoryCounters", tx::HistoryRecord(kRefreshTime, {tx::SampleAt(1)}, {tx::SampleAt(1)}));
  Stream* stream = NewStream();
  // These objects are kept by the stream, so the same ones are inspected after each ResultClear.
  StreamResultSnapshot* snapshot = stream->ResultGet();
  StreamResultHistory* history = stream->ResultHistoryGet();

  Fail("Stream.ClearCounters");
  // A failed clear raises ConfigError and leaves the count, time stamp and history untouched.
  EXPECT_THROW(stream->ResultClear(), ConfigError);
  EXPECT_EQ(snapshot->PacketCountGet(), 4);
  EXPECT_EQ(snapshot->RefreshTimestampGet(), kRefreshTime);
  EXPECT_EQ(history->IntervalLengthGet(), 1u);

  // Replaces the failing handler with one that just answers done.
  Handle("Stream.ClearCounters", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  stream->ResultClear();
  // After a clear the packet count is unavailable rather than zero and the snapshot time resets to
  // 0, while the history's lists empty but its refresh time stays kRefreshTime.
  EXPECT_THROW(snapshot->PacketCountGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
  EXPECT_EQ(history->IntervalLengthGet(), 0u);
  EXPECT_EQ(history->CumulativeLengthGet(), 0u);
  EXPECT_EQ(history->RefreshTimestampGet(), kRefreshTime);
}

TEST_F(StreamCommandsTest, FramesKeepTheirOrderAndAStrangerIsIgnored) {
  Stream* stream = NewStream();
  Stream* other = NewStream();
  Frame* first = stream->FrameAdd();
  Frame* second = stream->FrameAdd();
  Frame* third = stream->FrameAdd();
  Frame* stranger = other->FrameAdd();
  EXPECT_EQ(stream->FrameGet(), (std::vector<Frame*>{first, second, third}));
  // Taken before the destroy, since the frame's arguments cannot be read once it is gone.
  const std::string destroyed = Args(*second);

  Mark();
  // A frame of another stream is ignored: neither list changes and no Frame.Destroy is sent for
  // it, as the single recorded destroy shows.
  stream->FrameDestroy(*stranger);
  stream->FrameDestroy(*second);
  EXPECT_EQ(stream->FrameGet(), (std::vector<Frame*>{first, third}));
  EXPECT_EQ(other->FrameGet(), std::vector<Frame*>{stranger});
  ASSERT_TRUE(Received("Frame.Destroy"));
  EXPECT_EQ(Arguments("Frame.Destroy"), std::vector<std::string>{destroyed});
}

TEST_F(StreamCommandsTest, ModifierSlotsHoldOneModifierEachAndReplacingSendsNoDestroy) {
  Stream* stream = NewStream();
  // An empty frame slot reads as nullptr, while the empty timing slot raises from its holder;
  // destroying empty slots is allowed and sends nothing.
  EXPECT_EQ(stream->ModifierFrameGet(), nullptr);
  const auto unset = catchAs<std::runtime_error>([&] { stream->ModifierTimingGet(); });
  ASSERT_TRUE(unset);
  EXPECT_STREQ(unset->what(), "API::ChildObject<class API::AbstractModifier> *: value not set.");
  stream->ModifierFrameDestroy();
  stream->ModifierTimingDestroy();

  Mark();
  // Each add sends its own Set command and fills the timing slot, the normal modifier replacing
  // the burst one without any destroy command.
  MultipleBurstModifier* burst = stream->MultipleBurstModifierAdd();
  EXPECT_EQ(stream->ModifierTimingGet(), burst);
  NormalDistributionTimingModifier* normal = stream->NormalDistributionTimingModifierAdd();
  EXPECT_EQ(stream->ModifierTimingGet(), normal);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Stream.SetMultipleBurstModifier",
                                              "Stream.SetNormalDistributionModifier"}));
  EXPECT_EQ(normal->GetModifierType(), ModifierType_NormalDistributionTiming);
  EXPECT_EQ(normal->GetTrellimondStream(), stream);

  // A new modifier that the server refuses leaves the slot as it was.
  Fail("Stream.SetMultipleBurstModifier");
  EXPECT_THROW(stream->MultipleBurstModifierAdd(), ConfigError);
  EXPECT_EQ(stream->ModifierTimingGet(), normal);

  Mark();
  // Destroying the timing modifier is local only, and the slot reads as unset again.
  stream->ModifierTimingDestroy();
  EXPECT_TRUE(Sent().empty());
  EXPECT_THROW(stream->ModifierTimingGet(), std::runtime_error);
}

// Results, status and a modifier exist before the removal, yet only the frames, in adding order,
// and then the stream are destroyed on the server.
TEST_F(StreamCommandsTest, RemovingAStreamDestroysItsFramesInOrderThenTheStream) {
  Stream* stream = NewStream();
  const std::string first = Args(*stream->FrameAdd());
  const std::string second = Args(*stream->FrameAdd());
  const std::string own = Args(*stream);
  stream->ResultGet();
  stream->StatusGet();
  stream->MultipleBurstModifierAdd();
  Mark();
  // Removing through the port drives the whole destroy sequence.
  port_->TxStreamRemove(*stream);
  ASSERT_TRUE(Received("Stream.Destroy"));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Frame.Destroy", "Frame.Destroy", "Stream.Destroy"}));
  EXPECT_EQ(Arguments("Frame.Destroy"), (std::vector<std::string>{first, second}));
  EXPECT_EQ(OnlyArguments("Stream.Destroy"), own);
}

TEST_F(StreamCommandsTest, StatusAndResultsAreCreatedOnceAndDescribedInLabelOrder) {
  Stream* stream = NewStream();
  Mark();
  StreamRuntimeStatus* status = stream->StatusGet();
  EXPECT_EQ(stream->StatusGet(), status);
  // Status, snapshot and history are each fetched once and the same object is returned after that.
  EXPECT_EQ(stream->ResultGet(), stream->ResultGet());
  EXPECT_EQ(stream->ResultHistoryGet(), stream->ResultHistoryGet());
  // One request of each kind in the window shows the second call was served from the kept object.
  EXPECT_EQ(Arguments("Stream.GetRuntimeStatus").size(), 1u);
  EXPECT_EQ(Arguments("Stream.GetHistoryCounters").size(), 1u);

  Stream* plain = NewStream();
  const std::string text = plain->DescriptionGet();
  const size_t wait = text.find("InitialTimeToWait");
  const size_t gap = text.find("InterPacketGap");
  const size_t count = text.find("NumberOfFrames");
  // A missing label would find npos, the largest size_t, so the ordering checks also catch absent
  // labels.
  ASSERT_NE(count, std::string::npos);
  EXPECT_LT(wait, gap);
  EXPECT_LT(gap, count);
  // The 100 searched for after the NumberOfFrames label is the default frame count.
  EXPECT_NE(text.find("100", count), std::string::npos);
}

}  // namespace
}  // namespace API
