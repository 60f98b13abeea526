#ifndef TRELLIMOND_SIM_RETRANSMISSION_SCHEDULE_H_
#define TRELLIMOND_SIM_RETRANSMISSION_SCHEDULE_H_

// When a client that gets no answer sends a message again, and when it gives
// up: the first transmission at offset 0, each later one when the timeout of
// the one before has passed. Timeouts start at `initial` and double
// (RFC-suggested timing) or stay (fixed timing), never above `maximum` when
// that is set; the client sends at most `transmissions` messages (when set)
// and gives up `duration` ns after the first (when set), or when the last
// timeout has passed. Without either limit it gives up after
// kUnlimitedGiveUp, as the model's clients keep no exchange open for ever.
// Times follow in closed form, however many transmissions there are.
//
// Thread-safety: a value type.

#include <cstdint>

namespace sim {

class RetransmissionSchedule {
 public:
  static constexpr int64_t kUnlimitedGiveUp = 120000000000;  // ns

  struct Timing {
    int64_t initial = 1;       // ns, > 0
    int64_t maximum = 0;       // ns; 0: none
    int64_t transmissions = 0; // 0: none
    int64_t duration = 0;      // ns; 0: none
    bool doubling = true;
  };

  RetransmissionSchedule() = default;
  explicit RetransmissionSchedule(Timing timing);

  // Offset of the client giving up, from the first transmission.
  int64_t giveUp() const { return give_up_; }
  // Transmissions made at offsets up to `elapsed` (inclusive).
  int64_t sentBy(int64_t elapsed) const;
  // Offset of transmission `i` (from 0).
  int64_t offsetOf(int64_t i) const;

 private:
  // Offset of transmission `i` without the limits.
  int64_t unlimitedOffset(int64_t i) const;
  // Transmissions at offsets up to `elapsed`, without the limits.
  int64_t unlimitedSentBy(int64_t elapsed) const;

  Timing timing_;
  // The doubling part: transmissions [0, doubled_) at offsets doubled_at_[i];
  // from transmission doubled_ on the timeout stays at steady_.
  static constexpr int kMaximumDoublings = 64;
  int64_t doubled_at_[kMaximumDoublings + 1] = {};
  int64_t doubled_ = 0;
  int64_t steady_ = 1;
  int64_t give_up_ = 0;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_RETRANSMISSION_SCHEDULE_H_
