#include "sim/link_impairments.h"

#include <stdexcept>

namespace sim {

void LinkImpairments::set(const std::string& kind, size_t sender, size_t receiver, int64_t every) {
  if (every < 0 || every > kMaximumEvery) {
    throw std::invalid_argument("an impairment's period is 0 to " + std::to_string(kMaximumEvery) + " frames");
  }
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
  const std::pair<size_t, size_t> pair(sender, receiver);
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
