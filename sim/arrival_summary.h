#ifndef TRELLIMOND_SIM_ARRIVAL_SUMMARY_H_
#define TRELLIMOND_SIM_ARRIVAL_SUMMARY_H_

// What one receiver reads of some transmissions of one frame of a stream
// (Transmission, frame f, transmissions [k_begin, k_end) of that frame):
// the frames that pass its filter, and of those the ones that carry a tag
// it reads (FrameJudgement), with what a latency receiver and an
// out-of-sequence detector need to know of them.
//
// Everything is summed in closed form over the flags' period: a judgement
// that is the same for every transmission costs the span of the tag's
// time residues (below) at most, whatever the number of frames; otherwise
// the transmissions of one joint period of flags and residues are visited
// once (at most as many as the span holds) and their counts multiplied.
//
// Time residues: a tagged frame sent at t carries floor(t / r) * r as its
// time stamp (r the tag's resolution), so its latency, arrival minus time
// stamp, is the link delay plus t mod r. The residues of a frame's send
// times repeat with the schedule (TransmitSchedule: frame i + C goes P ns
// after frame i), every C * r / gcd(P, r) frames of the stream.
//
// Thread-safety: a value type.

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "sim/arrival_pattern.h"
#include "sim/frame_judgement.h"
#include "sim/rx_totals.h"
#include "sim/transmission.h"

namespace sim {

struct ArrivalSummary {
  struct Needs {
    bool sizes = false;      // count the matching frames per size
    int64_t resolution = 0;  // above 0: the residues of the tagged frames' send times modulo this
  };

  RxTotals matched;       // frames that pass the filter (times: arrivals)
  int64_t untagged = 0;   // of those, frames without a tag the receiver reads
  int64_t tagged = 0;     // and frames with one (copies included)
  int64_t duplicates = 0;  // of those, second copies of a tagged frame
  // Tagged frames that arrived after the next transmission of their own
  // frame of the stream (reordered by the switch).
  int64_t late = 0;
  int64_t firstTagged = -1;  // transmission k of the first and last tagged frame; -1: none
  int64_t lastTagged = -1;
  // The longest run of transmissions between two tagged frames that are
  // not tagged frames themselves (missing from the tagged sequence).
  int64_t longestGap = 0;
  // (send time mod resolution plus the frame's delay beyond the link delay,
  // tagged frames with that value): a tagged frame's latency is the link
  // delay plus its value; a value appears once.
  std::vector<std::pair<int64_t, int64_t>> residues;
  std::map<int32_t, int64_t> sizes;  // matching frames per size

  // Transmissions between the first and the last tagged frame that are not
  // tagged frames.
  int64_t missing() const { return tagged == 0 ? 0 : lastTagged - firstTagged + 1 - (tagged - duplicates); }

  // What arrives `delay` ns after it was sent of transmissions `k` of frame
  // f of `transmission`, judged by `judgement` (made for that frame).
  static ArrivalSummary of(const Transmission& transmission, size_t f, Transmission::Range k, int64_t delay,
                           const FrameJudgement& judgement, const Needs& needs);
  // The same for transmissions that arrive as `pattern` has them arrive:
  // lost ones are not there, doubled ones twice, each with its own delay.
  static ArrivalSummary of(const Transmission& transmission, size_t f, Transmission::Range k,
                           const ArrivalPattern& pattern, const FrameJudgement& judgement, const Needs& needs);

  // Frames of the stream after which the residues modulo `resolution` of
  // frame f's send times repeat (in f's own transmissions), saturated.
  static int64_t residuePeriod(const Transmission& transmission, int64_t resolution);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_ARRIVAL_SUMMARY_H_
