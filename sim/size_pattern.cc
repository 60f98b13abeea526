/*
 * Computes the sizes of successive transmissions for fixed, growing and seeded random patterns,
 * and answers sums, extremes and per-size counts over a range of indices without walking the
 * range. Each query splits an index into whole periods and a position within the period. A random
 * pattern draws its cycle once, with running sums, into a block that copies share.
 */
#include "sim/size_pattern.h"

#include <algorithm>
#include <limits>

#include "sim/seeded_random.h"

namespace sim {

namespace {

int64_t saturate(__int128 value) {
  constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
  return value > kMaximum ? kMaximum : static_cast<int64_t>(value);
}

}  // namespace

SizePattern::SizePattern(Kind kind, int32_t minimum, int32_t step, int64_t steps, int64_t iteration)
    : kind_(kind),
      minimum_(minimum),
      step_(step),
      steps_(steps),
      iteration_(iteration),
      period_(steps * iteration),
      smallest_(minimum),
      largest_(static_cast<int32_t>(minimum + (steps - 1) * step)) {}

SizePattern SizePattern::fixed(int32_t size) { return SizePattern(Kind::Fixed, size, 1, 1, 1); }

SizePattern SizePattern::growing(int32_t minimum, int32_t maximum, int32_t step, int64_t iteration) {
  // Steps are the sizes reachable from the minimum in whole steps: minimum 64, maximum 100, step
  // 10 give (100 - 64) / 10 + 1 = 4 steps, sizes 64, 74, 84 and 94, so 100 itself never occurs.
  return SizePattern(Kind::Growing, minimum, step, (maximum - minimum) / step + 1, iteration);
}

SizePattern SizePattern::random(int32_t minimum, int32_t maximum, uint64_t seed) {
  // One step repeated kRandomCycle times makes the period the cycle length, so the index
  // arithmetic shared with the other kinds applies unchanged.
  SizePattern pattern(Kind::Random, minimum, 1, 1, kRandomCycle);
  auto cycle = std::make_shared<RandomCycle>();
  SeededRandom draw(seed);
  const auto range = static_cast<uint64_t>(maximum - minimum + 1);
  cycle->prefix.push_back(0);
  for (int64_t j = 0; j < kRandomCycle; ++j) {
    cycle->sizes.push_back(minimum + static_cast<int32_t>(draw.below(range)));
    cycle->prefix.push_back(cycle->prefix.back() + cycle->sizes.back());
  }
  // The extremes are those actually drawn, which may lie inside [minimum, maximum].
  pattern.smallest_ = *std::min_element(cycle->sizes.begin(), cycle->sizes.end());
  pattern.largest_ = *std::max_element(cycle->sizes.begin(), cycle->sizes.end());
  pattern.random_ = std::move(cycle);
  return pattern;
}

int32_t SizePattern::sizeOf(int64_t k) const {
  const int64_t r = k % period_;
  if (kind_ == Kind::Random) return random_->sizes[static_cast<size_t>(r)];
  // With minimum 64, step 10 and iteration 3 (period 12), k = 7 gives r = 7, step 7 / 3 = 2 and
  // size 84.
  return static_cast<int32_t>(minimum_ + r / iteration_ * step_);
}

__int128 SizePattern::bytesBefore(int64_t k) const {
  const int64_t cycles = k / period_;
  const int64_t r = k % period_;
  if (kind_ == Kind::Random) {
    return static_cast<__int128>(cycles) * random_->prefix.back() + random_->prefix[static_cast<size_t>(r)];
  }
  // A growing cycle holds `iteration` transmissions of minimum + j * step
  // for j in [0, steps).
  const auto sizesUpTo = [this](__int128 j) { return j * minimum_ + static_cast<__int128>(step_) * j * (j - 1) / 2; };
  const __int128 cycle_bytes = sizesUpTo(steps_) * iteration_;
  const int64_t whole_steps = r / iteration_;
  const int64_t rest = r % iteration_;
  // Same pattern, k = 7: no whole cycle, two whole steps give (64 + 74) * 3 = 414, and the one
  // remaining transmission of step 2 adds 84, so 498.
  return cycles * cycle_bytes + sizesUpTo(whole_steps) * iteration_ +
         static_cast<__int128>(rest) * (minimum_ + static_cast<__int128>(whole_steps) * step_);
}

int64_t SizePattern::bytesBetween(int64_t from, int64_t to) const {
  if (to <= from) return 0;
  return saturate(bytesBefore(to) - bytesBefore(from));
}

std::pair<int32_t, int32_t> SizePattern::extremes(int64_t from, int64_t to) const {
  if (to - from >= period_) return {smallest_, largest_};
  const int64_t first = from % period_;
  const int64_t last = (to - 1) % period_;
  if (kind_ == Kind::Growing) {
    // Sizes grow within a cycle: without a wrap the range runs from the
    // size of its first to that of its last transmission.
    if (first <= last) return {sizeOf(first), sizeOf(last)};
    // A wrapped range holds both the last transmission of a cycle, the largest, and the first of
    // the next, the smallest.
    return {smallest_, largest_};
  }
  // Given from < to, a fixed pattern's period of 1 always returns above, so only random ranges
  // shorter than a period reach the loop.
  std::pair<int32_t, int32_t> out{largest_, smallest_};
  for (int64_t k = from; k < to; ++k) {
    const int32_t size = sizeOf(k);
    out.first = std::min(out.first, size);
    out.second = std::max(out.second, size);
  }
  return out;
}

int64_t SizePattern::growingCount(int64_t k, int64_t j) const {
  // Step j occupies positions [j * iteration, (j + 1) * iteration) of each period; with iteration
  // 3 and k = 7, steps 0 to 3 count 3, 3, 1 and 0.
  const int64_t within = std::clamp(k % period_ - j * iteration_, int64_t{0}, iteration_);
  return k / period_ * iteration_ + within;
}

void SizePattern::countInto(int64_t from, int64_t to, std::map<int32_t, int64_t>& counts) const {
  if (to <= from) return;
  if (kind_ == Kind::Fixed) {
    counts[minimum_] += to - from;
    return;
  }
  if (kind_ == Kind::Growing) {
    for (int64_t j = 0; j < steps_; ++j) {
      const int64_t count = growingCount(to, j) - growingCount(from, j);
      if (count > 0) counts[static_cast<int32_t>(minimum_ + j * step_)] += count;
    }
    return;
  }
  for (int64_t j = 0; j < kRandomCycle; ++j) {
    // Indices below k at cycle position j: one per whole cycle, plus one if the partial cycle
    // passes j; equal sizes at several positions add into one entry.
    const auto upTo = [j](int64_t k) { return k / kRandomCycle + (j < k % kRandomCycle ? 1 : 0); };
    const int64_t count = upTo(to) - upTo(from);
    if (count > 0) counts[random_->sizes[static_cast<size_t>(j)]] += count;
  }
}

std::vector<std::pair<int32_t, int64_t>> SizePattern::distinctSizes() const {
  std::vector<std::pair<int32_t, int64_t>> out;
  if (kind_ != Kind::Random) {
    out.reserve(static_cast<size_t>(steps_));
    for (int64_t j = 0; j < steps_; ++j) out.emplace_back(static_cast<int32_t>(minimum_ + j * step_), j * iteration_);
    return out;
  }
  // Kept sorted for binary search, while out keeps the order of first appearance.
  std::vector<int32_t> seen;
  for (int64_t j = 0; j < kRandomCycle; ++j) {
    const int32_t size = random_->sizes[static_cast<size_t>(j)];
    const auto at = std::lower_bound(seen.begin(), seen.end(), size);
    if (at != seen.end() && *at == size) continue;
    seen.insert(at, size);
    out.emplace_back(size, j);
  }
  return out;
}

double SizePattern::meanSize() const {
  if (kind_ == Kind::Random) return static_cast<double>(random_->prefix.back()) / kRandomCycle;
  // Every step occurs iteration times per period, so the mean is the midpoint of the steps: 64,
  // step 10, 4 steps give 79.
  return minimum_ + static_cast<double>(step_) * static_cast<double>(steps_ - 1) / 2;
}

}  // namespace sim
