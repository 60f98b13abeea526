#ifndef TRELLIMOND_SIM_MODEL_CLOCK_H_
#define TRELLIMOND_SIM_MODEL_CLOCK_H_

// The time of a modelled server in nanoseconds since 1970. A manual clock
// stands still until it is advanced, so tests can predict every value that
// depends on time, from the layout's start time on; a steady clock starts at
// the wall-clock time of its making (so that time stamps, dumps and captures
// carry today's date) and runs on with the process's steady clock.
//
// Thread-safety: none; the model's mutex guards it.

#include <chrono>
#include <cstdint>

#include "sim/server_layout.h"

namespace sim {

class ModelClock {
 public:
  // The latest time a clock reaches (early 2096), far enough from the int64
  // limit that sums of times and intervals cannot overflow.
  static constexpr int64_t kLatestTime = 4000000000000000000;

  // `start` is the manual clock's first time; a steady clock ignores it.
  ModelClock(ClockMode mode, int64_t start);

  ClockMode mode() const { return mode_; }

  // The current time, ns since 1970.
  int64_t now() const;

  // Moves a manual clock forward by `step` ns. Throws std::logic_error for a
  // steady clock and std::invalid_argument for a negative step or one that
  // would pass kLatestTime.
  void advance(int64_t step);

 private:
  ClockMode mode_;
  int64_t start_;
  int64_t advanced_ = 0;  // manual clock only
  std::chrono::steady_clock::time_point steady_start_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_MODEL_CLOCK_H_
