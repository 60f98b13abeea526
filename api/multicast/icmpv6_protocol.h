#ifndef TRELLIMOND_API_MULTICAST_ICMPV6_PROTOCOL_H_
#define TRELLIMOND_API_MULTICAST_ICMPV6_PROTOCOL_H_

// The ICMPv6 echo protocol of a port's IPv6 configuration: the owner of its echo
// sessions. It has no remote object of its own; its sessions use the
// connection of the configuration's port. The configuration creates it on
// first use (IPv6Configuration::ProtocolIcmpGet) and keeps it for its own life.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace Quorvane::RPC {
class Client;
}  // namespace Quorvane::RPC

namespace API {
class ICMPv6Protocol;
class IPv6Configuration;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::ICMPv6Protocol, "class API::ICMPv6Protocol")

namespace API {

/// The ICMPv6 echo protocol of a port's IPv6 configuration, which creates it on
/// first use (IPv6Configuration.ProtocolIcmpGet) and owns it.
class ICMPv6Protocol : public AbstractObject, public proxy::Proxiable<ICMPv6Protocol> {
  TRELLIMOND_OBJECT_TYPE(ICMPv6Protocol)

 public:
  // The protocol of `configuration` (its parent), whose commands go over
  // `client` (the port's connection, borrowed); sends nothing.
  ICMPv6Protocol(IPv6Configuration* configuration, Quorvane::RPC::Client& client);
  ~ICMPv6Protocol() override;

  // The configuration that owns the protocol (borrowed).
  IPv6Configuration* ConfigurationGet() const { return configuration_; }
  // The connection of the configuration's port (borrowed).
  Quorvane::RPC::Client& ClientGet() const { return *client_; }

 protected:
  // Return true; sends nothing.
  bool Initialize() override;
  bool Finalize() override;

 private:
  IPv6Configuration* configuration_;
  Quorvane::RPC::Client* client_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ICMPV6_PROTOCOL_H_
