#ifndef TRELLIMOND_SIM_DHCP_CLIENTS_H_
#define TRELLIMOND_SIM_DHCP_CLIENTS_H_

// The DHCPv4 and DHCPv6 clients of a port's IP configurations: their
// settings as the commands set them (defaults of RFC 2131 and RFC 8415) and
// their exchanges (DhcpClientModel). The retransmission policy travels as
// its wire code: 110 RFC-suggested timing (doubling timeouts), 120 fixed
// timing.
//
// Thread-safety: value types.

#include <array>
#include <cstdint>

#include "rpc/remote_id.h"
#include "sim/dhcp_client_model.h"
#include "sim/retransmission_schedule.h"

namespace sim {

struct DhcpPolicy {
  static constexpr int32_t kRfcSuggested = 110;
  static constexpr int32_t kFixedTiming = 120;
  // The longest timeout or duration a client accepts, and the most retries.
  static constexpr int64_t kMaximumTime = 86400000000000;  // ns: a day
  static constexpr int32_t kMaximumRetries = 1000;
};

struct Dhcpv4Client {
  // RFC 2131: timeouts double up to 64 s.
  static constexpr int64_t kLongestTimeout = 64000000000;

  Quorvane::RPC::RemoteId port;
  Quorvane::RPC::RemoteId ipv4;
  int32_t policy = DhcpPolicy::kRfcSuggested;
  int64_t discoverTimeout = 4000000000;  // ns
  int32_t discoverRetries = 3;
  int64_t requestTimeout = 4000000000;  // ns
  int32_t requestRetries = 3;
  bool broadcast = true;
  bool releaseOnDestroy = true;
  DhcpClientModel exchange;

  // The Discovers of an exchange that nobody answers.
  RetransmissionSchedule discovers() const {
    RetransmissionSchedule::Timing timing;
    timing.initial = discoverTimeout;
    timing.maximum = kLongestTimeout;
    timing.transmissions = int64_t{discoverRetries} + 1;
    timing.doubling = policy == DhcpPolicy::kRfcSuggested;
    return RetransmissionSchedule(timing);
  }
};

struct Dhcpv6Client {
  // The client-initiated exchanges, in the order of their settings.
  enum Stage { kSolicit, kRequest, kConfirm, kRenew, kInform, kStageCount };
  // RFC 8415 section 7.6: IRT, MRT, MRC, MRD of each.
  struct Timing {
    int64_t initialTimeout;  // ns
    int64_t maxTimeout;      // ns; 0: none
    int32_t maxRetries;      // 0: none
    int64_t maxDuration;     // ns; 0: none
  };

  Quorvane::RPC::RemoteId port;
  Quorvane::RPC::RemoteId ipv6;
  int32_t policy = DhcpPolicy::kRfcSuggested;
  std::array<Timing, kStageCount> stages{{
      {1000000000, 3600000000000, 0, 0},        // Solicit
      {1000000000, 30000000000, 10, 0},         // Request
      {1000000000, 4000000000, 0, 10000000000}, // Confirm
      {10000000000, 600000000000, 0, 0},        // Renew
      {1000000000, 3600000000000, 0, 0},        // Inform
  }};
  bool releaseOnDestroy = true;
  DhcpClientModel exchange;

  // The Solicits of an exchange that nobody answers.
  RetransmissionSchedule solicits() const {
    const Timing& solicit = stages[kSolicit];
    RetransmissionSchedule::Timing timing;
    timing.initial = solicit.initialTimeout;
    timing.maximum = solicit.maxTimeout;
    timing.transmissions = solicit.maxRetries > 0 ? int64_t{solicit.maxRetries} + 1 : 0;
    timing.duration = solicit.maxDuration;
    timing.doubling = policy == DhcpPolicy::kRfcSuggested;
    return RetransmissionSchedule(timing);
  }
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_DHCP_CLIENTS_H_
