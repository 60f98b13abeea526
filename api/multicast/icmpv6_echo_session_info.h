#ifndef TRELLIMOND_API_MULTICAST_ICMPV6_ECHO_SESSION_INFO_H_
#define TRELLIMOND_API_MULTICAST_ICMPV6_ECHO_SESSION_INFO_H_

// The echo counters of one ICMPv6EchoSession, as its last refresh reported
// them (see EchoSessionCounters for the commands, the fallback of old
// servers and the batched refresh). It has no remote object and sends
// nothing when it is finalised.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/multicast/echo_session_counters.h"
#include "api/multicast/icmp_echo_family.h"

namespace API {
class ICMPv6EchoSession;
class ICMPv6EchoSessionInfo;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::ICMPv6EchoSessionInfo, "class API::ICMPv6EchoSessionInfo")

namespace API {

/// The echo counters of an ICMPv6 echo session: echo requests and replies
/// sent and received, as the last refresh reported them. The session
/// creates it (ICMPv6EchoSession.SessionInfoGet) and owns it; scripts borrow
/// it. Refresh, or Trellimond.ResultsRefresh for many at once, fetches them
/// again; the getters send nothing.
class ICMPv6EchoSessionInfo
    : public Detail::EchoSessionCounters<ICMPv6EchoSessionInfo, ICMPv6EchoSession, Detail::ICMPv6Family>,
      public proxy::Proxiable<ICMPv6EchoSessionInfo> {
  TRELLIMOND_OBJECT_TYPE(ICMPv6EchoSessionInfo)

 public:
  // The counters of `session` (its parent), fetched once now. Throws what
  // the fetch throws; nothing remains then. Only the session constructs it.
  explicit ICMPv6EchoSessionInfo(ICMPv6EchoSession* session);
  ~ICMPv6EchoSessionInfo() noexcept(false) override;

  /// The echo requests the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  int64_t TxEchoRequestsGet() const;
  /// The echo replies the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  int64_t TxEchoRepliesGet() const;
  /// The echo requests the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  int64_t RxEchoRequestsGet() const;
  /// The echo replies the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  int64_t RxEchoRepliesGet() const;
  /// The server's time stamp of the last refresh. A server older than 2.3
  /// reports none, and the value stays as it was.
  ///
  /// :return: nanoseconds; 0 until a refresh delivered one
  /// :rtype: int
  int64_t RefreshTimestampGet() const;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ICMPV6_ECHO_SESSION_INFO_H_
