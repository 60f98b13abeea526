/*
 * Holds a member session's version, group and lazily made counters, and answers their getters
 * without contacting the server. Only Finalize sends a session command, "IGMP.DestroySession". It
 * releases the counters first, so that their own destroy still finds the session.
 */
#include "api/multicast/igmp_member_session.h"

#include <stdexcept>
#include <utility>

#include "api/base/child_object.h"
#include "api/base/invalid_enum_exception.h"
#include "api/commands/igmp.h"
#include "api/multicast/igmp_member_session_info.h"
#include "api/multicast/igmp_protocol.h"

namespace API {

// The session information goes first when the fields are released.
struct IGMPMemberSession::Impl {
  uint8_t version;
  Quorvane::IPv4Address group;
  ChildObject<IGMPMemberSessionInfo> info;
};

IGMPMemberSession::IGMPMemberSession(IGMPProtocol* protocol, Quorvane::RPC::RemoteId id, uint8_t version,
                                     const Quorvane::IPv4Address& group)
    : SchedulableObject(protocol, "IGMPMemberSession"),
      ClientObject(*protocol, std::move(id)),
      impl_(new Impl{version, group, {}}) {}

IGMPMemberSession::~IGMPMemberSession() noexcept = default;

std::string IGMPMemberSession::MulticastAddressGet() const { return impl_->group.toString(); }

// Maps the stored byte onto the enumeration; any other value, such as 4, falls out of the switch
// and throws with 4 as its number.
IGMPVersion IGMPMemberSession::VersionGet() const {
  switch (impl_->version) {
    case 1:
      return IGMPVersion_IGMPv1;
    case 2:
      return IGMPVersion_IGMPv2;
    case 3:
      return IGMPVersion_IGMPv3;
  }
  throw InvalidEnumException<Quorvane::Communication::IGMP::Version>(static_cast<int64_t>(impl_->version));
}

IGMPMemberSessionInfo* IGMPMemberSession::SessionInfoGet() {
  // Made only on the first call, or after SessionInfoDestroy emptied the holder; later calls
  // return the same object.
  if (impl_->info.empty()) CreateChild<IGMPMemberSessionInfo>(impl_->info, this);
  return impl_->info.get();
}

void IGMPMemberSession::SessionInfoDestroy(IGMPMemberSessionInfo& info) {
  // The pointer comparison comes before the reset, so the information of another session leaves
  // this one untouched.
  if (impl_->info.get() != &info) {
    throw std::runtime_error("IGMPMemberSession: IGMPMemberSessionInfo not registered.");
  }
  impl_->info.reset();
}

bool IGMPMemberSession::Initialize() {
  AttributeRegister("MulticastAddress", &IGMPMemberSession::MulticastAddressGet);
  // Registered as text, so a stored version outside 1 to 3 makes reading this attribute throw.
  AttributeRegister("Version", [this] { return IGMPVersionToString(VersionGet()); });
  return SchedulableObject::Initialize();
}

bool IGMPMemberSession::Finalize() {
  impl_->info.reset();
  SessionCommandSend<Quorvane::Communication::IGMP::DestroySession>();
  return SchedulableObject::Finalize();
}

}  // namespace API
