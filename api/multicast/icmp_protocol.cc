/*
 * Owns the echo sessions of one port's IPv4 configuration as a list of children. SessionAdd
 * creates one with a given or an automatic identifier, SessionGet lends them out, SessionDestroy
 * removes one, and Finalize or the destructor releases the rest.
 */
#include "api/multicast/icmp_protocol.h"

#include "api/base/child_object.h"
#include "api/layers/ipv4_configuration.h"
#include "api/multicast/icmp_echo_session.h"
#include "api/multicast/icmp_identifier_source.h"

namespace API {

struct ICMPProtocol::Impl {
  std::vector<ChildObject<ICMPEchoSession>> sessions;
};

ICMPProtocol::ICMPProtocol(IPv4Configuration* configuration, Quorvane::RPC::Client& client)
    : AbstractObject(configuration, "ICMPProtocol"), configuration_(configuration), client_(&client),
      impl_(new Impl()) {}

ICMPProtocol::~ICMPProtocol() { ReleaseChildren(impl_->sessions); }

ICMPEchoSession* ICMPProtocol::SessionAdd(int32_t identifier) {
  return CreateChild<ICMPEchoSession>(impl_->sessions, this, identifier);
}

// The automatic identifier comes from the process-wide ICMPv4 counter. A uint16_t such as 65535
// widens to int32_t 65535, so it is never negative.
ICMPEchoSession* ICMPProtocol::SessionAdd() { return SessionAdd(ICMPIdentifierSource::ICMPv4().Take()); }

std::vector<ICMPEchoSession*> ICMPProtocol::SessionGet() const {
  std::vector<ICMPEchoSession*> sessions;
  // Reserving sizes the result once. The pointers it holds stay owned by the protocol.
  sessions.reserve(impl_->sessions.size());
  for (const ChildObject<ICMPEchoSession>& holder : impl_->sessions) sessions.push_back(holder.get());
  return sessions;
}

void ICMPProtocol::SessionDestroy(ICMPEchoSession& session) { RemoveChild(impl_->sessions, &session); }

TrellimondPort* ICMPProtocol::PortGet() const { return configuration_->GetTrellimondPort(); }

TrellimondServer* ICMPProtocol::ServerGet() const { return configuration_->ServerGet(); }

bool ICMPProtocol::Initialize() { return true; }

bool ICMPProtocol::Finalize() {
  ReleaseChildren(impl_->sessions);
  return true;
}

}  // namespace API
