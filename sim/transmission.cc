/*
 * Implements Transmission's closed-form reads over a shared TransmitSchedule. A transmission
 * covers stream indices [first_, end_), where end_ is the limit, kOpen, or a stop time turned into
 * a count by endAt(). sentIn() maps a span of time to indices through countBefore().
 * transmissionsOf() maps those to the transmission numbers of one frame, and frameTotals() and
 * totals() turn them into counts, bytes, times and sizes. continuing() hands a run from one
 * transmission to the next at the index where the first stopped.
 */
#include "sim/transmission.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

// ceil(a / b) for b > 0 and a >= 0.
int64_t ceilDivide(int64_t a, int64_t b) { return a / b + (a % b != 0 ? 1 : 0); }

}  // namespace

// An unlimited schedule leaves the end open (kOpen) until endAt() sets it.
Transmission::Transmission(std::shared_ptr<const TransmitSchedule> schedule, Frames frames, size_t source)
    : schedule_(std::move(schedule)),
      frames_(std::move(frames)),
      source_(source),
      end_(schedule_->limit() == TransmitSchedule::kUnlimited ? kOpen : schedule_->limit()) {}

// Example: limit 100 stopped at index 40; previous becomes [0, 40) and next [40, 100). Because the
// schedule is shared, next starts with the same end_ as the limit, which is raised to first_ if
// needed.
std::shared_ptr<Transmission> Transmission::continuing(Transmission& previous, Frames frames, int64_t at) {
  auto next = std::make_shared<Transmission>(previous.schedule_, std::move(frames), previous.source_);
  previous.endAt(at);
  next->first_ = previous.end_;
  next->end_ = std::max(next->end_, next->first_);
  return next;
}

// Can only shorten, and never below first_. Frames whose time is at or after `time` are cut.
void Transmission::endAt(int64_t time) { end_ = std::clamp(schedule_->countBefore(time), first_, end_); }

// An open end never finishes. Otherwise the transmission is finished when it is empty or its last
// frame arrived before now - delay.
bool Transmission::finished(int64_t now, int64_t delay) const {
  if (end_ == kOpen) return false;
  // Compared without the sum: a time far in the future saturates.
  return end_ <= first_ || schedule_->timeOf(end_ - 1) < now - delay;
}

// Frames of the schedule sent in [from, to), clipped to this transmission's [first_, end_).
Transmission::Range Transmission::sentIn(int64_t from, int64_t to) const {
  if (to <= from) return {};
  return {std::max(first_, schedule_->countBefore(from)), std::min(end_, schedule_->countBefore(to))};
}

// Transmission numbers k with k * m + f in the range. Example: m = 3, f = 1, range [4, 10):
// bound(4) = 1 and bound(10) = 3, giving k = 1, 2 (indices 4 and 7).
Transmission::Range Transmission::transmissionsOf(size_t f, Range range) const {
  const auto m = static_cast<int64_t>(frames_.size());
  const auto position = static_cast<int64_t>(f);
  const auto bound = [&](int64_t index) { return index <= position ? 0 : ceilDivide(index - position, m); };
  return {bound(range.begin), bound(range.end)};
}

RxTotals Transmission::frameTotals(size_t f, Range range, int64_t delay) const {
  RxTotals out;
  const Range k = transmissionsOf(f, range);
  if (k.empty()) return out;
  const SizePattern& sizes = frames_[f]->sizes();
  const auto [smallest, largest] = sizes.extremes(k.begin, k.end);
  out.packets = k.size();
  out.bytes = sizes.bytesBetween(k.begin, k.end);
  // Times come from the stream indices of the first and last transmission, shifted by the delay.
  out.first = schedule_->timeOf(indexOf(f, k.begin)) + delay;
  out.last = schedule_->timeOf(indexOf(f, k.end - 1)) + delay;
  out.minimumSize = smallest;
  out.maximumSize = largest;
  return out;
}

RxTotals Transmission::totals(Range range, int64_t delay, const std::vector<bool>* selected) const {
  RxTotals out;
  if (range.empty()) return out;
  for (size_t f = 0; f < frames_.size(); ++f) {
    // Frames of one span interleave: the earliest first and latest last win.
    if (selected == nullptr || (*selected)[f]) out.merge(frameTotals(f, range, delay));
  }
  return out;
}

void Transmission::build(int64_t i, std::string& out) const {
  const auto m = static_cast<int64_t>(frames_.size());
  // Builds frame i mod m as its transmission number i div m, stamped with its send time.
  frames_[static_cast<size_t>(i % m)]->build(i / m, schedule_->timeOf(i), out);
}

}  // namespace sim
