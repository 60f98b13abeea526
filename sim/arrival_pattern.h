#ifndef TRELLIMOND_SIM_ARRIVAL_PATTERN_H_
#define TRELLIMOND_SIM_ARRIVAL_PATTERN_H_

// How the frames of one transmission (Transmission) arrive at one receiving
// test interface of the virtual switch: the link's delay, the jitter each
// frame adds to it and the impairments scripted between the two interfaces
// (LinkImpairments), per stream index i (frame n = i + 1 of the run):
//
//   - a lost frame never arrives; a doubled one arrives twice at once (the
//     copy right after the original);
//   - a frame arrives delay + jitter(i) after it was sent, jitter(i) in
//     [0, jitter] drawn from the seed and i mod kJitterCycle (so it repeats
//     with the stream's cycle of frames, and on every run); the switch
//     keeps the frames in order all the same: which span of time a frame
//     belongs to, and so which readings count it, goes by its delay without
//     jitter, while its reported arrival time carries the jitter (and the
//     first and last arrival times of a reading are those of the first and
//     last frame sent among those it counts);
//   - a reordered frame arrives 1 ns after its successor (and belongs to its
//     successor's span); the last frame of a transmission is never reordered.
//
// All of it repeats every period() stream indices, so a receiver that
// visits one period of a frame's transmissions (periodOf) and multiplies
// keeps its cost independent of the rate. A plain() pattern changes nothing
// beyond the fixed delay, and the closed forms of Transmission hold as they
// are.
//
// Thread-safety: a value type; it refers to the transmission, which must
// outlive it.

#include <cstddef>
#include <cstdint>

#include "sim/link_impairments.h"
#include "sim/transmission.h"

namespace sim {

class ArrivalPattern {
 public:
  static constexpr int64_t kJitterCycle = 64;

  struct Link {
    int64_t delay = 0;
    int64_t jitter = 0;
    uint64_t seed = 1;
    LinkImpairments::Pattern impairments;
  };

  ArrivalPattern(const Transmission& transmission, const Link& link);

  bool plain() const { return plain_; }
  int64_t delay() const { return link_.delay; }
  const LinkImpairments::Pattern& impairments() const { return link_.impairments; }

  // Stream indices of the frames that arrive in [from, to).
  Transmission::Range arrivedIn(int64_t from, int64_t to) const;

  // Copies of stream index i that arrive: 0 (lost), 1 or 2 (doubled).
  int copies(int64_t i) const;
  // Whether i arrives after i + 1.
  bool reordered(int64_t i) const;
  // When i arrives (its copy too).
  int64_t arrival(int64_t i) const;
  // When i would arrive were it not reordered: sent plus delay and jitter.
  int64_t unshiftedArrival(int64_t i) const;
  // When i would arrive were it reordered: 1 ns after i + 1.
  int64_t shiftedArrival(int64_t i) const { return unshiftedArrival(i + 1) + 1; }
  // Transmissions of frame f after which its jitter repeats (1 without).
  int64_t jitterPeriodOf(size_t f) const;

  // Stream indices after which copies, reordering and the time from sending
  // to arrival repeat (saturated).
  int64_t period() const { return period_; }
  // The same in transmissions of frame f.
  int64_t periodOf(size_t f) const;

  // Calls visit(at, weight) for the first min(k.size(), period) transmissions
  // at of k: each stands for `weight` transmissions at, at + period, ...
  // within k. `period` must be a multiple of periodOf(f).
  template <class Visit>
  static void forEachPhase(Transmission::Range k, int64_t period, Visit visit) {
    const int64_t count = k.size();
    const int64_t phases = count < period ? count : period;
    for (int64_t j = 0; j < phases; ++j) visit(k.begin + j, (count - 1 - j) / period + 1);
  }

  // lcm(a, b), saturated at the int64 limit.
  static int64_t lcm(int64_t a, int64_t b);

 private:
  int64_t jitterOf(int64_t i) const;
  static int64_t inTransmissions(int64_t indices, int64_t frames);

  const Transmission* transmission_;
  Link link_;
  bool plain_;
  int64_t period_ = 1;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_ARRIVAL_PATTERN_H_
