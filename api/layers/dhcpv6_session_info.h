#ifndef TRELLIMOND_API_LAYERS_DHCPV6_SESSION_INFO_H_
#define TRELLIMOND_API_LAYERS_DHCPV6_SESSION_INFO_H_

// What the DHCPv6 client of a port has done: the remote handle of a
// session-information object on the server ("DHCPv6.SessionInfo.
// CreateSessionInfo" on the client), whose message counters and
// last-message times come from one statistics command and are kept, with
// the server's time stamp, until the next refresh (at construction and
// through Refresh); a malformed statistics reply keeps the previous
// snapshot. The getters send nothing.
//
// Finalising it sends nothing: the remote object is not told.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class DHCPv6Protocol;
class DHCPv6SessionInfo;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::DHCPv6SessionInfo, "class API::DHCPv6SessionInfo")

namespace API {

/// What the DHCPv6 client of a port has done: message counters and times
/// of the last refresh. Its DHCPv6 client creates it
/// (DHCPv6Protocol.DHCPv6SessionInfoGet) and owns it; scripts borrow it.
/// Refresh (or a Refresh of an owner) fetches the counters again; times are
/// nanoseconds since the epoch.
class DHCPv6SessionInfo : public AbstractObject,
                          public Quorvane::RPC::ClientObject<DHCPv6SessionInfo>,
                          public proxy::Proxiable<DHCPv6SessionInfo> {
  TRELLIMOND_OBJECT_TYPE(DHCPv6SessionInfo)

 public:
  // Creates the remote object with "DHCPv6.SessionInfo.CreateSessionInfo"
  // [client id] under `protocol` (its parent and client giver), then fetches
  // the counters once. Throws what either command throws, and the decoding
  // errors of Refresh; nothing remains then on the client side. Only the
  // DHCPv6 client constructs it.
  explicit DHCPv6SessionInfo(DHCPv6Protocol* protocol);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~DHCPv6SessionInfo() noexcept override;

  /// The number of DHCPv6 messages sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable "The counter Tx is unavailable")
  int64_t TxGet() const;
  /// The number of DHCPv6 messages received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t RxGet() const;
  /// When the last Solicit was sent, at the last refresh.
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t SolicitTimestampLastGet() const;
  /// When the last Advertise was received, at the last refresh.
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t AdvertiseTimestampLastGet() const;
  /// When the last Request was sent, at the last refresh.
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t RequestTimestampLastGet() const;
  /// When the last Reply was received, at the last refresh.
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  /// :raises DomainError: when the server did not report it
  ///     (CounterUnavailable)
  int64_t ReplyTimestampLastGet() const;
  /// The server's time stamp of the last refresh (not the local clock).
  ///
  /// :return: nanoseconds since the epoch
  /// :rtype: int
  int64_t RefreshTimestampGet() const;

 protected:
  // Registers the seven attributes (the kept counters and time stamp).
  // Returns true; sends nothing.
  bool Initialize() override;
  // Releases the kept counters; sends nothing. Returns true.
  bool Finalize() override;
  // Fetches the counters ("DHCPv6.SessionInfo.GetCurrentStats") and
  // replaces the kept ones once the reply is decoded whole; see
  // DHCPSessionCounters::Replace for the errors, after which the previous
  // counters stay.
  void RefreshImpl() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_DHCPV6_SESSION_INFO_H_
