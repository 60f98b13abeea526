/*
 * Exposes the echo counters and refresh time stamp of an ICMPEchoSession through the
 * EchoSessionCounters base, which the constructor fills with one fetch; every getter then reads
 * kept values and sends nothing.
 */
#include "api/multicast/icmp_echo_session_info.h"

#include "api/multicast/icmp_echo_session.h"

namespace API {

using Counts = Detail::EchoCounts;

ICMPEchoSessionInfo::ICMPEchoSessionInfo(ICMPEchoSession* session)
    : EchoSessionCounters(session, "ICMPEchoSessionInfo") {
  // If this fetch throws, no object remains, so the session's next SessionInfoGet tries again.
  FirstRefresh();
}

ICMPEchoSessionInfo::~ICMPEchoSessionInfo() noexcept(false) = default;

int64_t ICMPEchoSessionInfo::TxEchoRequestsGet() const { return CountGet(Counts::kTxRequests); }

int64_t ICMPEchoSessionInfo::TxEchoRepliesGet() const { return CountGet(Counts::kTxReplies); }

int64_t ICMPEchoSessionInfo::RxEchoRequestsGet() const { return CountGet(Counts::kRxRequests); }

int64_t ICMPEchoSessionInfo::RxEchoRepliesGet() const { return CountGet(Counts::kRxReplies); }

int64_t ICMPEchoSessionInfo::RefreshTimestampGet() const { return TimestampGet(); }

}  // namespace API
