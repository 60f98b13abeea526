#ifndef TRELLIMOND_SIM_IMPAIRED_ARRIVALS_H_
#define TRELLIMOND_SIM_IMPAIRED_ARRIVALS_H_

// What arrives of transmissions k of frame f of a transmission under an
// ArrivalPattern that is not plain, for a receiver that judges every
// transmission of the frame alike (a uniform FrameJudgement, and a port's
// own counters): the closed forms of the frames as sent, corrected by the
// frames that the pattern singles out. Those are arithmetic progressions of
// k (the stream indices n = k * m + f + 1 that are multiples of a period, or
// of two at once), each visited one period of what varies along it (sizes,
// time-stamp residues, jitter) at a time, so the work is that of a few
// periods whatever the number of frames:
//
//   lost       n = 0 mod loss
//   doubled    n = 0 mod duplicate, less the lost ones
//   reordered  n = 0 mod reorder, less the lost ones (and the transmission's
//              last frame, which has no successor)
//
// A frame's latency value (ArrivalSummary::residues) is its send time modulo
// the tag's resolution plus its delay beyond the link delay: its jitter, and
// for a reordered frame the time to its successor's arrival.
//
// Thread-safety: a value type; it refers to its arguments, which must
// outlive it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sim/arrival_pattern.h"
#include "sim/arrival_summary.h"
#include "sim/rx_totals.h"
#include "sim/transmission.h"

namespace sim {

class ImpairedArrivals {
 public:
  // REQUIRES: !pattern.plain(), a pattern made for `transmission`.
  ImpairedArrivals(const Transmission& transmission, size_t f, Transmission::Range k, const ArrivalPattern& pattern);

  // Counts, bytes, times and sizes of what arrived (copies included).
  RxTotals totals() const;
  // The summary of a receiver whose judgement of every transmission is
  // `flags` (FrameJudgement).
  void summarise(uint8_t flags, const ArrivalSummary::Needs& needs, ArrivalSummary& out) const;

 private:
  // The k = first, first + step, ... among k_; none when empty.
  struct Progression {
    int64_t first = 0;
    int64_t step = 1;
    int64_t count = 0;
  };
  // A progression with a sign: +1 adds its frames, -1 takes them away.
  using Signed = std::vector<std::pair<int, Progression>>;

  // The transmissions among k_ whose n is `residue` modulo `modulus`.
  Progression where(int64_t modulus, int64_t residue) const;
  Signed lost() const;
  // Multiples of `every` that are not lost (nor, `without_last`, the
  // transmission's last frame).
  Signed multiplesOf(int64_t every, bool without_last) const;
  Signed doubled() const { return multiplesOf(impairments_.duplicate, false); }
  Signed reordered() const { return multiplesOf(impairments_.reorder, true); }
  // The transmission's last frame is frame f's and among k_.
  bool lastInRange() const;
  // Calls visit(at, weight) for the members of `p`, one per phase of
  // `period` transmissions (what varies along them repeats with it).
  template <class Visit>
  void forEachMember(const Progression& p, int64_t period, Visit visit) const;
  int64_t countOf(const Signed& set) const;
  // The number of frames of each size that arrived.
  std::map<int32_t, int64_t> sizeCounts() const;
  // First and last transmission that arrived; none when nothing did.
  std::optional<std::pair<int64_t, int64_t>> ends() const;
  // Arrival times of the first and last to arrive.
  std::pair<int64_t, int64_t> times(int64_t first, int64_t last) const;
  // Latency values (see above) of what arrived with their frames, in
  // ascending order, into `out`.
  void latencies(int64_t resolution, std::vector<std::pair<int64_t, __int128>>& out) const;
  int64_t valueOf(int64_t at, int64_t resolution, bool shifted) const;
  bool ownSuccessor() const { return transmission_.frameCount() == 1; }

  const Transmission& transmission_;
  size_t f_;
  Transmission::Range k_;
  const ArrivalPattern& pattern_;
  const LinkImpairments::Pattern& impairments_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_IMPAIRED_ARRIVALS_H_
