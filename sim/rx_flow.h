#ifndef TRELLIMOND_SIM_RX_FLOW_H_
#define TRELLIMOND_SIM_RX_FLOW_H_

// A deterministic stream of frames: frame n (counted from 1) arrives once
// the flow has been active for ceil(n * 1e9 / rate) ns, and its size is entry
// (n - 1) mod k of a cycle of k sizes. Everything is computed in closed form,
// so a long span of time costs no more than a short one.
//
// Thread-safety: immutable after construction.

#include <cstdint>
#include <vector>

#include "sim/rx_totals.h"
#include "sim/server_layout.h"

namespace sim {

class RxFlow {
 public:
  // The profile must have passed ServerLayout::validate().
  explicit RxFlow(FrameProfile profile);

  int64_t framesPerSecond() const { return profile_.framesPerSecond; }

  // Number of frames that have arrived after `active` ns (active >= 0).
  int64_t framesAfter(int64_t active) const;
  // Active time at which frame `n` (>= 1) arrives. REQUIRES: a rate above 0.
  int64_t arrival(int64_t n) const;
  // Size of frame `n` (>= 1).
  int32_t sizeOf(int64_t n) const;

  // Counts, bytes and sizes of frames `from` + 1 to `to`, arriving between
  // active times `active_from` and `active_to` (so that frame `from` + 1
  // arrives after `active_from`); their times are `time_from` plus their
  // active time past `active_from`.
  RxTotals between(int64_t active_from, int64_t active_to, int64_t time_from) const;

 private:
  // Sum of the sizes of frames 1 to n.
  int64_t bytesUpTo(int64_t n) const;

  FrameProfile profile_;
  int64_t cycle_bytes_ = 0;
  int32_t smallest_ = 0;
  int32_t largest_ = 0;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_RX_FLOW_H_
