#ifndef TRELLIMOND_API_LAYERS_DHCPV6_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_DHCPV6_PROTOCOL_H_

// The DHCPv6 client of a port's IPv6 configuration: the remote handle of a
// client that runs on the server ("DHCPv6.Create" on the port). It keeps no
// setting: every getter asks the server and every setter only sends, and
// until a setter is called the server's values are in force. Its
// client-side state is the exchange last started in the background (a new
// one replaces an uncollected one, whose outcome is then never reported)
// until a blocking one collects it, and its session information, created on
// first use.
//
// Besides the policy and the release settings, each of the five message
// exchanges (Solicit, Request, Confirm, Renew, Inform) has four
// retransmission settings (dhcpv6_stage_settings.h): the initial and the
// maximum timeout and the maximum duration in nanoseconds, and the maximum
// number of retransmissions; <Stage><Setting>Set sends
// "DHCPv6.Set<Stage><Setting>" [id, value] and <Stage><Setting>Get sends
// "DHCPv6.Get<Stage><Setting>" [id] and returns the server's value.
//
// Finalising it sends nothing: the remote client is not told.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>

#include "api/base/abstract_object.h"
#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/dhcpv6_stage_settings.h"
#include "rpc/client_object.h"
#include "rpc/remote_id.h"

namespace API {
class DHCPv6Protocol;
class DHCPv6SessionInfo;
class IPv6Configuration;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::DHCPv6Protocol, "class API::DHCPv6Protocol")

namespace API {

/// The DHCPv6 client of a port's IPv6 configuration, which creates it on
/// first use (IPv6Configuration.ProtocolDhcpGet) and owns it; scripts
/// borrow it. Every setting is asked from the server; times are in
/// nanoseconds.
class DHCPv6Protocol : public AbstractObject,
                       public Quorvane::RPC::ClientObject<DHCPv6Protocol>,
                       public proxy::Proxiable<DHCPv6Protocol> {
  TRELLIMOND_OBJECT_TYPE(DHCPv6Protocol)

 public:
  // The handle of the remote client `id` (the reply of "DHCPv6.Create")
  // under `configuration` (its parent and client giver); sends nothing.
  // Only the configuration constructs it.
  DHCPv6Protocol(IPv6Configuration* configuration, Quorvane::RPC::RemoteId id);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~DHCPv6Protocol() noexcept override;

  /// Obtains addresses by DHCPv6 and waits until the exchange has ended.
  /// The exchange of the last PerformAsync, when nobody has collected it
  /// yet, is collected instead of starting another. Waits as long as the
  /// server takes; a lost connection ends the wait.
  ///
  /// :raises InitializationError: when no answer came (DHCPFailed)
  /// :raises TrellimondServerUnreachable: when the connection is lost
  void Perform();
  /// Starts the exchange of Perform and returns at once; the next Perform
  /// waits for it and raises its errors. Each call starts a new exchange:
  /// an earlier one that nobody collected is then never reported.
  void PerformAsync();
  /// Releases the addresses obtained.
  void Release();

  /// Sets whether the port releases its addresses when it is destroyed.
  ///
  /// :param enable: True to release the addresses
  void ReleaseEnable(bool enable);
  /// Whether the port releases its addresses when it is destroyed.
  ///
  /// :return: the setting, asked from the server
  /// :rtype: bool
  bool ReleaseIsEnabled() const;

  /// Sets the retransmission policy.
  ///
  /// :param policy: RetransmissionPolicy_RfcSuggested (1) or
  ///     RetransmissionPolicy_FixedTiming (2)
  /// :raises ConfigError: for RetransmissionPolicy_Unknown and for a number
  ///     that is no policy (InvalidArgumentException); nothing is sent
  void RetransmissionPolicySet(RetransmissionPolicy policy);
  /// The retransmission policy, asked from the server.
  ///
  /// :return: a RetransmissionPolicy value; RetransmissionPolicy_Unknown (0)
  ///     for a code the library does not know
  /// :rtype: int
  RetransmissionPolicy RetransmissionPolicyGet() const;

  // The twenty stage settings (see above): the value is sent unchecked, and
  // the getter asks the server at every call.
#define TRELLIMOND_DHCPV6_DECLARE_SETTING(Stage, Setting, Type) \
  void Stage##Setting##Set(Type value);                         \
  Type Stage##Setting##Get() const;
  TRELLIMOND_DHCPV6_STAGE_SETTINGS(TRELLIMOND_DHCPV6_DECLARE_SETTING)
#undef TRELLIMOND_DHCPV6_DECLARE_SETTING

  /// The session information of the exchange: its counters. Created on the
  /// first call (two commands), the same object afterwards; its counters
  /// change only when it is refreshed.
  ///
  /// :return: the session information, owned by this client (borrowed)
  /// :rtype: DHCPv6SessionInfo
  /// :raises TrellimondAPIException: what the creation raises; the next
  ///     call tries again
  DHCPv6SessionInfo* DHCPv6SessionInfoGet();

 protected:
  // Registers the policy and the twenty stage settings as attributes (asked
  // at every description). Returns true; sends nothing.
  bool Initialize() override;
  // Releases the session information and an uncollected exchange (its
  // reply is dropped); sends nothing. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_DHCPV6_PROTOCOL_H_
