#ifndef TRELLIMOND_SIM_LATENCY_STATS_H_
#define TRELLIMOND_SIM_LATENCY_STATS_H_

// The latencies (ns) of some frames: how many, the smallest and largest,
// their sum and the sum of their squares, exact in 128 bits; from these the
// average and the jitter (the population standard deviation), each rounded
// to the nearest nanosecond.
//
// Thread-safety: a value type.

#include <cstdint>

namespace sim {

class LatencyStats {
 public:
  int64_t count() const { return count_; }
  // REQUIRES (these four): count() > 0.
  int64_t minimum() const { return minimum_; }
  int64_t maximum() const { return maximum_; }
  int64_t average() const;
  int64_t jitter() const;

  // `frames` (> 0) frames of `latency` (|latency| below 2^62).
  void add(int64_t latency, int64_t frames);
  void add(const LatencyStats& other);

 private:
  int64_t count_ = 0;
  int64_t minimum_ = 0;
  int64_t maximum_ = 0;
  // Sums of the latencies' distances from the first latency added
  // (`base_`), and of their squares: small numbers where the latencies lie
  // close together, so that the variance comes out exact.
  int64_t base_ = 0;
  __int128 distances_ = 0;
  __int128 squares_ = 0;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_LATENCY_STATS_H_
