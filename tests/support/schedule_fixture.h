#ifndef TRELLIMOND_TESTS_SUPPORT_SCHEDULE_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_SCHEDULE_FIXTURE_H_

// Schedules for tests: a test-only schedule owner whose factory creates its
// schedules on the server with "Sample.Owner.CreateSchedule" (as an HTTP
// client creates its page requests), and a stand-in server together with
// the TrellimondServer object that talks to it, and a fixture of two such
// servers.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/meta_data.h"
#include "api/base/type_name.h"
#include "api/schedule/schedulable_object.h"
#include "api/schedule/schedule_group.h"
#include "api/schedule/schedule_helper.h"
#include "api/schedule/schedule_type.h"
#include "api/server/trellimond_server.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/command_name.h"
#include "rpc/remote_id.h"
#include "sim/stand_in_server.h"
#include "tests/support/sample_object.h"

QUORVANE_COMMAND(Sample::Owner, CreateSchedule)

namespace API {
class SampleSchedule;
class UnsupportedSchedule;
class SampleScheduleOwner;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::SampleSchedule, "class API::SampleSchedule")
TRELLIMOND_TYPE_NAME(API::UnsupportedSchedule, "class API::UnsupportedSchedule")
TRELLIMOND_TYPE_NAME(API::SampleScheduleOwner, "class API::SampleScheduleOwner")

namespace API {

class SampleSchedule : public ScheduleHelper<SampleSchedule> {
  TRELLIMOND_OBJECT_TYPE(SampleSchedule)

 public:
  SampleSchedule(SchedulableObject* owner, Quorvane::RPC::RemoteId id)
      : ScheduleHelper(owner, std::move(id), "SampleSchedule") {}
};

// A schedule class that the sample owner does not support.
class UnsupportedSchedule : public ScheduleHelper<UnsupportedSchedule> {
  TRELLIMOND_OBJECT_TYPE(UnsupportedSchedule)

 public:
  UnsupportedSchedule(SchedulableObject* owner, Quorvane::RPC::RemoteId id)
      : ScheduleHelper(owner, std::move(id), "UnsupportedSchedule") {}
};

// An owner with the RemoteId it is given (nothing is created for it) that
// creates SampleSchedules: "Sample.Owner.CreateSchedule" [owner id] -> the
// schedule's id. Other classes throw std::runtime_error "Invalid schedule
// type".
class SampleScheduleOwner : public SchedulableObject, public Quorvane::RPC::ClientObject<SampleScheduleOwner> {
  TRELLIMOND_OBJECT_TYPE(SampleScheduleOwner)

 public:
  SampleScheduleOwner(MetaData* parent, Quorvane::RPC::Client& client, Quorvane::RPC::RemoteId id)
      : SchedulableObject(parent, "SampleScheduleOwner"), ClientObject(client, std::move(id)) {}

  template <class T = SampleSchedule>
  T* Add() {
    return ScheduleAdd<T>();
  }

  // The classes the factory was asked for, by name.
  const std::vector<std::string>& RequestedTypes() const { return requested_; }

 protected:
  Schedule* ScheduleCreate(const ScheduleType& type) override {
    requested_.emplace_back(type.NameGet());
    if (!type.Is<SampleSchedule>()) throw std::runtime_error("Invalid schedule type");
    Quorvane::RPC::RemoteId id = Quorvane::RPC::perform<Quorvane::Communication::Sample::Owner::CreateSchedule>(
        getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()), &CheckReplyRemoteId);
    return new SampleSchedule(this, std::move(id));
  }

 private:
  std::vector<std::string> requested_;
};

}  // namespace API

namespace testing_support {

constexpr char kLoopback[] = "127.0.0.1";

// One stand-in server and the TrellimondServer that talks to it, under
// `root`; initialising the server installs its remote error table on the
// connection.
// Every schedule and schedule-group command succeeds unless a test handles
// it otherwise; the sample owners' schedules get the ids `first_id`,
// `first_id` + 1, ... in order of creation.
class ServerUnderTest {
 public:
  static constexpr const char* kAnsweredCommands[] = {
      "Schedule.SetInitialTimeToWait", "Schedule.Prepare",      "Schedule.Start",     "Schedule.Stop",
      "Schedule.Destroy",              "ScheduleGroup.Prepare", "ScheduleGroup.Start", "ScheduleGroup.Stop",
  };

  ServerUnderTest(API::MetaData* root, int64_t first_id) : next_id_(first_id) {
    for (const char* command : kAnsweredCommands) {
      stand_in_.handle(command, [](const sim::Request&, sim::Reply& reply) { reply.done(); });
    }
    stand_in_.handle("Sample.Owner.CreateSchedule", [this](const sim::Request&, sim::Reply& reply) {
      reply.value(Quorvane::RPC::makeInt64Attribute({next_id_++}));
    });
    // The server's discovery on initialisation: a server without interfaces.
    stand_in_.answer("Server.GetInterfaces", Quorvane::RPC::makeListAttribute({}));
    auto client = std::make_unique<Quorvane::RPC::Client>(kLoopback, stand_in_.port(), 5);
    server_.reset(new API::TrellimondServer(root, kLoopback, std::move(client)));
  }

  sim::StandInServer& StandIn() { return stand_in_; }
  API::TrellimondServer* Server() const { return server_.get(); }
  Quorvane::RPC::Client& Connection() const { return server_.get()->getClient(); }

  // The argument texts of the requests for `command`, in order of arrival.
  std::vector<std::string> Arguments(const std::string& command) const {
    std::vector<std::string> texts;
    for (const sim::Request& request : stand_in_.requestsFor(command)) texts.push_back(request.argumentsText);
    return texts;
  }

  // Makes `command` fail with a remote InvalidConfig error.
  void Fail(const std::string& command, const std::string& message = "refused") {
    stand_in_.handle(command, [message](const sim::Request&, sim::Reply& reply) {
      reply.error({"DomainError", "ConfigError", "InvalidConfig"}, message);
    });
  }

 private:
  sim::StandInServer stand_in_;
  std::atomic<int64_t> next_id_;
  API::ChildObject<API::TrellimondServer> server_;
};

// Two servers, A and B, under one root, with a sample owner on each (ids 7
// and 8) whose schedules get the ids 10, 11, ... on A and 20, 21, ... on B,
// and the schedule groups a test makes. Owners go before groups, as at the
// end of a run, when the root releases the groups after the servers.
class ScheduleFixture : public testing::Test {
 protected:
  ScheduleFixture() {
    owner_a_ = API::CreateChild<API::SampleScheduleOwner>(owners_, a_.Server(), a_.Connection(),
                                                          Quorvane::RPC::RemoteId(7));
    owner_b_ = API::CreateChild<API::SampleScheduleOwner>(owners_, b_.Server(), b_.Connection(),
                                                          Quorvane::RPC::RemoteId(8));
  }
  // noexcept: the members' destructors may throw, the fixture's must not.
  ~ScheduleFixture() noexcept override {}

  API::ScheduleGroup* NewGroup() { return API::CreateChild<API::ScheduleGroup>(groups_, &root_); }
  API::SampleSchedule* OnA() { return owner_a_->Add(); }
  API::SampleSchedule* OnB() { return owner_b_->Add(); }

  API::Sample root_{nullptr, "Root"};
  ServerUnderTest a_{&root_, 10};
  ServerUnderTest b_{&root_, 20};
  std::vector<API::ChildObject<API::ScheduleGroup>> groups_;
  std::vector<API::ChildObject<API::SampleScheduleOwner>> owners_;
  API::SampleScheduleOwner* owner_a_ = nullptr;
  API::SampleScheduleOwner* owner_b_ = nullptr;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_SCHEDULE_FIXTURE_H_
