#include "sim/arrival_pattern.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "sim/seeded_random.h"

namespace sim {

namespace {

constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();

int64_t saturate(__int128 value) { return value > kMaximum ? kMaximum : static_cast<int64_t>(value); }

// Salt of the jitter's numbers, so that they differ from the modifiers' of
// the same seed.
constexpr uint64_t kJitterSalt = 0x6a69747465722121ULL;

}  // namespace

int64_t ArrivalPattern::lcm(int64_t a, int64_t b) {
  if (a == kMaximum || b == kMaximum) return kMaximum;
  return saturate(static_cast<__int128>(a / std::gcd(a, b)) * b);
}

ArrivalPattern::ArrivalPattern(const Transmission& transmission, const Link& link)
    : transmission_(&transmission), link_(link), plain_(link.jitter == 0 && link.impairments.none()) {
  const LinkImpairments::Pattern& impairments = link_.impairments;
  for (int64_t every : {impairments.loss, impairments.reorder, impairments.duplicate}) {
    if (every > 0) period_ = lcm(period_, every);
  }
  if (link_.jitter > 0) period_ = lcm(period_, kJitterCycle);
  // A reordered frame arrives with its successor: the gap between the two
  // repeats with the schedule's cycle.
  if (impairments.reorder > 0) period_ = lcm(period_, transmission.schedule().cycle());
}

int64_t ArrivalPattern::inTransmissions(int64_t indices, int64_t frames) {
  // Frame f's transmission k is stream index k * m + f: a period of P
  // indices is P / gcd(P, m) transmissions.
  if (indices == kMaximum) return kMaximum;
  return indices / std::gcd(indices, frames);
}

int64_t ArrivalPattern::periodOf(size_t) const {
  return inTransmissions(period_, static_cast<int64_t>(transmission_->frameCount()));
}

int64_t ArrivalPattern::jitterPeriodOf(size_t) const {
  if (link_.jitter == 0) return 1;
  return inTransmissions(kJitterCycle, static_cast<int64_t>(transmission_->frameCount()));
}

Transmission::Range ArrivalPattern::arrivedIn(int64_t from, int64_t to) const {
  Transmission::Range range = transmission_->sentIn(from - link_.delay, to - link_.delay);
  if (plain_ || range.empty()) return range;
  // A reordered frame goes with its successor, into the successor's span.
  if (range.begin > transmission_->first() && reordered(range.begin - 1)) --range.begin;
  if (reordered(range.end - 1)) --range.end;
  return range;
}

int ArrivalPattern::copies(int64_t i) const {
  const int64_t n = i + 1;
  if (link_.impairments.lost(n)) return 0;
  return link_.impairments.doubled(n) ? 2 : 1;
}

bool ArrivalPattern::reordered(int64_t i) const {
  return link_.impairments.reordered(i + 1) && i + 1 < transmission_->end();
}

int64_t ArrivalPattern::jitterOf(int64_t i) const {
  if (link_.jitter == 0) return 0;
  const uint64_t draw = SeededRandom::at(link_.seed ^ kJitterSalt, static_cast<uint64_t>(i % kJitterCycle));
  return static_cast<int64_t>(draw % static_cast<uint64_t>(link_.jitter + 1));
}

int64_t ArrivalPattern::unshiftedArrival(int64_t i) const {
  return transmission_->schedule().timeOf(i) + link_.delay + jitterOf(i);
}

int64_t ArrivalPattern::arrival(int64_t i) const { return reordered(i) ? shiftedArrival(i) : unshiftedArrival(i); }

}  // namespace sim
