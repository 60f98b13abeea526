/*
 * Precomputes, for one receiver and one frame, the filter and tag flags of the frame's
 * transmissions. The constructor builds the frame once at each distinct size through judge and
 * then picks a mode. ByPhase is chosen when the filter reads the field modifier's bytes, Uniform
 * when every size gives the same flags, and BySize otherwise. flagsOf answers from that mode and
 * fills by_phase_ lazily; bytes_ is the scratch buffer that every build reuses.
 */
#include "sim/frame_judgement.h"

#include <algorithm>

namespace sim {

FrameJudgement::FrameJudgement(const Transmission& transmission, size_t f, BpfFilter filter,
                               std::optional<RxTag> tag)
    : content_(transmission.frameContent(f)),
      schedule_(transmission.sharedSchedule()),
      frames_(static_cast<int64_t>(transmission.frameCount())),
      f_(static_cast<int64_t>(f)),
      filter_(std::move(filter)),
      tag_(std::move(tag)) {
  const FrameContent& content = *content_;
  const auto& field = content.field();
  bool field_matters = false;
  // Each distinct size comes with a transmission k of that size, which is judged as its
  // representative. The reads check below runs right after judge(k), so it looks at a build of
  // exactly that size.
  for (const auto& [size, k] : content.sizes().distinctSizes()) {
    by_size_.emplace_back(size, judge(k));
    if (field && field->offset() + field->length() <= size && !field_matters) {
      const auto begin = static_cast<size_t>(field->offset());
      field_matters = filter_.reads(bytes_, begin, begin + static_cast<size_t>(field->length()));
    }
  }
  std::sort(by_size_.begin(), by_size_.end());
  if (field_matters) {
    mode_ = Mode::ByPhase;
    period_ = content.period();
    // Larger periods get no table, and flagsOf judges every call afresh.
    if (period_ <= kPhaseTable) by_phase_.assign(static_cast<size_t>(period_), 0);
    return;
  }
  const uint8_t first = by_size_.front().second;
  const bool alike = std::all_of(by_size_.begin(), by_size_.end(), [first](const auto& entry) {
    return entry.second == first;
  });
  if (alike) {
    uniform_flags_ = first;
  } else {
    mode_ = Mode::BySize;
    period_ = content.sizes().period();
  }
}

uint8_t FrameJudgement::judge(int64_t k) const {
  const int64_t time = timeOf(k);
  content_->build(k, time, bytes_);
  // A frame that the filter refuses is nothing to the receiver, tag or not.
  if (!filter_.matches(bytes_)) return 0;
  // Without an RxTag, every frame that passes the filter counts as tagged.
  const bool tagged = !tag_ || tag_->readable(*content_, bytes_, k, time);
  return tagged ? kMatches | kTagged : kMatches;
}

uint8_t FrameJudgement::flagsOf(int64_t k) const {
  switch (mode_) {
    case Mode::Uniform: return uniform_flags_;
    case Mode::BySize: {
      const int32_t size = content_->sizes().sizeOf(k);
      // by_size_ is sorted and holds every size the pattern yields, so lower_bound with flags 0
      // lands on this size's own entry.
      const auto at = std::lower_bound(by_size_.begin(), by_size_.end(), std::make_pair(size, uint8_t{0}));
      return at->second;
    }
    case Mode::ByPhase: break;
  }
  // For example, with a period of 12, k = 30 reuses phase 6, which is judged as transmission 6 at
  // its own time.
  const int64_t phase = k % period_;
  if (by_phase_.empty()) return judge(k);
  uint8_t& flags = by_phase_[static_cast<size_t>(phase)];
  // kJudged marks the entry, so a refused frame, whose flags are 0, is still told apart from one
  // not yet judged.
  if (flags == 0) flags = static_cast<uint8_t>(judge(phase) | kJudged);
  return flags & static_cast<uint8_t>(~kJudged);
}

}  // namespace sim
