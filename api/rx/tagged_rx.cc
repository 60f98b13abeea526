#include "api/rx/tagged_rx.h"

#include <utility>

#include "api/base/private_exceptions.h"
#include "api/tx/frame_tag_tx.h"

namespace API {

TaggedRx::TaggedRx(MetaData* parent, std::string name, FrameTagType type)
    : Rx(parent, std::move(name)), type_(type) {}

TaggedRx::~TaggedRx() noexcept(false) = default;

FrameTagRx* TaggedRx::FrameTagGet() {
  if (tag_.empty()) CreateChild<FrameTagRx>(tag_, this, type_);
  return tag_.get();
}

void TaggedRx::FrameTagSet(FrameTagTx& tag) {
  if (tag.TypeGet() != type_) throw PrivateExceptions::InvalidArgumentException("FrameTag is of incorrect Type");
  const FrameTagFormat* format = tag.FormatGet();
  const FrameTagMetrics* metrics = tag.MetricsGet();
  const FrameTag::frame_position_type position = tag.PositionGet();
  // Through the receive tag, so that what it keeps is dropped with each
  // change (and an equal format is not sent again).
  FrameTagRx* own = FrameTagGet();
  own->FormatSet(*format);
  own->MetricsSet(*metrics);
  own->PositionSet(position);
}

void TaggedRx::FrameTagDefaultSet() {
  FrameTagRx* own = FrameTagGet();
  own->FormatDefaultSet();
  own->MetricsDefaultSet();
  TagPositionDefaultSet();
}

bool TaggedRx::FrameTagRelease() {
  tag_.reset();
  return true;
}

}  // namespace API
