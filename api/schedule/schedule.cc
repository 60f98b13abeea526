/*
 * Implements a schedule's client side. Each operation first checks that the schedule is still
 * attached, then sends one command carrying its RemoteId and awaits the reply; the destroy is the
 * exception and is sent without waiting. Owner and server are cached at construction and Detach
 * clears them. The two flags make sure the remote destroy is sent once, whether Detach or Finalize
 * comes first.
 */
#include "api/schedule/schedule.h"

#include <utility>

#include "api/base/private_exceptions.h"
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

TrellimondServer* Schedule::ServerGet() const {
  RequireAttached();
  return server_;
}

SchedulableObject* Schedule::GetSchedulableObject() const {
  RequireAttached();
  return owner_;
}

int64_t Schedule::InitialTimeToWaitGet() const {
  RequireAttached();
  return initial_time_to_wait_;
}

void Schedule::InitialTimeToWaitSet(int64_t nanoseconds) {
  RequireAttached();
  perform<Command::SetInitialTimeToWait>(getClient(),
                                         AbstractClientObject::MakeArguments<int64_t>(getRemoteId(), nanoseconds),
                                         &AbstractClientObject::CheckReply);
  // The value is stored only after perform returns, so a refused value leaves the previous one: 0
  // stays 0 after a refused 5000.
  initial_time_to_wait_ = nanoseconds;
}

void Schedule::Prepare() {
  RequireAttached();
  perform<Command::Prepare>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                            &AbstractClientObject::CheckReply);
}

void Schedule::Start() {
  RequireAttached();
  perform<Command::Start>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                          &AbstractClientObject::CheckReply);
}

void Schedule::Stop() {
  RequireAttached();
  perform<Command::Stop>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                         &AbstractClientObject::CheckReply);
}

bool Schedule::Initialize() {
  AttributeRegister("InitialTimeToWait", [this] { return Duration(initial_time_to_wait_); });
  return true;
}

bool Schedule::Finalize() {
  // After Detach the flag is already set, so the destroy is not sent a second time.
  if (!remote_destroyed_) DestroyRemote();
  remote_destroyed_ = true;
  return true;
}

void Schedule::Detach() {
  if (detached_) return;
  // Cut off first: should the removal throw, the schedule still holds
  // nothing of its owner.
  detached_ = true;
  MetaParentForget();
  owner_ = nullptr;
  server_ = nullptr;
  if (!remote_destroyed_) {
    // The flag is set before sending, so a destroy that throws is not retried by a later Finalize.
    remote_destroyed_ = true;
    DestroyRemote();
  }
}

TrellimondServer* Schedule::ScheduleGroupServerGet() {
  RequireAttached();
  return server_;
}

void Schedule::RequireAttached() const {
  if (detached_) {
    throw PrivateExceptions::SessionUnavailable(MetaNameGet() + ": the object it was made for no longer exists");
  }
}

void Schedule::DestroyRemote() { Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId()); }

}  // namespace API
