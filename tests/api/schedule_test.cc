#include "api/schedule/schedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "api/base/counted_instance.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"
#include "tests/support/schedule_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using Strings = std::vector<std::string>;

class ScheduleTest : public testing_support::ScheduleFixture {
 protected:
  ScheduleTest() : schedule_(OnA()) {}
  SampleSchedule* schedule_;
};

TEST_F(ScheduleTest, KnowsItsOwnerAndTheOwnersServer) {
  EXPECT_EQ(schedule_->GetSchedulableObject(), owner_a_);
  EXPECT_EQ(schedule_->ParentGet(), owner_a_);
  EXPECT_EQ(schedule_->ServerGet(), a_.Server());
  EXPECT_EQ(schedule_->MetaNameGet(), "SampleSchedule");
  EXPECT_EQ(schedule_->getRemoteId(), Quorvane::RPC::RemoteId(10));
  EXPECT_EQ(&schedule_->getClient(), &a_.Connection());
}

// Each command names the schedule by its id, first, and waits for its reply.
TEST_F(ScheduleTest, CommandsCarryTheScheduleIdFirst) {
  struct Case {
    const char* command;
    std::function<void()> call;
    const char* arguments;
  };
  const Case cases[] = {
      {"Schedule.SetInitialTimeToWait", [&] { schedule_->InitialTimeToWaitSet(1500000); },
       "LIST[INT64[10], INT64[1500000]]"},
      {"Schedule.SetInitialTimeToWait", [&] { schedule_->InitialTimeToWaitSet(-1); }, "LIST[INT64[10], INT64[-1]]"},
      {"Schedule.Prepare", [&] { schedule_->Prepare(); }, "LIST[INT64[10]]"},
      {"Schedule.Start", [&] { schedule_->Start(); }, "LIST[INT64[10]]"},
      {"Schedule.Stop", [&] { schedule_->Stop(); }, "LIST[INT64[10]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    a_.StandIn().clearRequests();
    c.call();
    ASSERT_EQ(a_.StandIn().requests().size(), 1u);
    EXPECT_EQ(a_.StandIn().requests()[0].command, c.command);
    EXPECT_EQ(a_.StandIn().requests()[0].argumentsText, c.arguments);
  }
}

TEST_F(ScheduleTest, InitialTimeToWaitIsCachedAndDescribedAsADuration) {
  EXPECT_EQ(schedule_->InitialTimeToWaitGet(), 0);
  EXPECT_NE(schedule_->DescriptionGet().find("InitialTimeToWait: 0.00ns\n"), std::string::npos);

  schedule_->InitialTimeToWaitSet(1500000);
  a_.StandIn().clearRequests();
  EXPECT_EQ(schedule_->InitialTimeToWaitGet(), 1500000);
  EXPECT_NE(schedule_->DescriptionGet().find("InitialTimeToWait: 1.50ms\n"), std::string::npos);
  EXPECT_TRUE(a_.StandIn().requests().empty()) << "the getter and the description ask nothing";
}

// Through the server's remote error table: the remote InvalidConfig arrives
// as the API class of that name, with the server's host.
TEST_F(ScheduleTest, RemoteErrorsReachTheCallerAsApiExceptionsAndKeepTheCache) {
  schedule_->InitialTimeToWaitSet(2000);
  struct Case {
    const char* command;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"Schedule.SetInitialTimeToWait", [&] { schedule_->InitialTimeToWaitSet(9); }},
      {"Schedule.Prepare", [&] { schedule_->Prepare(); }},
      {"Schedule.Start", [&] { schedule_->Start(); }},
      {"Schedule.Stop", [&] { schedule_->Stop(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    a_.Fail(c.command, "no such schedule");
    const auto error = catchAs<PrivateExceptions::InvalidConfig>(c.call);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getPublicName(), "ConfigError");
    EXPECT_EQ(error->getInfo(), "no such schedule");
    EXPECT_EQ(error->TypeTextGet(), testing_support::kLoopback);
  }
  EXPECT_EQ(schedule_->InitialTimeToWaitGet(), 2000);
}

// The removal is sent and not waited for: the owner's ScheduleRemove returns
// while the server still holds the reply, and the error that the server
// finally sends reaches nobody.
TEST_F(ScheduleTest, FinaliseSendsDestroyWithoutWaitingForTheReply) {
  std::mutex mutex;
  std::vector<sim::Reply> withheld;
  a_.StandIn().handle("Schedule.Destroy", [&](const sim::Request&, sim::Reply& reply) {
    std::lock_guard<std::mutex> lock(mutex);
    withheld.push_back(reply);
  });
  const uint64_t id = schedule_->InstanceIdGet();
  const size_t before = a_.StandIn().requests().size();

  // On another thread only so that a removal that waited could not hang the
  // test; this thread waits meanwhile, so the tree has one user at a time.
  auto removal = std::async(std::launch::async, [&] { owner_a_->ScheduleRemove(schedule_); });
  const bool returned = removal.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  ASSERT_TRUE(a_.StandIn().waitForRequests(before + 1));
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (const sim::Reply& reply : withheld) reply.error({"TechnicalError"}, "late");
  }
  removal.get();
  // The handler refers to this test's locals.
  a_.StandIn().handle("Schedule.Destroy", [](const sim::Request&, sim::Reply& reply) { reply.done(); });

  EXPECT_TRUE(returned) << "the removal waited for its reply";
  EXPECT_EQ(a_.Arguments("Schedule.Destroy"), Strings{"LIST[INT64[10]]"});
  EXPECT_FALSE(CountedInstance::IsAlive(schedule_, id));
}

}  // namespace
}  // namespace API
