/*
 * Computes TransmitSchedule's send times and counts in closed form. The constructor sets C and P
 * for the timing kind. For the normal distribution it also draws one cycle of kJitterCycle sorted
 * offsets from the seed, so equal seeds give equal schedules. timeOf() maps an index to origin +
 * cycles * P + offset within the cycle. countBefore() inverts that: whole cycles before t, plus
 * the offsets within the last one. __int128 intermediates with saturation keep large periods and
 * far times from overflowing int64.
 */
#include "sim/transmit_schedule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/seeded_random.h"

namespace sim {

namespace {

constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
constexpr double kNanosecondsPerSecond = 1e9;

// Clips only at the top; values reaching it here are not negative.
int64_t saturate(__int128 value) { return value > kMaximum ? kMaximum : static_cast<int64_t>(value); }

// Offsets of one cycle of normally distributed frames.
std::shared_ptr<const std::vector<int64_t>> jitterOffsets(int64_t gap, int64_t variance, uint64_t seed) {
  auto offsets = std::make_shared<std::vector<int64_t>>();
  offsets->reserve(TransmitSchedule::kJitterCycle);
  SeededRandom draw(seed);
  // Deviation is sqrt(variance / 2); the default 10,000,000 ns^2 gives about 2236 ns.
  const double deviation = std::sqrt(static_cast<double>(variance) / 2);
  // Deviations of at most (gap - 1) / 2 keep consecutive frames at least 1 ns apart.
  const int64_t bound = (gap - 1) / 2;
  for (int64_t j = 0; j < TransmitSchedule::kJitterCycle; ++j) {
    const double normal = draw.normal();
    const double drawn = std::clamp(std::round(deviation * normal), static_cast<double>(-bound),
                                    static_cast<double>(bound));
    // Offsets rise strictly, and the last stays below P = C * gap; countBefore's upper_bound
    // relies on both.
    offsets->push_back(j * gap + (j == 0 || bound <= 0 ? 0 : static_cast<int64_t>(drawn)));
  }
  return offsets;
}

}  // namespace

TransmitSchedule::TransmitSchedule(int64_t origin, int64_t limit, const StreamTiming& timing, uint64_t seed)
    : origin_(origin), limit_(limit), cycle_(1), period_(timing.gap), gap_(timing.gap) {
  switch (timing.kind) {
    case StreamTiming::Kind::Regular:
      break;
    case StreamTiming::Kind::MultiBurst:
      cycle_ = timing.burstSize;
      // Example: burst size 3, gap 10, burst gap 100 gives P = 120, so frames go at 0, 10, 20,
      // 120, 130, 140, and so on.
      period_ = saturate(static_cast<__int128>(cycle_ - 1) * gap_ + timing.burstGap);
      break;
    case StreamTiming::Kind::NormalDistribution:
      cycle_ = kJitterCycle;
      period_ = saturate(static_cast<__int128>(cycle_) * gap_);
      jitter_ = jitterOffsets(gap_, timing.variance, seed);
      break;
  }
}

int64_t TransmitSchedule::timeOf(int64_t i) const {
  const int64_t within = i % cycle_;
  // With the burst example, i = 4 is cycle 1, position 1: 120 + 10 = 130.
  const __int128 offset = jitter_ ? (*jitter_)[static_cast<size_t>(within)] : static_cast<__int128>(within) * gap_;
  return saturate(origin_ + static_cast<__int128>(i / cycle_) * period_ + offset);
}

int64_t TransmitSchedule::countBefore(int64_t t) const {
  // Nothing is sent at or before the origin, and nothing at all with limit 0.
  if (t <= origin_ || limit_ == 0) return 0;
  __int128 count;
  if (period_ == 0) {
    // P = 0 puts every frame at the origin. The count saturates to INT64_MAX and is then cut to
    // the limit.
    count = kMaximum;  // every frame at the origin
  } else {
    // Frame i is sent before t when its offset is at most t - origin - 1.
    const int64_t x = t - origin_ - 1;
    const int64_t cycles = x / period_;
    const int64_t rest = x % period_;
    int64_t within;
    if (jitter_) {
      // Counts this cycle's offsets that are at most rest; the offsets are sorted.
      within = std::upper_bound(jitter_->begin(), jitter_->end(), rest) - jitter_->begin();
    } else {
      // A gap of 0 within a burst sends the whole burst at once; the min stops at C when rest lies
      // in the burst gap.
      within = gap_ == 0 ? cycle_ : std::min(cycle_, rest / gap_ + 1);
    }
    count = static_cast<__int128>(cycles) * cycle_ + within;
  }
  const int64_t sent = saturate(count);
  // Without a limit the count is left as is, with INT64_MAX standing for an endless run.
  return limit_ == kUnlimited ? sent : std::min(sent, limit_);
}

double TransmitSchedule::framesPerSecond() const {
  if (period_ == 0) return std::numeric_limits<double>::infinity();
  // C frames every P ns; the burst example gives 3 * 1e9 / 120 = 25,000,000 frames per second.
  return static_cast<double>(cycle_) * kNanosecondsPerSecond / static_cast<double>(period_);
}

}  // namespace sim
