#ifndef TRELLIMOND_SIM_TRANSMIT_SCHEDULE_H_
#define TRELLIMOND_SIM_TRANSMIT_SCHEDULE_H_

// When the frames of one run of a stream leave its port. Frame i (from 0)
// is sent at origin + offset(i), where the offsets repeat in cycles of C
// frames every P ns:
//
//   regular              C = 1, P = gap: frame i at i * gap
//   multi-burst          C = burst size, frames of a burst `gap` apart, the
//                        next burst `burst gap` after the last frame of the
//                        previous one: P = (C - 1) * gap + burst gap
//   normal distribution  C = kJitterCycle, P = C * gap: frame i at its
//                        nominal time i * gap plus a deviation drawn from a
//                        seeded normal distribution of variance / 2 (so the
//                        gaps between frames have the given variance),
//                        bounded to less than half a gap so that frames keep
//                        their order; the first frame of each cycle keeps its
//                        nominal time
//
// A run sends at most `limit` frames (-1: until it is stopped). Times and
// counts are closed forms of the cycle, so their cost does not grow with
// the number of frames.
//
// Thread-safety: immutable after construction.

#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

// A stream's timing settings (ns, frames, ns^2).
struct StreamTiming {
  enum class Kind { Regular, MultiBurst, NormalDistribution };
  Kind kind = Kind::Regular;
  int64_t gap = 10000000;
  int64_t burstGap = 1000000000;
  int64_t burstSize = 100;
  int64_t variance = 10000000;
};

class TransmitSchedule {
 public:
  static constexpr int64_t kJitterCycle = 1024;
  static constexpr int64_t kUnlimited = -1;

  // REQUIRES: gap, burstGap, variance >= 0, burstSize >= 1, limit >= -1.
  TransmitSchedule(int64_t origin, int64_t limit, const StreamTiming& timing, uint64_t seed);

  int64_t origin() const { return origin_; }
  int64_t limit() const { return limit_; }
  // C and P: frame i + C is sent P ns after frame i.
  int64_t cycle() const { return cycle_; }
  int64_t period() const { return period_; }

  // Send time of frame i (0 <= i, below the limit), saturated at the
  // int64 limit.
  int64_t timeOf(int64_t i) const;
  // Frames sent before `t`: those whose time is below t, at most the limit
  // (without a limit, INT64_MAX stands for infinitely many).
  int64_t countBefore(int64_t t) const;
  // Frames per second on average; infinite when every frame of a cycle
  // falls on one instant.
  double framesPerSecond() const;

 private:
  int64_t origin_;
  int64_t limit_;
  int64_t cycle_;   // C
  int64_t period_;  // P
  int64_t gap_;
  std::shared_ptr<const std::vector<int64_t>> jitter_;  // offsets of one cycle, normal distribution only
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_TRANSMIT_SCHEDULE_H_
