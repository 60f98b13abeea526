#ifndef TRELLIMOND_SIM_ARRIVAL_CURSOR_H_
#define TRELLIMOND_SIM_ARRIVAL_CURSOR_H_

// Walks the transmissions k of one frame f of a stream that arrived in a
// span, one frame at a time in the order they arrive as an ArrivalPattern
// has them arrive: lost ones skipped, doubled ones twice, and in a stream
// of one frame a reordered one after its successor. For receivers that keep
// every frame (captures, packet dumps), whose work follows the frames they
// keep.
//
// Thread-safety: a value type (it keeps a copy of the pattern); the
// transmission must outlive it.

#include <cstddef>
#include <cstdint>

#include "sim/arrival_pattern.h"
#include "sim/impaired_arrivals.h"
#include "sim/transmission.h"

namespace sim {

class ArrivalCursor {
 public:
  // REQUIRES: the pattern made for `transmission`; a reorder period of 2 or
  // more (LinkImpairments), so that no two neighbours are both reordered.
  ArrivalCursor(const Transmission& transmission, size_t f, Transmission::Range k, const ArrivalPattern& pattern)
      : transmission_(&transmission), pattern_(pattern), f_(f), begin_(k.begin), position_(k.begin), end_(k.end) {
    settle();
  }

  bool done() const { return position_ >= end_; }
  // The current frame's transmission k and arrival time. REQUIRES: !done().
  int64_t transmission() const { return current_; }
  int64_t arrival() const { return pattern_.arrival(transmission_->indexOf(f_, current_)); }
  // On to the next frame that arrives.
  void next() {
    if (++copy_ < copiesOf(current_)) return;
    ++position_;
    settle();
  }
  // Frames not visited yet, the current one included.
  int64_t remaining() const {
    if (done()) return 0;
    // The positions after this one hold the transmissions after it, but
    // for the one that comes late when the current one is its successor.
    int64_t rest = 0;
    if (position_ + 1 < end_) {
      rest = pattern_.plain() ? end_ - position_ - 1
                              : ImpairedArrivals(*transmission_, f_, {position_ + 1, end_}, pattern_).totals().packets;
    }
    if (current_ == position_ + 1) rest += copiesOf(position_) - copiesOf(current_);
    return rest + copiesOf(current_) - copy_;
  }

 private:
  int copiesOf(int64_t k) const { return pattern_.copies(transmission_->indexOf(f_, k)); }
  // The transmission at position p of the arrival order (in a stream of one
  // frame, transmission k is stream index k).
  int64_t at(int64_t p) const {
    if (transmission_->frameCount() != 1) return p;
    if (p + 1 < end_ && pattern_.reordered(p)) return p + 1;
    if (p > begin_ && pattern_.reordered(p - 1)) return p - 1;
    return p;
  }
  // Moves to the first position from position_ on with a frame that arrives.
  void settle() {
    copy_ = 0;
    for (; position_ < end_; ++position_) {
      current_ = at(position_);
      if (copiesOf(current_) > 0) return;
    }
  }

  const Transmission* transmission_;
  ArrivalPattern pattern_;
  size_t f_;
  int64_t begin_;
  int64_t position_;
  int64_t end_;
  int64_t current_ = 0;
  int copy_ = 0;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_ARRIVAL_CURSOR_H_
