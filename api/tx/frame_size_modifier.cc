/*
 * Provides the shared base of a frame's size modifiers: the size check that subclasses run before
 * sending, and the lazily created result snapshot. CheckFrameSize first rejects sizes below the
 * minimum and only then asks the port for its maximum MDL. ResultGet creates the snapshot on its
 * first call and returns the same one afterward, and Finalize drops it.
 */
#include "api/tx/frame_size_modifier.h"

#include <utility>

#include "api/base/private_exceptions.h"
#include "api/server/trellimond_port.h"
#include "api/tx/frame.h"
#include "api/tx/frame_result_history.h"
#include "api/tx/frame_size_modifier_result_snapshot.h"
#include "api/tx/stream.h"

namespace API {

namespace Detail {

void CheckFrameSize(const TrellimondPort& port, int64_t size, SizeComparison comparison) {
  // With kUnsigned, a size of -1 becomes a huge unsigned value, so it passes this lower check and
  // fails the upper one; with kSigned it fails here as too small.
  const bool too_small = comparison == SizeComparison::kSigned ? size < FrameSizeModifier::DEFAULT_MIN_SIZE
                                                               : static_cast<uint64_t>(size) <
                                                                     FrameSizeModifier::DEFAULT_MIN_SIZE;
  if (too_small) throw PrivateExceptions::FrameTooSmall(size);
  // The port is queried only after the lower bound passed, so a too-small size costs no request.
  const uint32_t maximum = port.MDLMaximumGet();
  const bool too_large = comparison == SizeComparison::kSigned ? size > static_cast<int64_t>(maximum)
                                                               : static_cast<uint64_t>(size) > maximum;
  if (too_large) throw PrivateExceptions::FrameSizeExceedsMDL(maximum);
}

}  // namespace Detail

FrameSizeModifier::FrameSizeModifier(Frame* frame, std::string name)
    : AbstractObject(frame, std::move(name)), frame_(frame) {}

FrameSizeModifier::~FrameSizeModifier() noexcept(false) = default;

Frame* FrameSizeModifier::FrameGet() const { return frame_; }

FrameSizeModifierResultSnapshot* FrameSizeModifier::ResultGet() {
  if (result_.empty()) {
    Frame* frame = frame_;
    CreateChild<FrameSizeModifierResultSnapshot>(
        result_, this, *frame, [frame] { return frame->ResultHistoryGet()->SamplingIntervalDurationGet(); });
  }
  return result_.get();
}

FrameSizeModifierResultSnapshot* FrameSizeModifier::ResultFind() const {
  return result_.empty() ? nullptr : result_.get();
}

void FrameSizeModifier::CheckFrameSize(int64_t size) const {
  Detail::CheckFrameSize(*frame_->StreamGet()->PortGet(), size, Detail::SizeComparison::kSigned);
}

bool FrameSizeModifier::Finalize() {
  result_.reset();
  return true;
}

}  // namespace API
