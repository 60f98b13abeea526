/*
 * Owns the ICMPv6 echo sessions of an IPv6 configuration in a private list of holders. Each add
 * appends one, and SessionDestroy and Finalize remove them; the destructor releases any that are
 * left. The protocol has no remote object of its own: sessions get it as their parent and reach
 * the server through the client it holds.
 */
#include "api/multicast/icmpv6_protocol.h"

#include "api/base/child_object.h"
#include "api/layers/ipv6_configuration.h"
#include "api/multicast/icmpv6_echo_session.h"
#include "api/multicast/icmp_identifier_source.h"

namespace API {

struct ICMPv6Protocol::Impl {
  std::vector<ChildObject<ICMPv6EchoSession>> sessions;
};

ICMPv6Protocol::ICMPv6Protocol(IPv6Configuration* configuration, Quorvane::RPC::Client& client)
    : AbstractObject(configuration, "ICMPv6Protocol"), configuration_(configuration), client_(&client),
      impl_(new Impl()) {}

ICMPv6Protocol::~ICMPv6Protocol() { ReleaseChildren(impl_->sessions); }

ICMPv6EchoSession* ICMPv6Protocol::SessionAdd(int32_t identifier) {
  return CreateChild<ICMPv6EchoSession>(impl_->sessions, this, identifier);
}

// The identifier is taken before the session is created, so a failed creation still uses it up.
ICMPv6EchoSession* ICMPv6Protocol::SessionAdd() { return SessionAdd(ICMPIdentifierSource::ICMPv6().Take()); }

std::vector<ICMPv6EchoSession*> ICMPv6Protocol::SessionGet() const {
  std::vector<ICMPv6EchoSession*> sessions;
  sessions.reserve(impl_->sessions.size());
  // Copies only the pointers, so the list is empty when no session was added.
  for (const ChildObject<ICMPv6EchoSession>& holder : impl_->sessions) sessions.push_back(holder.get());
  return sessions;
}

void ICMPv6Protocol::SessionDestroy(ICMPv6EchoSession& session) { RemoveChild(impl_->sessions, &session); }

TrellimondPort* ICMPv6Protocol::PortGet() const { return configuration_->PortGet(); }

bool ICMPv6Protocol::Initialize() { return true; }

bool ICMPv6Protocol::Finalize() {
  ReleaseChildren(impl_->sessions);
  return true;
}

}  // namespace API
