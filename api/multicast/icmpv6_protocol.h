#ifndef TRELLIMOND_API_MULTICAST_ICMPV6_PROTOCOL_H_
#define TRELLIMOND_API_MULTICAST_ICMPV6_PROTOCOL_H_

// The ICMPv6 echo protocol of a port's IPv6 configuration: the owner of its echo
// sessions, in creation order. It has no remote object of its own; its
// sessions use the connection of the configuration's port. The configuration
// creates it on first use (IPv6Configuration::ProtocolIcmpGet) and keeps it
// for its own life; finalising it releases the sessions in order.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace Quorvane::RPC {
class Client;
}  // namespace Quorvane::RPC

namespace API {
class ICMPv6EchoSession;
class ICMPv6Protocol;
class IPv6Configuration;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::ICMPv6Protocol, "class API::ICMPv6Protocol")

namespace API {

/// The ICMPv6 echo protocol of a port's IPv6 configuration, which creates it on
/// first use (IPv6Configuration.ProtocolIcmpGet) and owns it: it adds the
/// port's echo sessions and owns them. It has no remote object of its own.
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

  /// Adds an echo session: it is created on the server
  /// ("ICMPv6.CreateSession") and sent its initial settings (data size 56,
  /// loop count 9223372036854775807, loop interval 1 s, hop limit 128).
  /// Without an identifier the session takes the next automatic one: the
  /// ICMPv6 protocols of the process share one counter (not the one of the
  /// ICMP protocols), which starts at a random
  /// value and counts up from 0 to 65535 and around, and moves on even when
  /// the creation fails. An identifier given is sent as it is, unchecked.
  ///
  /// :param identifier: the ICMP identifier of the session
  /// :return: the new session, owned by the protocol (borrowed)
  /// :rtype: ICMPv6EchoSession
  /// :raises TrellimondAPIException: the server's refusal, as its class; a
  ///     session half made is destroyed on the server again
  ICMPv6EchoSession* SessionAdd(int32_t identifier);
  ICMPv6EchoSession* SessionAdd();
  /// The sessions that this protocol added, in creation order (sessions
  /// that others made on the server are not listed). Sends nothing.
  ///
  /// :return: a new list that the caller owns; the sessions are borrowed
  /// :rtype: ICMPv6EchoSessionList
  std::vector<ICMPv6EchoSession*> SessionGet() const;
  /// Removes a session: it is destroyed on the server
  /// ("ICMPv6.DestroySession"; an error of it is logged, not raised) and deleted, and
  /// its handles raise ReferenceError from then on. A session of another
  /// protocol changes nothing.
  ///
  /// :param session: the session to remove
  void SessionDestroy(ICMPv6EchoSession& session);
  /// The port whose IPv4 configuration owns the protocol. Sends nothing.
  ///
  /// :return: the port (borrowed)
  /// :rtype: TrellimondPort
  TrellimondPort* PortGet() const;

 protected:
  // Return true; sends nothing.
  bool Initialize() override;
  // Releases the sessions in creation order (each sends its destroy
  // command). Returns true.
  bool Finalize() override;

 private:
  struct Impl;

  IPv6Configuration* configuration_;
  Quorvane::RPC::Client* client_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ICMPV6_PROTOCOL_H_
