#include "api/schedule/schedule.h"

#include <utility>

#include "api/base/units.h"
#include "api/commands/schedule.h"
#include "api/schedule/schedulable_object.h"

namespace API {

namespace Command = Quorvane::Communication::Schedule;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::perform;

Schedule::Schedule(SchedulableObject* owner, std::string name)
    : AbstractObject(owner, std::move(name)), owner_(owner), server_(owner->ServerGet()) {}

Schedule::~Schedule() noexcept = default;

TrellimondServer* Schedule::ServerGet() const { return server_; }

SchedulableObject* Schedule::GetSchedulableObject() const { return owner_; }

int64_t Schedule::InitialTimeToWaitGet() const { return initial_time_to_wait_; }

void Schedule::InitialTimeToWaitSet(int64_t nanoseconds) {
  perform<Command::SetInitialTimeToWait>(getClient(),
                                         AbstractClientObject::MakeArguments<int64_t>(getRemoteId(), nanoseconds),
                                         &AbstractClientObject::CheckReply);
  initial_time_to_wait_ = nanoseconds;
}

void Schedule::Prepare() {
  perform<Command::Prepare>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                            &AbstractClientObject::CheckReply);
}

void Schedule::Start() {
  perform<Command::Start>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                          &AbstractClientObject::CheckReply);
}

void Schedule::Stop() {
  perform<Command::Stop>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                         &AbstractClientObject::CheckReply);
}

bool Schedule::Initialize() {
  AttributeRegister("InitialTimeToWait", [this] { return Duration(initial_time_to_wait_); });
  return true;
}

bool Schedule::Finalize() {
  DestroyRemote();
  return true;
}

TrellimondServer* Schedule::ScheduleGroupServerGet() { return server_; }

void Schedule::DestroyRemote() { Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId()); }

}  // namespace API
