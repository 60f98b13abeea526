#ifndef TRELLIMOND_SIM_SIZE_PATTERN_H_
#define TRELLIMOND_SIM_SIZE_PATTERN_H_

// The sizes of the successive transmissions of one frame: all the same
// (fixed), growing (minimum, minimum + step, ... up to the maximum, each
// size `iteration` times in a row, then from the minimum again) or random
// (uniform in [minimum, maximum], drawn from a seed as a cycle of
// kRandomCycle sizes that repeats). Transmission k counts from 0. Sums,
// extremes and counts over any range of transmissions are computed from the
// cycle, so their cost does not grow with the range.
//
// Thread-safety: immutable after construction (copies share the random
// cycle).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace sim {

class SizePattern {
 public:
  static constexpr int64_t kRandomCycle = 1024;

  // REQUIRES (all three): 1 <= minimum <= maximum <= 65535, step >= 1,
  // iteration >= 1.
  static SizePattern fixed(int32_t size);
  static SizePattern growing(int32_t minimum, int32_t maximum, int32_t step, int64_t iteration);
  static SizePattern random(int32_t minimum, int32_t maximum, uint64_t seed);

  int32_t sizeOf(int64_t k) const;
  // Sum of the sizes of transmissions [from, to), saturated at the int64 limit.
  int64_t bytesBetween(int64_t from, int64_t to) const;
  // Smallest and largest size among transmissions [from, to). REQUIRES: from < to.
  std::pair<int32_t, int32_t> extremes(int64_t from, int64_t to) const;
  // Adds the number of transmissions of each size among [from, to) to `counts`.
  void countInto(int64_t from, int64_t to, std::map<int32_t, int64_t>& counts) const;
  // Each size the pattern takes with the first transmission that has it,
  // in the order of those transmissions.
  std::vector<std::pair<int32_t, int64_t>> distinctSizes() const;

  // Transmissions after which the sizes repeat.
  int64_t period() const { return period_; }
  double meanSize() const;
  int32_t smallest() const { return smallest_; }
  int32_t largest() const { return largest_; }

 private:
  enum class Kind { Fixed, Growing, Random };
  struct RandomCycle {
    std::vector<int32_t> sizes;
    std::vector<int64_t> prefix;  // prefix[j]: sum of sizes[0 .. j)
  };

  SizePattern(Kind kind, int32_t minimum, int32_t step, int64_t steps, int64_t iteration);
  __int128 bytesBefore(int64_t k) const;
  // Transmissions among [0, k) at step j of a growing pattern.
  int64_t growingCount(int64_t k, int64_t j) const;

  Kind kind_;
  int32_t minimum_;
  int32_t step_;
  int64_t steps_;      // distinct sizes of a growing pattern
  int64_t iteration_;  // transmissions per size of a growing pattern
  int64_t period_;
  int32_t smallest_;
  int32_t largest_;
  std::shared_ptr<const RandomCycle> random_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_SIZE_PATTERN_H_
