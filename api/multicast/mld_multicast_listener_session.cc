/*
 * Implements the MLD listener session base. Script-made schedules call ScheduleTrack when
 * constructed and ScheduleUntrack when destroyed; Finalize, and then the destructor, detach
 * whatever is still tracked, so no schedule keeps a session pointer past the session. Finalize
 * releases the information before destroying the remote session.
 */
#include "api/multicast/mld_multicast_listener_session.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/invalid_enum_exception.h"
#include "api/commands/mld.h"
#include "api/multicast/mld_multicast_listener_session_info.h"
#include "api/multicast/mld_protocol.h"
#include "api/schedule/schedule.h"
#include "rpc/logging.h"

namespace API {

// The session information goes first when the fields are released.
struct MLDMulticastListenerSession::Impl {
  // Only 1 and 2 map to an MLDVersion; VersionGet throws for any other value.
  uint8_t version;
  Quorvane::IPv6Address group;
  std::vector<Schedule*> tracked;  // borrowed: each untracks itself before it goes
  ChildObject<MLDMulticastListenerSessionInfo> info;
};

MLDMulticastListenerSession::MLDMulticastListenerSession(MLDProtocol* protocol, Quorvane::RPC::RemoteId id,
                                                         uint8_t version, const Quorvane::IPv6Address& group)
    : SchedulableObject(protocol, "MLDMulticastListenerSession"),
      ClientObject(*protocol, std::move(id)),
      impl_(new Impl{version, group, {}, {}}) {}

MLDMulticastListenerSession::~MLDMulticastListenerSession() noexcept {
  // After a finalise step that ended early, or without one.
  TrackedSchedulesDetach();
}

std::string MLDMulticastListenerSession::MulticastAddressGet() const { return impl_->group.toString(); }

MLDVersion MLDMulticastListenerSession::VersionGet() const {
  switch (impl_->version) {
    case 1:
      return MLDVersion_MLDv1;
    case 2:
      return MLDVersion_MLDv2;
  }
  // Reached only for a stored byte other than 1 or 2; a stored 3, for example, gives the exception
  // carrying 3.
  throw InvalidEnumException<Quorvane::Communication::MLD::Version>(static_cast<int64_t>(impl_->version));
}

MLDMulticastListenerSessionInfo* MLDMulticastListenerSession::SessionInfoGet() {
  if (impl_->info.empty()) CreateChild<MLDMulticastListenerSessionInfo>(impl_->info, this);
  return impl_->info.get();
}

void MLDMulticastListenerSession::SessionInfoDestroy(MLDMulticastListenerSessionInfo& info) {
  if (impl_->info.get() != &info) {
    throw std::runtime_error("MLDMulticastListenerSession: MLDMulticastListenerSessionInfo not registered.");
  }
  impl_->info.reset();
}

void MLDMulticastListenerSession::ScheduleTrack(Schedule* schedule) { impl_->tracked.push_back(schedule); }

void MLDMulticastListenerSession::ScheduleUntrack(const Schedule* schedule) {
  auto& tracked = impl_->tracked;
  // Erase-remove drops every copy of the pointer, so a duplicate track is fully undone and an
  // absent pointer leaves the vector unchanged.
  tracked.erase(std::remove(tracked.begin(), tracked.end(), schedule), tracked.end());
}

bool MLDMulticastListenerSession::Initialize() {
  AttributeRegister("MulticastAddress", &MLDMulticastListenerSession::MulticastAddressGet);
  AttributeRegister("Version", [this] { return MLDVersionToString(VersionGet()); });
  return SchedulableObject::Initialize();
}

bool MLDMulticastListenerSession::Finalize() {
  impl_->info.reset();
  // If this throws, the steps below are skipped and the destructor's TrackedSchedulesDetach still
  // detaches the tracked schedules.
  SessionCommandSend<Quorvane::Communication::MLD::DestroySession>();
  SchedulableObject::Finalize();
  TrackedSchedulesDetach();
  return true;
}

void MLDMulticastListenerSession::TrackedSchedulesDetach() noexcept {
  // The list is moved out before the loop, so any ScheduleUntrack reached during Detach edits the
  // member vector rather than the one being iterated; clear() makes it empty for sure, since a
  // moved-from vector is only valid but unspecified.
  std::vector<Schedule*> tracked = std::move(impl_->tracked);
  impl_->tracked.clear();
  for (Schedule* schedule : tracked) {
    try {
      schedule->Detach();
    } catch (const std::exception& error) {
      // The schedule is detached all the same; only its remote removal failed.
      QUORVANE_LOG(2) << "MLDMulticastListenerSession: removing a schedule failed: " << error.what();
    }
  }
}

}  // namespace API
