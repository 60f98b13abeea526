/*
 * Creates the remote IGMP protocol during construction. Member sessions of versions 1 to 3 are
 * added through one template and removed through one untyped helper. The sessions share a single
 * list, with the optional protocol information kept beside it. Finalize empties both before it
 * sends the protocol's own destroy, so no child's command targets a protocol the server has
 * already dropped.
 */
#include "api/multicast/igmp_protocol.h"

#include <stdexcept>
#include <vector>

#include "api/base/child_object.h"
#include "api/commands/igmp.h"
#include "api/layers/ipv4_configuration.h"
#include "api/multicast/create_remote_object_with.h"
#include "api/multicast/igmp_protocol_info.h"
#include "api/multicast/igmpv1_member_session.h"
#include "api/multicast/igmpv2_member_session.h"
#include "api/multicast/igmpv3_member_session.h"
#include "api/multicast/multicast_address_text.h"
#include "api/server/create_remote_object.h"

namespace API {

namespace Command = Quorvane::Communication::IGMP;

// Released from the last field to the first: the information after the
// sessions, as the finalise step does it.
struct IGMPProtocol::Impl {
  ChildObject<IGMPProtocolInfo> info;
  std::vector<ChildObject<IGMPMemberSession>> sessions;
};

// The remote protocol is created in the initializer list before impl_ is allocated, so a failed
// creation leaves nothing here to release.
IGMPProtocol::IGMPProtocol(IPv4Configuration* configuration)
    : AbstractObject(configuration, "IGMPProtocol"),
      ClientObject(*configuration, CreateRemoteObject<Command::Create>(*configuration)),
      impl_(new Impl()) {}

IGMPProtocol::~IGMPProtocol() noexcept = default;

template <class Session>
Session* IGMPProtocol::SessionAdd(const std::string& address, int32_t version) {
  // The server gets the parsed group rewritten by toString, not the caller's text, and the session
  // keeps the same parsed value.
  const Quorvane::IPv4Address group = MulticastAddressText::ParseIPv4(address);
  Quorvane::RPC::RemoteId id = CreateRemoteObjectWith<Command::CreateSession>(
      getClient(), Quorvane::RPC::makeArguments(getRemoteId(), version, group.toString()));
  return CreateChild<Session>(impl_->sessions, this, std::move(id), group);
}

IGMPv1MemberSession* IGMPProtocol::SessionV1Add(const std::string& address) {
  return SessionAdd<IGMPv1MemberSession>(address, 1);
}

IGMPv2MemberSession* IGMPProtocol::SessionV2Add(const std::string& address) {
  return SessionAdd<IGMPv2MemberSession>(address, 2);
}

IGMPv3MemberSession* IGMPProtocol::SessionV3Add(const std::string& address) {
  return SessionAdd<IGMPv3MemberSession>(address, 3);
}

void IGMPProtocol::SessionDestroy(IGMPv1MemberSession& session) { SessionRemove(&session); }

void IGMPProtocol::SessionDestroy(IGMPv2MemberSession& session) { SessionRemove(&session); }

void IGMPProtocol::SessionDestroy(IGMPv3MemberSession& session) { SessionRemove(&session); }

// All three overloads end here with the base type; RemoveChild looks the pointer up in the one
// shared list.
void IGMPProtocol::SessionRemove(const IGMPMemberSession* session) { RemoveChild(impl_->sessions, session); }

IGMPProtocolInfo* IGMPProtocol::ProtocolInfoGet() {
  if (impl_->info.empty()) CreateChild<IGMPProtocolInfo>(impl_->info, this);
  return impl_->info.get();
}

void IGMPProtocol::ProtocolInfoDestroy(IGMPProtocolInfo& info) {
  // The check comes before the reset, so the information of another protocol leaves this one in
  // place.
  if (impl_->info.get() != &info) throw std::runtime_error("IGMPProtocol: IGMPProtocolInfo not registered.");
  impl_->info.reset();
}

bool IGMPProtocol::Initialize() { return true; }

bool IGMPProtocol::Finalize() {
  ReleaseChildren(impl_->sessions);
  impl_->info.reset();
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
