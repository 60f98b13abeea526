/*
 * Checks how a SchedulableObject owner manages its schedules against test servers. Add asks the
 * server to create a schedule under the owner's id, and the ids returned start at 10 on A here.
 * ScheduleStart and ScheduleStop send one command per schedule in list order and stop at the first
 * failure. Removal sends Schedule.Destroy for each released schedule. ServerGet walks up the
 * parents to find the server. A test can replace a command's handler with FailFor to make one
 * schedule's command fail.
 */
#include "api/schedule/schedulable_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/counted_instance.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"
#include "tests/support/sample_object.h"
#include "tests/support/schedule_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using Strings = std::vector<std::string>;

using SchedulableObjectTest = testing_support::ScheduleFixture;

// Makes `command` fail for the schedule with the arguments `failing`.
void FailFor(sim::StandInServer& server, const std::string& command, const std::string& failing) {
  // Replaces any earlier handler for `command`; every other argument list is answered as done.
  server.handle(command, [failing](const sim::Request& request, sim::Reply& reply) {
    if (request.argumentsText == failing) {
      // The test that uses this expects the error as PrivateExceptions::InvalidConfig with info
      // "refused".
      reply.error({"DomainError", "ConfigError", "InvalidConfig"}, "refused");
    } else {
      reply.done();
    }
  });
}

TEST_F(SchedulableObjectTest, ScheduleAddCreatesEachScheduleOnTheServerInCreationOrder) {
  SampleSchedule* first = owner_a_->Add();
  SampleSchedule* second = owner_a_->Add();

  // Each Add sends the owner's id (7 here) as the only argument.
  EXPECT_EQ(a_.Arguments("Sample.Owner.CreateSchedule"), (Strings{"LIST[INT64[7]]", "LIST[INT64[7]]"}));
  // The owner records the class requested by each Add.
  EXPECT_EQ(owner_a_->RequestedTypes(), (Strings{"API::SampleSchedule", "API::SampleSchedule"}));
  EXPECT_EQ(owner_a_->ScheduleGet(), (std::vector<Schedule*>{first, second}));
  // Ids follow creation order: 10, then 11.
  EXPECT_EQ(first->getRemoteId(), Quorvane::RPC::RemoteId(10));
  EXPECT_EQ(second->getRemoteId(), Quorvane::RPC::RemoteId(11));
  EXPECT_NE(owner_a_->DescriptionGet().find("SampleSchedule: {\n"), std::string::npos)
      << "schedules are the owner's children and were initialised";
}

TEST_F(SchedulableObjectTest, AScheduleClassTheOwnerDoesNotSupportIsRefused) {
  const auto error = catchAs<std::runtime_error>([&] { owner_a_->Add<UnsupportedSchedule>(); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Invalid schedule type");
  // The refused class is still recorded, but no schedule is created and nothing is sent.
  EXPECT_EQ(owner_a_->RequestedTypes(), Strings{"API::UnsupportedSchedule"});
  EXPECT_TRUE(owner_a_->ScheduleGet().empty());
  EXPECT_TRUE(a_.StandIn().requestsFor("Sample.Owner.CreateSchedule").empty());
}

TEST_F(SchedulableObjectTest, StartAndStopWithoutSchedulesSendNothing) {
  // Cleared so that only Start and Stop could add requests.
  a_.StandIn().clearRequests();
  owner_a_->ScheduleStart();
  owner_a_->ScheduleStop();
  EXPECT_TRUE(a_.StandIn().requests().empty());
}

// Each schedule's command is answered before the next is sent; the first
// failure ends the walk.
TEST_F(SchedulableObjectTest, StartAndStopWalkTheSchedulesInOrderUntilTheFirstFailure) {
  struct Case {
    const char* command;
    std::function<void(SchedulableObject&)> call;
  };
  const Case cases[] = {
      {"Schedule.Start", [](SchedulableObject& owner) { owner.ScheduleStart(); }},
      {"Schedule.Stop", [](SchedulableObject& owner) { owner.ScheduleStop(); }},
  };
  // Three schedules with ids 10, 11 and 12.
  OnA();
  OnA();
  OnA();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Only the second schedule (11) fails, so 10 succeeds, 11 is sent and fails, and 12 is never
    // sent.
    FailFor(a_.StandIn(), c.command, "LIST[INT64[11]]");
    const auto error = catchAs<PrivateExceptions::InvalidConfig>([&] { c.call(*owner_a_); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), "refused");
    // Each case checks only its own command, so the Start handler left in place does not affect
    // the Stop case.
    EXPECT_EQ(a_.Arguments(c.command), (Strings{"LIST[INT64[10]]", "LIST[INT64[11]]"}));
  }
}

TEST_F(SchedulableObjectTest, ScheduleRemoveDestroysThatScheduleAndKeepsTheOthersInOrder) {
  SampleSchedule* first = OnA();
  SampleSchedule* second = OnA();
  SampleSchedule* third = OnA();
  // Taken before removal so that IsAlive can check the pointer without dereferencing it.
  const uint64_t id = second->InstanceIdGet();
  const size_t before = a_.StandIn().requests().size();

  owner_a_->ScheduleRemove(second);

  EXPECT_EQ(owner_a_->ScheduleGet(), (std::vector<Schedule*>{first, third}));
  EXPECT_FALSE(CountedInstance::IsAlive(second, id));
  // Waits, because the Destroy request can reach the server after ScheduleRemove returns.
  ASSERT_TRUE(a_.StandIn().waitForRequests(before + 1));
  // Only the second schedule (11) is destroyed.
  EXPECT_EQ(a_.Arguments("Schedule.Destroy"), Strings{"LIST[INT64[11]]"});
}

TEST_F(SchedulableObjectTest, ScheduleRemoveOfAScheduleItDoesNotHoldChangesNothing) {
  SampleSchedule* own = OnA();
  SampleSchedule* foreign = OnB();
  const size_t before_a = a_.StandIn().requests().size();
  const size_t before_b = b_.StandIn().requests().size();

  // A schedule of another owner, and null, are both ignored.
  owner_a_->ScheduleRemove(foreign);
  owner_a_->ScheduleRemove(nullptr);

  EXPECT_EQ(owner_a_->ScheduleGet(), std::vector<Schedule*>{own});
  EXPECT_EQ(owner_b_->ScheduleGet(), std::vector<Schedule*>{foreign});
  // The foreign schedule keeps its parent.
  EXPECT_EQ(foreign->ParentGet(), owner_b_);
  // Neither server received anything.
  EXPECT_EQ(a_.StandIn().requests().size(), before_a);
  EXPECT_EQ(b_.StandIn().requests().size(), before_b);
}

// ScheduleRemoveAll and the owner's own removal both release the schedules
// front to back, each removed on the server.
TEST_F(SchedulableObjectTest, RemoveAllAndTheOwnersRemovalReleaseTheSchedulesInListOrder) {
  struct Case {
    const char* trace;
    std::function<void()> release;
  };
  const Case cases[] = {
      {"ScheduleRemoveAll", [&] { owner_a_->ScheduleRemoveAll(); }},
      {"owner removed", [&] { RemoveChild(owners_, owner_a_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    Strings expected;
    // Three new schedules per case; their ids, in creation order, are the expected Destroy
    // arguments.
    for (int i = 0; i < 3; ++i) expected.push_back("LIST[INT64[" + OnA()->getRemoteId().toString() + "]]");
    // Cleared so that only the Destroy requests remain to be counted.
    a_.StandIn().clearRequests();

    c.release();

    // Waits for all three, since the Destroy requests can arrive after the release returns.
    ASSERT_TRUE(a_.StandIn().waitForRequests(3));
    EXPECT_EQ(a_.Arguments("Schedule.Destroy"), expected);
  }
}

TEST_F(SchedulableObjectTest, ServerGetFindsTheFirstServerAmongTheAncestors) {
  // A Sample under the server, making the server a grandparent.
  Sample between(a_.Server(), "Between");
  // A MetaData that is not an AbstractObject; reaching it stops the walk even though the server is
  // above it.
  MetaData plain(a_.Server(), "Plain");
  Sample orphan(nullptr, "Orphan");
  struct Case {
    const char* trace;
    MetaData* parent;
    TrellimondServer* server;  // null: "There is no server"
  };
  const Case cases[] = {
      {"parent is the server", a_.Server(), a_.Server()},
      {"grandparent is the server", &between, a_.Server()},
      {"no server above", &orphan, nullptr},
      {"a parent that is no AbstractObject ends the walk", &plain, nullptr},
  };
  std::vector<ChildObject<SampleScheduleOwner>> owners;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    // Each owner is placed under the case's parent.
    SampleScheduleOwner* owner =
        CreateChild<SampleScheduleOwner>(owners, c.parent, a_.Connection(), Quorvane::RPC::RemoteId(1));
    if (c.server != nullptr) {
      EXPECT_EQ(owner->ServerGet(), c.server);
    } else {
      const auto error = catchAs<std::runtime_error>([&] { owner->ServerGet(); });
      ASSERT_TRUE(error);
      EXPECT_STREQ(error->what(), "There is no server");
    }
  }
  ReleaseChildren(owners);
}

}  // namespace
}  // namespace API
