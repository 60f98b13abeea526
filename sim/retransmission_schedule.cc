/*
 * Computes retransmission offsets in closed form. The constructor stores the offsets of the
 * transmissions sent while the timeout still doubles in doubled_at_. It also stores the timeout
 * that stays fixed after that, and the offset at which the client gives up. Later queries read
 * that table or add multiples of the steady timeout.
 */
#include "sim/retransmission_schedule.h"

#include <algorithm>
#include <limits>

namespace sim {

namespace {

// Offsets saturate at kFar, a quarter of the int64 range, so adding or comparing two saturated
// values cannot overflow.
constexpr int64_t kFar = std::numeric_limits<int64_t>::max() / 4;

int64_t saturatedAdd(int64_t a, int64_t b) { return a > kFar - b ? kFar : a + b; }

int64_t saturatedMultiply(int64_t a, int64_t b) { return b != 0 && a > kFar / b ? kFar : a * b; }

}  // namespace

RetransmissionSchedule::RetransmissionSchedule(Timing timing) : timing_(timing) {
  // Raising initial to at least 1 makes the loop advance and keeps steady_ above 0 for the
  // division in unlimitedSentBy.
  timing_.initial = std::max<int64_t>(timing_.initial, 1);
  const int64_t cap = timing_.maximum > 0 ? timing_.maximum : kFar;
  // Offsets while the timeout still doubles, until it reaches its cap.
  int64_t timeout = std::min(timing_.initial, cap);
  int64_t at = 0;
  doubled_ = 0;
  // Example: with initial 1000, maximum 4000 and doubling, the loop stores offsets 0 and 1000 and
  // stops when the timeout reaches 4000. That gives doubled_ 2, doubled_at_[2] 3000 and steady_
  // 4000, so transmissions fall at 0, 1000, 3000, 7000, 11000 and so on. Without doubling the loop
  // does not run and steady_ is initial.
  while (timing_.doubling && doubled_ < kMaximumDoublings && timeout < cap && at < kFar) {
    doubled_at_[doubled_++] = at;
    at = saturatedAdd(at, timeout);
    timeout = std::min(saturatedMultiply(timeout, 2), cap);
  }
  doubled_at_[doubled_] = at;
  steady_ = timeout;
  give_up_ = kFar;
  // Giving up happens at the offset the next transmission would have had, which is when the last
  // timeout has passed. In the example, 3 transmissions give up at 7000.
  if (timing_.transmissions > 0) give_up_ = unlimitedOffset(timing_.transmissions);
  if (timing_.duration > 0) give_up_ = std::min(give_up_, timing_.duration);
  if (timing_.transmissions <= 0 && timing_.duration <= 0) give_up_ = kUnlimitedGiveUp;
}

int64_t RetransmissionSchedule::unlimitedOffset(int64_t i) const {
  if (i < doubled_) return doubled_at_[i];
  return saturatedAdd(doubled_at_[doubled_], saturatedMultiply(i - doubled_, steady_));
}

int64_t RetransmissionSchedule::unlimitedSentBy(int64_t elapsed) const {
  if (elapsed < 0) return 0;
  if (elapsed < doubled_at_[doubled_]) {
    return std::upper_bound(doubled_at_, doubled_at_ + doubled_, elapsed) - doubled_at_;
  }
  // Example: elapsed 7000 gives 2 + (7000 - 3000) / 4000 + 1 = 4 transmissions, at 0, 1000, 3000
  // and 7000.
  return doubled_ + (elapsed - doubled_at_[doubled_]) / steady_ + 1;
}

int64_t RetransmissionSchedule::sentBy(int64_t elapsed) const {
  // Only transmissions before giving up are made.
  int64_t sent = unlimitedSentBy(std::min(elapsed, give_up_ - 1));
  if (timing_.transmissions > 0) sent = std::min(sent, timing_.transmissions);
  return sent;
}

// The result is not limited: an index past the last transmission still gets its unlimited offset.
int64_t RetransmissionSchedule::offsetOf(int64_t i) const { return unlimitedOffset(i); }

}  // namespace sim
