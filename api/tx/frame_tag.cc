/*
 * Implements the behaviour every tag shares: the format and metrics children are built lazily from
 * the subclass's FormatFetch and MetricsFetch on first access, the kept child is handed out on
 * later calls, and both children are released at finalisation.
 */
#include "api/tx/frame_tag.h"

#include <utility>

namespace API {

FrameTag::FrameTag(AbstractObject* parent, std::string name, FrameTagType type)
    : AbstractObject(parent, std::move(name)), type_(type) {}

FrameTag::~FrameTag() noexcept(false) = default;

FrameTagType FrameTag::TypeGet() const { return type_; }

FrameTagFormat* FrameTag::FormatGet() {
  // A fetch happens only while the holder is empty. FormatFetch runs before CreateChild, so if it
  // throws, no child is created and the next call tries again.
  if (format_.empty()) CreateChild<FrameTagFormat>(format_, this, FormatFetch());
  return format_.get();
}

FrameTagMetrics* FrameTag::MetricsGet() {
  if (metrics_.empty()) CreateChild<FrameTagMetrics>(metrics_, this, MetricsFetch());
  return metrics_.get();
}

std::string FrameTag::FormatStringGet() { return FormatGet()->FormatStringGet(); }

void FrameTag::FormatDestroy() { format_.reset(); }

void FrameTag::MetricsDestroy() { metrics_.reset(); }

bool FrameTag::Initialize() {
  AttributeRegister("Type", [this] { return ConvertFrameTagTypeToString(type_); });
  AttributeRegister("Position", [this] { return PositionGet(); });
  return true;
}

bool FrameTag::Finalize() {
  metrics_.reset();
  format_.reset();
  return true;
}

}  // namespace API
