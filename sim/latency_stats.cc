/*
 * Keeps count, minimum, maximum and the sums of distances and squared distances from a base (the
 * first latency added) in 128-bit integers. Adding a latency with a frame count updates these
 * values. Merging shifts the other's sums onto this base. average and jitter need a count above
 * zero, which LatencyModel checks first.
 */
#include "sim/latency_stats.h"

#include <algorithm>
#include <cmath>

namespace sim {

void LatencyStats::add(int64_t latency, int64_t frames) {
  if (count_ == 0) {
    base_ = minimum_ = maximum_ = latency;
  } else {
    minimum_ = std::min(minimum_, latency);
    maximum_ = std::max(maximum_, latency);
  }
  const __int128 distance = latency - base_;
  count_ += frames;
  distances_ += distance * frames;
  squares_ += distance * distance * frames;
}

void LatencyStats::add(const LatencyStats& other) {
  if (other.count_ == 0) return;
  if (count_ == 0) {
    *this = other;
    return;
  }
  // The other's distances measured from this base: d + shift.
  const __int128 shift = other.base_ - base_;
  // Expands the sum of (d + shift)² as squares + 2·shift·Σd + shift²·n.
  squares_ += other.squares_ + 2 * shift * other.distances_ + shift * shift * other.count_;
  distances_ += other.distances_ + shift * other.count_;
  count_ += other.count_;
  minimum_ = std::min(minimum_, other.minimum_);
  maximum_ = std::max(maximum_, other.maximum_);
}

int64_t LatencyStats::average() const {
  return base_ + std::llround(static_cast<long double>(distances_) / static_cast<long double>(count_));
}

int64_t LatencyStats::jitter() const {
  const long double n = static_cast<long double>(count_);
  const long double mean = static_cast<long double>(distances_) / n;
  // Mean square minus squared mean, clamped at 0 against rounding before the root.
  const long double variance = static_cast<long double>(squares_) / n - mean * mean;
  return std::llround(std::sqrt(std::max<long double>(variance, 0)));
}

}  // namespace sim
