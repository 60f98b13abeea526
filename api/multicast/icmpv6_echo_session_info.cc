/*
 * Reports the four echo counters and the refresh time stamp of an ICMPv6EchoSession from its
 * EchoSessionCounters base. The base is filled by one fetch at construction, and the getters only
 * read it.
 */
#include "api/multicast/icmpv6_echo_session_info.h"

#include "api/multicast/icmpv6_echo_session.h"

namespace API {

using Counts = Detail::EchoCounts;

ICMPv6EchoSessionInfo::ICMPv6EchoSessionInfo(ICMPv6EchoSession* session)
    : EchoSessionCounters(session, "ICMPv6EchoSessionInfo") {
  // A throwing fetch leaves no object behind, so the session's next SessionInfoGet can retry.
  FirstRefresh();
}

ICMPv6EchoSessionInfo::~ICMPv6EchoSessionInfo() noexcept(false) = default;

int64_t ICMPv6EchoSessionInfo::TxEchoRequestsGet() const { return CountGet(Counts::kTxRequests); }

int64_t ICMPv6EchoSessionInfo::TxEchoRepliesGet() const { return CountGet(Counts::kTxReplies); }

int64_t ICMPv6EchoSessionInfo::RxEchoRequestsGet() const { return CountGet(Counts::kRxRequests); }

int64_t ICMPv6EchoSessionInfo::RxEchoRepliesGet() const { return CountGet(Counts::kRxReplies); }

int64_t ICMPv6EchoSessionInfo::RefreshTimestampGet() const { return TimestampGet(); }

}  // namespace API
