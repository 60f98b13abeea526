#ifndef TRELLIMOND_API_LAYERS_DHCPV4_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_DHCPV4_PROTOCOL_H_

// The DHCP client of a port's IPv4 configuration: the remote handle of a
// client that runs on the server ("DHCPv4.Create" on the port). It keeps no
// setting: every getter asks the server and every setter only sends, and
// until a setter is called the server's values are in force. Its
// client-side state is an exchange started in the background until a
// blocking one collects it, and its session information, created on first
// use.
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
#include "rpc/client_object.h"
#include "rpc/remote_id.h"

namespace API {
class DHCPv4Protocol;
class DHCPv4SessionInfo;
class IPv4Configuration;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::DHCPv4Protocol, "class API::DHCPv4Protocol")

namespace API {

/// The DHCP client of a port's IPv4 configuration, which creates it on
/// first use (IPv4Configuration.ProtocolDhcpGet) and owns it; scripts
/// borrow it. Every setting is asked from the server; times are in
/// nanoseconds.
class DHCPv4Protocol : public AbstractObject,
                       public Quorvane::RPC::ClientObject<DHCPv4Protocol>,
                       public proxy::Proxiable<DHCPv4Protocol> {
  TRELLIMOND_OBJECT_TYPE(DHCPv4Protocol)

 public:
  // The handle of the remote client `id` (the reply of "DHCPv4.Create")
  // under `configuration` (its parent and client giver); sends nothing.
  // Only the configuration constructs it.
  DHCPv4Protocol(IPv4Configuration* configuration, Quorvane::RPC::RemoteId id);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~DHCPv4Protocol() noexcept override;

  /// Obtains an address by DHCP and waits until the exchange has ended. A
  /// PerformAsync that nobody has collected yet is collected instead of
  /// starting another exchange. Waits as long as the server takes; a lost
  /// connection ends the wait.
  ///
  /// :raises InitializationError: when no offer or no acknowledgement came
  ///     (DHCPFailed)
  /// :raises TrellimondServerUnreachable: when the connection is lost
  void Perform();
  /// Starts the exchange of Perform and returns at once; the next Perform
  /// waits for it and raises its errors. While one is uncollected, calling
  /// this again sends nothing.
  void PerformAsync();
  /// Releases the address obtained.
  void Release();

  /// Sets the broadcast flag of the DHCP messages.
  ///
  /// :param enable: True to ask the server to broadcast its answers
  /// :raises UnsupportedFeature: on a server without the command (older
  ///     versions); nothing is sent
  void BroadcastFlagEnable(bool enable);
  /// Whether the DHCP messages carry the broadcast flag. A server without
  /// the command always uses it.
  ///
  /// :return: the flag, asked from the server; True without the command
  /// :rtype: bool
  bool BroadcastFlagIsEnabled() const;
  /// Sets whether the port releases its address when it is destroyed.
  ///
  /// :param enable: True to release the address
  void ReleaseEnable(bool enable);
  /// Whether the port releases its address when it is destroyed.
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

  /// Sets the initial timeout of the Discover stage. Not checked; the server
  /// judges it.
  ///
  /// :param timeout: nanoseconds
  void DiscoverInitialTimeoutSet(int64_t timeout);
  /// The initial timeout of the Discover stage, asked from the server.
  ///
  /// :return: nanoseconds
  /// :rtype: int
  int64_t DiscoverInitialTimeoutGet() const;
  /// Sets the maximum number of Discover retries. Not checked.
  ///
  /// :param retries: the number of retries
  void DiscoverMaxRetriesSet(int32_t retries);
  /// The maximum number of Discover retries, asked from the server.
  ///
  /// :return: the number of retries
  /// :rtype: int
  int32_t DiscoverMaxRetriesGet() const;
  /// Sets the initial timeout of the Request stage. Not checked.
  ///
  /// :param timeout: nanoseconds
  void RequestInitialTimeoutSet(int64_t timeout);
  /// The initial timeout of the Request stage, asked from the server.
  ///
  /// :return: nanoseconds
  /// :rtype: int
  int64_t RequestInitialTimeoutGet() const;
  /// Sets the maximum number of Request retries. Not checked.
  ///
  /// :param retries: the number of retries
  void RequestMaxRetriesSet(int32_t retries);
  /// The maximum number of Request retries, asked from the server.
  ///
  /// :return: the number of retries
  /// :rtype: int
  int32_t RequestMaxRetriesGet() const;

  /// The session information of the exchange: counters and lease data.
  /// Created on the first call (two commands), the same object afterwards;
  /// its counters change only when it is refreshed.
  ///
  /// :return: the session information, owned by this client (borrowed)
  /// :rtype: DHCPv4SessionInfo
  /// :raises TrellimondAPIException: what the creation raises; the next
  ///     call tries again
  DHCPv4SessionInfo* DHCPv4SessionInfoGet();

 protected:
  // Registers the seven settings as attributes (asked at every
  // description). Returns true; sends nothing.
  bool Initialize() override;
  // Releases the session information and an uncollected exchange (its
  // reply is dropped); sends nothing. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_DHCPV4_PROTOCOL_H_
