/*
 * Checks ScheduleGroup, which gathers schedules, streams and HTTP clients from several servers and
 * moves through Configuration, Prepared, Started and Stopped. Prepare, Start and Stop send one
 * ScheduleGroup command to each server that has members, carrying that server's member ids. In
 * that command streams come first, then HTTP clients, then schedules. `ListedMember` is a group
 * member with a given id and server. `OpenScheduleGroup` files such members as streams or HTTP
 * clients through MemberInsert. A refused status change throws ScheduleNotPrepared with the same
 * text whatever the operation.
 */
#include "api/schedule/schedule_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/child_object.h"
#include "api/base/private_exceptions.h"
#include "api/schedule/group_schedulable_object.h"
#include "tests/support/catch.h"
#include "tests/support/schedule_fixture.h"

namespace API {
// Declared ahead so the TRELLIMOND_TYPE_NAME line, written outside namespace API, can name the
// class.
class ListedMember;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::ListedMember, "class API::ListedMember")

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::ServerUnderTest;
using Strings = std::vector<std::string>;

// The expected text of every refused operation, Stop and Add included.
constexpr char kNotPrepared[] = "You must prepare the ScheduleGroup before trying to start it";

}  // namespace

// A member of a kind that groups list (as HTTP clients and streams are),
// with the id and server it is given.
class ListedMember : public AbstractObject, public GroupSchedulableObject {
  TRELLIMOND_OBJECT_TYPE(ListedMember)

 public:
  // `server` may be null; a group command that reaches such a member fails with "There is no
  // server".
  ListedMember(MetaData* parent, TrellimondServer* server, int id)
      : AbstractObject(parent, "ListedMember"), server_(server), id_(id) {}
  ~ListedMember() noexcept override {}

  // The id given at construction; the tests use 30 and 31 for streams and 40 for an HTTP client.
  const Quorvane::RPC::RemoteId& getRemoteId() const override { return id_; }

 protected:
  // Both succeed without any remote call, so making or releasing a member sends nothing.
  bool Initialize() override { return true; }
  bool Finalize() override { return true; }
  // The group asks each member for its server through this.
  TrellimondServer* ScheduleGroupServerGet() override { return server_; }

 private:
  TrellimondServer* server_;
  Quorvane::RPC::RemoteId id_;
};

namespace {

// A group that also takes listed members as streams or HTTP clients, the
// way the overloads of those kinds file them.
class OpenScheduleGroup : public ScheduleGroup {
 public:
  using ScheduleGroup::ScheduleGroup;
  // The member fills both object arguments of MemberInsert, which accepts it through
  // ListedMember's two bases.
  void AddAsStream(ListedMember& member) { MemberInsert(MemberKind::kStream, member, member); }
  void AddAsHTTPClient(ListedMember& member) { MemberInsert(MemberKind::kHTTPClient, member, member); }
};

class ScheduleGroupTest : public testing_support::ScheduleFixture {
 protected:
  // Listed members are released when the fixture is destroyed.
  ~ScheduleGroupTest() noexcept override { ReleaseChildren(listed_); }

  // The new group is handed to a holder in `groups_`, so RemoveChild and the fixture treat it like
  // the groups from NewGroup. The derived pointer is kept so that AddAsStream and AddAsHTTPClient
  // stay reachable.
  OpenScheduleGroup* NewOpenGroup() {
    ChildObject<ScheduleGroup> holder;
    auto* group = new OpenScheduleGroup(&root_);
    holder.reset(group);
    groups_.push_back(std::move(holder));
    return group;
  }
  ListedMember* Listed(TrellimondServer* server, int id) {
    // Created as a child of `root_`, so it is not an owner's schedule.
    return CreateChild<ListedMember>(listed_, &root_, server, id);
  }

  // "<command> <arguments>" of the group commands `server` received.
  static Strings GroupCommands(ServerUnderTest& server) {
    Strings commands;
    for (const sim::Request& request : server.StandIn().requests()) {
      // `rfind(prefix, 0) == 0` keeps only commands that start with "ScheduleGroup."; the others,
      // such as schedule creation, are dropped.
      if (request.command.rfind("ScheduleGroup.", 0) != 0) continue;
      commands.push_back(request.command + " " + request.argumentsText);
    }
    return commands;
  }

  static void ExpectNotPrepared(const std::function<void()>& call) {
    const auto error = catchAs<PrivateExceptions::ScheduleNotPrepared>(call);
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), kNotPrepared);
    EXPECT_EQ(error->getPublicName(), "ConfigError");
    // A refusal carries the public name ConfigError and no info.
    EXPECT_EQ(error->getInfo(), "");
  }

  std::vector<ChildObject<ListedMember>> listed_;
};

TEST_F(ScheduleGroupTest, ANewGroupDescribesNoMembersInStatusConfigure) {
  ScheduleGroup* group = NewGroup();
  const std::string description = group->DescriptionGet();
  EXPECT_EQ(group->MetaNameGet(), "ScheduleGroup");
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Configuration);
  EXPECT_NE(description.find("Number of members: 0\n"), std::string::npos) << description;
  EXPECT_NE(description.find("Status: configure\n"), std::string::npos) << description;
}

TEST_F(ScheduleGroupTest, AnEmptyGroupPassesThroughTheStatusesSendingNothing) {
  ScheduleGroup* group = NewGroup();
  a_.StandIn().clearRequests();
  b_.StandIn().clearRequests();

  // Even an empty group cannot start before it is prepared.
  ExpectNotPrepared([&] { group->Start(); });
  group->Prepare();
  group->Start();
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Started);
  group->Stop();
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Stopped);
  // With no members the status still changes, but no server is contacted.
  EXPECT_TRUE(a_.StandIn().requests().empty());
  EXPECT_TRUE(b_.StandIn().requests().empty());
}

// Every cell of the state table, with one schedule in the group.
TEST_F(ScheduleGroupTest, StatusMachine) {
  // Listed in the same order as the `operations` array, which is indexed by this value.
  enum class Op { kAdd, kPrepare, kStart, kStop };
  struct Row {
    ScheduleGroupStatus from;
    Op op;
    bool refused;
    ScheduleGroupStatus to;
    const char* sent;  // the command A receives, or null
  };
  constexpr auto C = ScheduleGroupStatus_Configuration;
  constexpr auto P = ScheduleGroupStatus_Prepared;
  constexpr auto R = ScheduleGroupStatus_Started;
  constexpr auto S = ScheduleGroupStatus_Stopped;
  // Prepare is accepted from every status, Started included. Start is accepted only from Prepared
  // and Stop only from Started. Add drops Prepared or Stopped back to Configuration without
  // sending anything, and is refused while Started.
  const Row rows[] = {
      {C, Op::kAdd, false, C, nullptr},  {C, Op::kPrepare, false, P, "ScheduleGroup.Prepare"},
      {C, Op::kStart, true, C, nullptr}, {C, Op::kStop, true, C, nullptr},
      {P, Op::kAdd, false, C, nullptr},  {P, Op::kPrepare, false, P, "ScheduleGroup.Prepare"},
      {P, Op::kStart, false, R, "ScheduleGroup.Start"}, {P, Op::kStop, true, P, nullptr},
      {R, Op::kAdd, true, R, nullptr},   {R, Op::kPrepare, false, P, "ScheduleGroup.Prepare"},
      {R, Op::kStart, true, R, nullptr}, {R, Op::kStop, false, S, "ScheduleGroup.Stop"},
      {S, Op::kAdd, false, C, nullptr},  {S, Op::kPrepare, false, P, "ScheduleGroup.Prepare"},
      {S, Op::kStart, true, S, nullptr}, {S, Op::kStop, true, S, nullptr},
  };
  // `member` has id 10 and is in every group; `added` (11) is used only by the Add rows, which
  // send nothing.
  SampleSchedule* member = OnA();
  SampleSchedule* added = OnA();
  for (const Row& row : rows) {
    SCOPED_TRACE(ConvertScheduleGroupStatusToString(row.from) + ", operation " + std::to_string(int(row.op)));
    // A fresh group for each row, brought to `row.from` along the only accepted path.
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*member);
    if (row.from != C) group->Prepare();
    if (row.from == R || row.from == S) group->Start();
    if (row.from == S) group->Stop();
    ASSERT_EQ(group->StatusGet(), row.from);
    // Cleared so that only the commands of the operation under test are compared.
    a_.StandIn().clearRequests();

    const std::function<void()> operations[] = {
        [&] { group->MembersAdd(*added); }, [&] { group->Prepare(); }, [&] { group->Start(); },
        [&] { group->Stop(); }};
    const std::function<void()>& operation = operations[static_cast<int>(row.op)];
    if (row.refused) {
      ExpectNotPrepared(operation);
    } else {
      operation();
    }

    EXPECT_EQ(group->StatusGet(), row.to);
    const Strings sent = row.sent ? Strings{std::string(row.sent) + " LIST[INT64[10]]"} : Strings{};
    EXPECT_EQ(GroupCommands(a_), sent);
    // Removed so that the groups of earlier rows do not pile up.
    RemoveChild(groups_, group);
  }
}

TEST_F(ScheduleGroupTest, EachServerGetsOneCommandCarryingItsMembersIds) {
  // Both servers' handlers append to `order`, so each append is made under the lock.
  std::mutex mutex;
  Strings order;
  for (ServerUnderTest* server : {&a_, &b_}) {
    const std::string name = server == &a_ ? "A" : "B";
    server->StandIn().handle("ScheduleGroup.Prepare", [&, name](const sim::Request&, sim::Reply& reply) {
      std::lock_guard<std::mutex> lock(mutex);
      order.push_back(name);
      reply.done();
    });
  }
  // B's schedule is created first; A's get ids 10 and 11, and B's gets 20.
  SampleSchedule* on_b = OnB();
  SampleSchedule* first_on_a = OnA();
  SampleSchedule* second_on_a = OnA();
  ScheduleGroup* group = NewGroup();
  // Added out of creation order and alternating servers.
  for (SampleSchedule* member : {second_on_a, on_b, first_on_a}) group->MembersAdd(*member);

  group->Prepare();
  group->Start();
  group->Stop();

  EXPECT_EQ(order, (Strings{"A", "B"})) << "servers in the order of their creation";
  // A's ids come in creation order (10, 11), although 11 was added first.
  EXPECT_EQ(GroupCommands(a_), (Strings{"ScheduleGroup.Prepare LIST[INT64[10, 11]]",
                                        "ScheduleGroup.Start LIST[INT64[10, 11]]",
                                        "ScheduleGroup.Stop LIST[INT64[10, 11]]"}));
  EXPECT_EQ(GroupCommands(b_), (Strings{"ScheduleGroup.Prepare LIST[INT64[20]]", "ScheduleGroup.Start LIST[INT64[20]]",
                                        "ScheduleGroup.Stop LIST[INT64[20]]"}));
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Stopped);
}

TEST_F(ScheduleGroupTest, AFailureOnTheFirstServerKeepsTheStatusAndSparesTheOthers) {
  ScheduleGroup* group = NewGroup();
  group->MembersAdd(*OnA());
  group->MembersAdd(*OnB());
  group->Prepare();
  // Only A fails Start; A comes before B.
  a_.Fail("ScheduleGroup.Start", "not ready");

  const auto error = catchAs<PrivateExceptions::InvalidConfig>([&] { group->Start(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "not ready");
  // The error carries the failing server's text.
  EXPECT_EQ(error->TypeTextGet(), testing_support::kLoopback);
  // The failed Start leaves the status at Prepared.
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Prepared);
  // After A failed, B was never sent Start.
  EXPECT_TRUE(b_.StandIn().requestsFor("ScheduleGroup.Start").empty());
}

TEST_F(ScheduleGroupTest, AMemberWithoutAServerFailsTheCommandBeforeAnythingIsSent) {
  OpenScheduleGroup* group = NewOpenGroup();
  group->MembersAdd(*OnA());
  // A stream member with no server, next to a valid schedule on A.
  group->AddAsStream(*Listed(nullptr, 30));
  a_.StandIn().clearRequests();

  const auto error = catchAs<std::runtime_error>([&] { group->Prepare(); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "There is no server");
  // All members' servers are checked before anything is sent, so A's schedule is not sent either.
  EXPECT_TRUE(a_.StandIn().requests().empty());
  // The failed Prepare leaves the status at Configuration.
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Configuration);
}

// Listed: HTTP clients, then streams, each kind in creation order whatever
// the order of adding. Sent: streams, then HTTP clients, then schedules.
TEST_F(ScheduleGroupTest, MembersGetListsHTTPClientsThenStreamsButNeverSchedules) {
  // Creation order: streams 30 and 31, HTTP client 40, then schedule 10.
  ListedMember* first_stream = Listed(a_.Server(), 30);
  ListedMember* second_stream = Listed(a_.Server(), 31);
  ListedMember* client = Listed(a_.Server(), 40);
  SampleSchedule* schedule = OnA();
  OpenScheduleGroup* group = NewOpenGroup();
  // Adding order differs from creation order in every kind.
  group->AddAsStream(*second_stream);
  group->MembersAdd(*schedule);
  group->AddAsHTTPClient(*client);
  group->AddAsStream(*first_stream);

  // The HTTP client comes first, then the streams in creation order (30 before 31 although added
  // later); the schedule is not listed.
  EXPECT_EQ(group->MembersGet(), (std::vector<AbstractObject*>{client, first_stream, second_stream}));
  // The count and the description count listed members only.
  EXPECT_EQ(group->MembersLengthGet(), 3u);
  EXPECT_NE(group->DescriptionGet().find("Number of members: 3\n"), std::string::npos);
  group->Prepare();
  // Sent in a different order: streams, then the HTTP client, then the schedule.
  EXPECT_EQ(GroupCommands(a_), Strings{"ScheduleGroup.Prepare LIST[INT64[30, 31, 40, 10]]"});
}

TEST_F(ScheduleGroupTest, AddingAMemberAgainKeepsItOnceAndReturnsToConfigure) {
  ListedMember* client = Listed(a_.Server(), 40);
  SampleSchedule* schedule = OnA();
  OpenScheduleGroup* group = NewOpenGroup();
  group->AddAsHTTPClient(*client);
  group->MembersAdd(*schedule);
  group->Prepare();
  a_.StandIn().clearRequests();

  group->AddAsHTTPClient(*client);
  // Adding a member already in the group is still an addition and resets the status.
  group->MembersAdd(*schedule);

  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Configuration);
  // Only the HTTP client counts, since schedules are not listed.
  EXPECT_EQ(group->MembersLengthGet(), 1u);
  group->Prepare();
  // Each member is sent once.
  EXPECT_EQ(GroupCommands(a_), Strings{"ScheduleGroup.Prepare LIST[INT64[40, 10]]"});
}

TEST_F(ScheduleGroupTest, RemovingAndClearingDropOnlyMembersAndKeepTheStatus) {
  SampleSchedule* kept = OnA();
  SampleSchedule* removed = OnA();
  SampleSchedule* stranger = OnA();
  ListedMember* other_class = Listed(a_.Server(), 40);
  ScheduleGroup* group = NewGroup();
  group->MembersAdd(*kept);
  group->MembersAdd(*removed);
  group->Prepare();

  // Removing a schedule that was never added does nothing.
  group->MembersRemove(*stranger);
  // The cast picks the GroupSchedulableObject overload; this member was never added either.
  group->MembersRemove(static_cast<GroupSchedulableObject&>(*other_class));
  group->MembersRemove(static_cast<GroupSchedulableObject&>(*removed));
  // Unlike adding, removing leaves the status as it was.
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Prepared);
  a_.StandIn().clearRequests();
  group->Prepare();
  // Only the kept schedule (10) is left.
  EXPECT_EQ(GroupCommands(a_), Strings{"ScheduleGroup.Prepare LIST[INT64[10]]"});

  group->Start();
  group->MembersClear();
  // Clearing while Started keeps Started.
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Started);
  a_.StandIn().clearRequests();
  group->Stop();
  // With no members left, Stop sends nothing.
  EXPECT_TRUE(a_.StandIn().requests().empty());
}

}  // namespace
}  // namespace API
