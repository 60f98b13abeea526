/*
 * Keeps one Pattern per (sender, receiver) pair and validates each change before storing it.
 */
#include "sim/link_impairments.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace sim {

int64_t LinkImpairments::Pattern::cycle() const {
  int64_t out = 1;
  // Folds the lcm over the periods set, clamping after each step: loss 4 and reorder 6 give 1,
  // then 4, then 4 / gcd(4, 6) * 6 = 12.
  for (int64_t every : {loss, reorder, duplicate}) {
    // Both factors are at most 2^20: the product stays in range.
    if (every > 0) out = std::min(out / std::gcd(out, every) * every, kMaximumCycle + 1);
  }
  return out;
}

void LinkImpairments::set(const std::string& kind, size_t sender, size_t receiver, int64_t every) {
  if (every < 0 || every > kMaximumEvery) {
    throw std::invalid_argument("an impairment's period is 0 to " + std::to_string(kMaximumEvery) + " frames");
  }
  // A copy of the pair's pattern, so the other kinds keep their periods and a rejected change
  // leaves the stored pattern untouched.
  Pattern pattern = of(sender, receiver);
  if (kind == "loss") {
    pattern.loss = every;
  } else if (kind == "reorder") {
    // Every frame swapped with the next is no order at all.
    if (every == 1) throw std::invalid_argument("frames are reordered every 2 frames or more");
    pattern.reorder = every;
  } else if (kind == "duplicate") {
    pattern.duplicate = every;
  } else {
    throw std::invalid_argument("no impairment '" + kind + "' (loss, reorder or duplicate)");
  }
  if (pattern.cycle() > kMaximumCycle) {
    throw std::invalid_argument("the impairments of a pair repeat within " + std::to_string(kMaximumCycle) +
                                " frames (the lcm of their periods)");
  }
  const std::pair<size_t, size_t> pair(sender, receiver);
  // Clearing the last kind removes the pair, so of() falls back to the shared empty pattern.
  if (pattern.none()) {
    patterns_.erase(pair);
  } else {
    patterns_.insert_or_assign(pair, pattern);
  }
}

const LinkImpairments::Pattern& LinkImpairments::of(size_t sender, size_t receiver) const {
  static const Pattern kNone;
  const auto found = patterns_.find({sender, receiver});
  return found == patterns_.end() ? kNone : found->second;
}

}  // namespace sim
