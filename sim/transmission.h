#ifndef TRELLIMOND_SIM_TRANSMISSION_H_
#define TRELLIMOND_SIM_TRANSMISSION_H_

// A stretch of one run of a stream during which its frames do not change:
// the run's schedule, the frames of the stream in their order (frozen
// FrameContent) and the source interface. A run starts with one
// transmission; a change of a frame while the run goes on ends it and
// continues the run with another from the next frame on (the schedule, the
// frame numbering and so the tags and modifiers carry on).
//
// Frame i of the run (the stream index, from 0) is frame i mod m of the
// stream (m frames), its transmission k = i div m, sent at
// schedule().timeOf(i). A transmission holds the indices [first(), end()).
// Everything is read in closed form: which indices were sent in a span of
// time, and their counts, bytes, times and sizes, cost O(m) however many
// frames that is.
//
// This is what the receivers of the switch see (VirtualSwitch), shifted by
// the link delay: per frame of the stream, its distinct contents (the
// content repeats with period(f) transmissions, tags aside), how many
// transmissions of each arrived in a span (forEachDistinct), when the first
// and last of them arrived (totals), and the bytes of any one of them
// (build), so that a receiver judges each distinct frame once rather than
// every frame.
//
// Thread-safety: none; the model's mutex guards it. Only endAt() changes it.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "sim/frame_content.h"
#include "sim/rx_totals.h"
#include "sim/transmit_schedule.h"

namespace sim {

class Transmission {
 public:
  using Frames = std::vector<std::shared_ptr<const FrameContent>>;
  static constexpr int64_t kOpen = std::numeric_limits<int64_t>::max();

  // A half-open range of indices (of the stream, or of one frame's transmissions).
  struct Range {
    int64_t begin = 0;
    int64_t end = 0;
    int64_t size() const { return end > begin ? end - begin : 0; }
    bool empty() const { return end <= begin; }
  };

  // The first transmission of a run: frames from index 0 on.
  Transmission(std::shared_ptr<const TransmitSchedule> schedule, Frames frames, size_t source);
  // The transmission that continues `previous` with `frames` from time `at`
  // on; ends `previous` there. REQUIRES: as many frames as `previous`.
  static std::shared_ptr<Transmission> continuing(Transmission& previous, Frames frames, int64_t at);

  size_t source() const { return source_; }
  const TransmitSchedule& schedule() const { return *schedule_; }
  // The run's schedule, which the transmissions that continue it share.
  const std::shared_ptr<const TransmitSchedule>& sharedSchedule() const { return schedule_; }
  size_t frameCount() const { return frames_.size(); }
  const FrameContent& frame(size_t f) const { return *frames_[f]; }
  const std::shared_ptr<const FrameContent>& frameContent(size_t f) const { return frames_[f]; }

  int64_t first() const { return first_; }
  // One past the last index: the run's limit, or where it was stopped; kOpen
  // while neither is known.
  int64_t end() const { return end_; }
  // No frame is sent at or after `time` any more.
  void endAt(int64_t time);
  // Every frame sent and arrived (`delay` after it was sent) before `now`.
  bool finished(int64_t now, int64_t delay) const;

  // Indices of the frames sent in [from, to).
  Range sentIn(int64_t from, int64_t to) const;
  // Transmissions of frame f among the stream indices `range`.
  Range transmissionsOf(size_t f, Range range) const;
  int64_t indexOf(size_t f, int64_t k) const {
    return k * static_cast<int64_t>(frames_.size()) + static_cast<int64_t>(f);
  }

  // Counts, bytes, first and last times (plus `delay`) and sizes of the
  // frames `range` whose stream frame is selected (every frame when
  // `selected` is null).
  RxTotals totals(Range range, int64_t delay, const std::vector<bool>* selected = nullptr) const;
  // The same for frame f alone.
  RxTotals frameTotals(size_t f, Range range, int64_t delay) const;

  // Frame i (stream index) as it was sent, into `out`.
  void build(int64_t i, std::string& out) const;

  // Calls visit(phase, count, k) for each distinct content of frame f among
  // its transmissions `transmissions`: phase in [0, period(f)), the number
  // of transmissions with that phase and the first of them (whose bytes
  // stand for all). Visits min(period, transmissions) phases.
  template <class Visit>
  void forEachDistinct(size_t f, Range transmissions, Visit visit) const {
    const int64_t period = frames_[f]->period();
    const int64_t count = transmissions.size();
    const int64_t phases = count < period ? count : period;
    for (int64_t p = 0; p < phases; ++p) {
      const int64_t k = transmissions.begin + p;
      // Transmissions k, k + period, ... up to the range's end.
      visit(k % period, (transmissions.end - 1 - k) / period + 1, k);
    }
  }

 private:
  std::shared_ptr<const TransmitSchedule> schedule_;
  Frames frames_;
  size_t source_;
  int64_t first_ = 0;
  int64_t end_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_TRANSMISSION_H_
