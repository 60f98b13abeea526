#include "sim/model_clock.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

namespace {

int64_t wallClockNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ModelClock::ModelClock(ClockMode mode, int64_t start)
    : mode_(mode),
      // Read once: from then on the steady clock runs it, so that the wall
      // clock's steps never move the model's time back.
      start_(mode == ClockMode::Steady ? std::min(std::max<int64_t>(wallClockNow(), 0), kLatestTime) : start),
      steady_start_(std::chrono::steady_clock::now()) {}

int64_t ModelClock::now() const {
  if (mode_ == ClockMode::Manual) return start_ + advanced_;
  const auto elapsed = std::chrono::steady_clock::now() - steady_start_;
  const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
  return ns < kLatestTime - start_ ? start_ + ns : kLatestTime;
}

void ModelClock::advance(int64_t step) {
  if (mode_ != ClockMode::Manual) throw std::logic_error("ModelClock: a steady clock cannot be advanced");
  if (step < 0 || step > kLatestTime - now()) {
    throw std::invalid_argument("ModelClock: step out of range");
  }
  advanced_ += step;
}

}  // namespace sim
