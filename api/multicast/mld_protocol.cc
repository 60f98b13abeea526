/*
 * Implements the MLD protocol object. The constructor obtains the remote id from "MLD.Create".
 * Sessions are created on the server before their local objects join one list, the protocol
 * information is made only on demand, and Finalize releases the children before destroying the
 * protocol itself.
 */
#include "api/multicast/mld_protocol.h"

#include <stdexcept>
#include <vector>

#include "api/base/child_object.h"
#include "api/commands/mld.h"
#include "api/layers/ipv6_configuration.h"
#include "api/multicast/create_remote_object_with.h"
#include "api/multicast/mld_protocol_info.h"
#include "api/multicast/mldv1_multicast_listener_session.h"
#include "api/multicast/mldv2_multicast_listener_session.h"
#include "api/multicast/multicast_address_text.h"
#include "api/server/create_remote_object.h"

namespace API {

namespace Command = Quorvane::Communication::MLD;

// Released from the last field to the first: the information after the
// sessions, as the finalise step does it.
struct MLDProtocol::Impl {
  ChildObject<MLDProtocolInfo> info;
  std::vector<ChildObject<MLDMulticastListenerSession>> sessions;
};

// The remote id is fetched while the base initialisers run, so a failing "MLD.Create" throws
// before impl_ is ever allocated.
MLDProtocol::MLDProtocol(IPv6Configuration* configuration)
    : AbstractObject(configuration, "MLDProtocol"),
      ClientObject(*configuration, CreateRemoteObject<Command::Create>(*configuration)),
      impl_(new Impl()) {}

MLDProtocol::~MLDProtocol() noexcept = default;

template <class Session>
Session* MLDProtocol::SessionAdd(const std::string& address, int32_t version) {
  // Parsing comes first, so an unparsable address throws before any command is sent.
  const Quorvane::IPv6Address group = MulticastAddressText::ParseIPv6(address);
  // The arguments, in order, are this protocol's id, the version (1 or 2 from the wrappers) and
  // the group in the text form toString gives.
  Quorvane::RPC::RemoteId id = CreateRemoteObjectWith<Command::CreateSession>(
      getClient(), Quorvane::RPC::makeArguments(getRemoteId(), version, group.toString()));
  // Both versions share one list, so sessions stay in creation order whatever their version.
  return CreateChild<Session>(impl_->sessions, this, std::move(id), group);
}

MLDv1MulticastListenerSession* MLDProtocol::SessionV1Add(const std::string& address) {
  return SessionAdd<MLDv1MulticastListenerSession>(address, 1);
}

MLDv2MulticastListenerSession* MLDProtocol::SessionV2Add(const std::string& address) {
  return SessionAdd<MLDv2MulticastListenerSession>(address, 2);
}

// Each overload accepts only a session type this protocol creates, then removes it through the
// common base pointer.
void MLDProtocol::SessionDestroy(MLDv1MulticastListenerSession& session) { SessionRemove(&session); }

void MLDProtocol::SessionDestroy(MLDv2MulticastListenerSession& session) { SessionRemove(&session); }

void MLDProtocol::SessionRemove(const MLDMulticastListenerSession* session) { RemoveChild(impl_->sessions, session); }

MLDProtocolInfo* MLDProtocol::ProtocolInfoGet() {
  // Created only while empty: two calls in a row yield one object and one
  // "MLD.ProtocolInfo.Create", and both return the same pointer.
  if (impl_->info.empty()) CreateChild<MLDProtocolInfo>(impl_->info, this);
  return impl_->info.get();
}

void MLDProtocol::ProtocolInfoDestroy(MLDProtocolInfo& info) {
  // The check is by address, so the information of another protocol is rejected and this
  // protocol's own is kept.
  if (impl_->info.get() != &info) throw std::runtime_error("MLDProtocol: MLDProtocolInfo not registered.");
  impl_->info.reset();
}

bool MLDProtocol::Initialize() { return true; }

bool MLDProtocol::Finalize() {
  ReleaseChildren(impl_->sessions);
  impl_->info.reset();
  // The arguments carry only this protocol's id; CheckReply lets a refused reply throw out of
  // Finalize instead of returning true.
  Quorvane::RPC::perform<Command::Destroy>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                                           &Quorvane::RPC::AbstractClientObject::CheckReply);
  return true;
}

}  // namespace API
