#ifndef TRELLIMOND_SIM_FRAME_JUDGEMENT_H_
#define TRELLIMOND_SIM_FRAME_JUDGEMENT_H_

// How one receiver judges the transmissions of one frame of a stream (one
// FrameContent): whether each passes the receiver's filter and whether it
// carries a tag the receiver reads (RxTag). Transmissions that differ only
// in their tags (and the checksums that cover them) are judged alike, on
// the first transmission of their kind (its bytes stand for all, tags
// included); otherwise the judgement follows the content's distinct forms:
//
//   - a content whose field modifier does not matter to the filter (no
//     modifier, a field beyond the frame, or a filter that never loads the
//     field's bytes, BpfFilter::reads) varies only in its size: each size
//     the content takes is judged once, and when all sizes are judged alike
//     the judgement is uniform;
//   - otherwise each transmission of the content's period is judged, once
//     when the period is at most kPhaseTable, or every time it is asked for
//     beyond.
//
// Thread-safety: none; one receiver uses it under the model's mutex.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/bpf_filter.h"
#include "sim/frame_content.h"
#include "sim/rx_tag.h"
#include "sim/transmission.h"

namespace sim {

class FrameJudgement {
 public:
  enum Flag : uint8_t {
    kMatches = 1,  // passes the filter
    kTagged = 2,   // carries a tag the receiver reads (always set without a tag)
  };
  static constexpr int64_t kPhaseTable = 1 << 16;

  // Judges frame f of `transmission` with `filter` and `tag` (none: the
  // receiver reads no tag).
  FrameJudgement(const Transmission& transmission, size_t f, BpfFilter filter, std::optional<RxTag> tag);

  const std::shared_ptr<const FrameContent>& content() const { return content_; }

  // Whether every transmission has the same flags, and those flags.
  bool uniform() const { return mode_ == Mode::Uniform; }
  uint8_t uniformFlags() const { return uniform_flags_; }
  // Transmissions after which the flags repeat.
  int64_t period() const { return period_; }
  // The flags of transmission k (k >= 0).
  uint8_t flagsOf(int64_t k) const;
  // Bytes its tables take.
  size_t memory() const {
    return by_size_.capacity() * sizeof(by_size_.front()) + by_phase_.capacity() + sizeof(*this);
  }

 private:
  enum class Mode { Uniform, BySize, ByPhase };
  static constexpr uint8_t kJudged = 0x80;  // in by_phase_: judged already

  uint8_t judge(int64_t k) const;
  int64_t timeOf(int64_t k) const { return schedule_->timeOf(k * frames_ + f_); }

  std::shared_ptr<const FrameContent> content_;
  std::shared_ptr<const TransmitSchedule> schedule_;
  int64_t frames_;  // of the stream
  int64_t f_;
  BpfFilter filter_;
  std::optional<RxTag> tag_;
  Mode mode_ = Mode::Uniform;
  uint8_t uniform_flags_ = 0;
  int64_t period_ = 1;
  std::vector<std::pair<int32_t, uint8_t>> by_size_;  // ascending sizes
  mutable std::vector<uint8_t> by_phase_;             // 0 until judged
  mutable std::string bytes_;                         // scratch
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_FRAME_JUDGEMENT_H_
