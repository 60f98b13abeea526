#ifndef TRELLIMOND_API_MULTICAST_ICMP_PROTOCOL_H_
#define TRELLIMOND_API_MULTICAST_ICMP_PROTOCOL_H_

// The ICMP echo protocol of a port's IPv4 configuration: the owner of its echo
// sessions. It has no remote object of its own; its sessions use the
// connection of the configuration's port. The configuration creates it on
// first use (IPv4Configuration::ProtocolIcmpGet) and keeps it for its own life.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace Quorvane::RPC {
class Client;
}  // namespace Quorvane::RPC

namespace API {
class ICMPProtocol;
class IPv4Configuration;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::ICMPProtocol, "class API::ICMPProtocol")

namespace API {

/// The ICMP echo protocol of a port's IPv4 configuration, which creates it on
/// first use (IPv4Configuration.ProtocolIcmpGet) and owns it.
class ICMPProtocol : public AbstractObject, public proxy::Proxiable<ICMPProtocol> {
  TRELLIMOND_OBJECT_TYPE(ICMPProtocol)

 public:
  // The protocol of `configuration` (its parent), whose commands go over
  // `client` (the port's connection, borrowed); sends nothing.
  ICMPProtocol(IPv4Configuration* configuration, Quorvane::RPC::Client& client);
  ~ICMPProtocol() override;

  // The configuration that owns the protocol (borrowed).
  IPv4Configuration* ConfigurationGet() const { return configuration_; }
  // The connection of the configuration's port (borrowed).
  Quorvane::RPC::Client& ClientGet() const { return *client_; }

 protected:
  // Return true; sends nothing.
  bool Initialize() override;
  bool Finalize() override;

 private:
  IPv4Configuration* configuration_;
  Quorvane::RPC::Client* client_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ICMP_PROTOCOL_H_
