#ifndef TRELLIMOND_API_LAYERS_DHCPV4_SESSION_INFO_H_
#define TRELLIMOND_API_LAYERS_DHCPV4_SESSION_INFO_H_

// What the DHCP client of a port has done and received: the remote handle
// of a session-information object on the server ("DHCPv4.SessionInfo.
// CreateSessionInfo" on the client). Its message counters and last-message
// times come from one statistics command and are kept, with the server's
// time stamp, until the next refresh (at construction and through Refresh);
// a malformed statistics reply keeps the previous snapshot. The lease fields
// are asked from the server at every call.
//
// Finalising it sends nothing: the remote object is not told.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class DHCPv4Protocol;
class DHCPv4SessionInfo;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::DHCPv4SessionInfo, "class API::DHCPv4SessionInfo")

namespace API {

/// What the DHCP client of a port has done and received: message counters
/// and times of the last refresh, and the lease it holds. Its DHCP client
/// creates it (DHCPv4Protocol.DHCPv4SessionInfoGet) and owns it; scripts
/// borrow it. Refresh (or a Refresh of an owner) fetches the counters
/// again; times are nanoseconds since the epoch.
class DHCPv4SessionInfo : public AbstractObject,
                          public Quorvane::RPC::ClientObject<DHCPv4SessionInfo>,
                          public proxy::Proxiable<DHCPv4SessionInfo> {
  TRELLIMOND_OBJECT_TYPE(DHCPv4SessionInfo)

 public:
  // Creates the remote object with "DHCPv4.SessionInfo.CreateSessionInfo"
  // [client id] under `protocol` (its parent and client giver), then fetches
  // the counters once. Throws what either command throws, and the decoding
  // errors of Refresh; nothing remains then on the client side. Only the
  // DHCP client constructs it.
  explicit DHCPv4SessionInfo(DHCPv4Protocol* protocol);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~DHCPv4SessionInfo() noexcept override;

  /// The number of DHCP messages sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable "The counter Tx is unavailable")
  int64_t TxGet() const;
  /// The number of DHCP messages received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t RxGet() const;
  /// When the last Discover was sent, at the last refresh.
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t DiscoverTimestampLastGet() const;
  /// When the last Offer was received, at the last refresh.
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t OfferTimestampLastGet() const;
  /// When the last Request was sent, at the last refresh.
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t RequestTimestampLastGet() const;
  /// When the last Ack was received, at the last refresh.
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t AckTimestampLastGet() const;
  /// The server's time stamp of the last refresh (not the local clock).
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  int64_t RefreshTimestampGet() const;

  /// The DHCP options received, asked from the server.
  ///
  /// :return: a new map from option number to option value
  /// :rtype: Int64StringMap
  /// :raises RuntimeError: for a malformed reply
  std::map<int64_t, std::string> DHCPOptionGet() const;
  /// The next-server address of the bootstrap (the siaddr field), asked from
  /// the server.
  ///
  /// :return: the address as the server writes it
  /// :rtype: str
  std::string SiAddrGet() const;
  /// The relay-agent address (the giaddr field), asked from the server.
  ///
  /// :return: the address as the server writes it
  /// :rtype: str
  std::string GiAddrGet() const;
  /// The DHCP server's address, from its server identifier option (54),
  /// asked from the server.
  ///
  /// :return: the address as the server writes it
  /// :rtype: str
  std::string DHCPServerAddrGet() const;
  /// The lease time, asked from the server.
  ///
  /// :return: nanoseconds
  /// :rtype: int
  int64_t LeaseTimeGet() const;
  /// The transaction id of the exchange, asked from the server.
  ///
  /// :return: the id, 0 to 4294967295
  /// :rtype: int
  uint32_t TransactionIDGet() const;

 protected:
  // Registers the twelve attributes: the kept counters and time stamp, and
  // the lease fields (asked at every description) but the options. Returns
  // true; sends nothing.
  bool Initialize() override;
  // Releases the kept counters; sends nothing. Returns true.
  bool Finalize() override;
  // Fetches the counters ("DHCPv4.SessionInfo.GetCurrentStats") and
  // replaces the kept ones once the reply is decoded whole; see
  // DHCPSessionCounters::Replace for the errors, after which the previous
  // counters stay.
  void RefreshImpl() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_DHCPV4_SESSION_INFO_H_
