/*
 * Computes what a constant-rate frame stream, with sizes taken from a repeating cycle, delivers
 * over a span of active time. framesAfter and arrival convert between active nanoseconds and frame
 * numbers. bytesUpTo sums sizes by whole cycles plus a remainder. between combines these into
 * RxTotals for frames from + 1 to to.
 */
#include "sim/rx_flow.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace sim {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

// Counters saturate instead of wrapping: a model left running for decades at
// a high rate reports the largest value rather than overflowing.
int64_t saturate(__int128 value) {
  constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
  return value > kMaximum ? kMaximum : static_cast<int64_t>(value);
}

}  // namespace

RxFlow::RxFlow(FrameProfile profile) : profile_(std::move(profile)) {
  for (int32_t size : profile_.frameSizes) cycle_bytes_ += size;
  // With no sizes, smallest_ and largest_ stay 0.
  if (!profile_.frameSizes.empty()) {
    smallest_ = *std::min_element(profile_.frameSizes.begin(), profile_.frameSizes.end());
    largest_ = *std::max_element(profile_.frameSizes.begin(), profile_.frameSizes.end());
  }
}

int64_t RxFlow::framesAfter(int64_t active) const {
  const int64_t rate = profile_.framesPerSecond;
  // Split so that no product leaves int64: floor(active * rate / 1e9).
  return (active / kNanosecondsPerSecond) * rate + (active % kNanosecondsPerSecond) * rate / kNanosecondsPerSecond;
}

int64_t RxFlow::arrival(int64_t n) const {
  const int64_t rate = profile_.framesPerSecond;
  const int64_t whole = n / rate;
  const int64_t rest = n % rate;
  // Rounds up. Example: at rate 3, frame 4 gives whole 1 and rest 1, so 1e9 + (1e9 + 2) / 3 =
  // 1333333334.
  return whole * kNanosecondsPerSecond + (rest * kNanosecondsPerSecond + rate - 1) / rate;
}

int32_t RxFlow::sizeOf(int64_t n) const {
  const auto cycle = static_cast<int64_t>(profile_.frameSizes.size());
  return profile_.frameSizes[static_cast<size_t>((n - 1) % cycle)];
}

int64_t RxFlow::bytesUpTo(int64_t n) const {
  const auto cycle = static_cast<int64_t>(profile_.frameSizes.size());
  // The whole-cycle product is formed in __int128 and then saturated, so very long spans cannot
  // overflow.
  __int128 bytes = static_cast<__int128>(n / cycle) * cycle_bytes_;
  for (int64_t i = 0; i < n % cycle; ++i) bytes += profile_.frameSizes[static_cast<size_t>(i)];
  return saturate(bytes);
}

RxTotals RxFlow::between(int64_t active_from, int64_t active_to, int64_t time_from) const {
  RxTotals totals;
  // A rate of 0 yields empty totals and also keeps arrival from dividing by zero.
  if (profile_.framesPerSecond == 0) return totals;
  const int64_t from = framesAfter(active_from);
  const int64_t to = framesAfter(active_to);
  // When no frame arrives in the span, the totals stay empty, with no first or last time.
  if (to <= from) return totals;
  totals.packets = to - from;
  totals.bytes = bytesUpTo(to) - bytesUpTo(from);
  totals.first = time_from + (arrival(from + 1) - active_from);
  totals.last = time_from + (arrival(to) - active_from);
  // A span of at least one full cycle contains every size, so the stored extremes apply. Shorter
  // spans scan fewer than k frames. Example: cycle {64, 1518, 512} and frames 2 to 3 give minimum
  // 512 and maximum 1518.
  if (totals.packets >= static_cast<int64_t>(profile_.frameSizes.size())) {
    totals.minimumSize = smallest_;
    totals.maximumSize = largest_;
  } else {
    for (int64_t n = from + 1; n <= to; ++n) {
      const int32_t size = sizeOf(n);
      totals.minimumSize = std::min(totals.minimumSize.value_or(size), size);
      totals.maximumSize = std::max(totals.maximumSize.value_or(size), size);
    }
  }
  return totals;
}

}  // namespace sim
