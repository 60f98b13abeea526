#ifndef TRELLIMOND_SIM_DHCP_CLIENT_MODEL_H_
#define TRELLIMOND_SIM_DHCP_CLIENT_MODEL_H_

// The exchanges of one DHCP client (DHCPv4 or DHCPv6) with the server of
// the virtual switch, in closed form: each exchange is decided when it
// starts, and what it has sent and received by any time follows from its
// start. An exchange that the server answers takes two round trips:
//
//   start                 first message (Discover / Solicit) sent
//   start + round trip    answer (Offer / Advertise) received, Request sent
//   start + 2 round trips reply (Ack / Reply) received: the lease is bound
//
// One that nobody answers sends its first message on the retransmission
// schedule until it gives up (RetransmissionSchedule). The counters (messages
// sent and received, the time of the last message of each kind) add up over
// the client's exchanges and releases.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstdint>
#include <optional>

#include "sim/retransmission_schedule.h"

namespace sim {

class DhcpClientModel {
 public:
  enum class Phase { Idle, Exchanging, Bound, Failed };

  struct Counters {
    int64_t sent = 0;
    int64_t received = 0;
    // ns since 1970 of the last message of each kind; 0: none yet.
    int64_t first = 0;    // Discover / Solicit
    int64_t answer = 0;   // Offer / Advertise
    int64_t request = 0;  // Request
    int64_t reply = 0;    // Ack / Reply
  };

  // Where the client stands at `now`.
  Phase phase(int64_t now) const;
  // Starts an exchange at `now` that the server answers after
  // `round_trip` ns (`answered`), or that goes unanswered on `schedule`.
  // The exchange before it must be over. Returns its generation.
  uint64_t start(int64_t now, bool answered, int64_t round_trip, RetransmissionSchedule schedule,
                 uint32_t transaction_id);
  // Ends the client's lease (a bound client sends a Release) or its running
  // exchange, at `now`. Returns whether it held a lease or ran an exchange.
  bool release(int64_t now);

  // The exchange that runs or ran last: its generation (0: none yet), when
  // it ends (bound or given up) and whether the server answers it.
  uint64_t generation() const { return generation_; }
  int64_t end() const { return end_; }
  bool answered() const { return answered_; }
  // Whether the exchange of `generation` was cut short by a release.
  bool cancelled(uint64_t generation) const { return generation != generation_ || cut_.has_value(); }
  uint32_t transactionId() const { return transaction_id_; }
  // The time the last exchange bound its lease, if it did.
  std::optional<int64_t> boundAt() const;

  Counters counters(int64_t now) const;

 private:
  // What the current exchange has done by `now` (ns since 1970).
  Counters exchangeCounters(int64_t now) const;

  uint64_t generation_ = 0;
  int64_t start_ = 0;
  int64_t end_ = 0;
  int64_t round_trip_ = 0;
  bool answered_ = false;
  bool released_ = false;
  std::optional<int64_t> cut_;  // an exchange ended by a release before its end
  RetransmissionSchedule schedule_;
  uint32_t transaction_id_ = 0;
  Counters before_;  // of the exchanges and releases before the current one
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_DHCP_CLIENT_MODEL_H_
