/*
 * Forwards each tag read and change to the owning receiver, which sends the commands. After a
 * change succeeds, it drops the kept format and metrics objects so that the next read fetches them
 * anew. Format changes drop both through KeptDrop; metrics changes drop only the metrics.
 */
#include "api/rx/frame_tag_rx.h"

#include <cstdint>
#include <limits>

#include "api/base/private_exceptions.h"
#include "api/rx/tagged_rx.h"

namespace API {

FrameTagRx::FrameTagRx(TaggedRx* receiver, FrameTagType type)
    : FrameTag(receiver, "FrameTagRx", type), receiver_(receiver) {}

FrameTagRx::~FrameTagRx() noexcept(false) = default;

FrameTag::frame_position_type FrameTagRx::PositionGet() const {
  return static_cast<frame_position_type>(receiver_->TagPositionGet());
}

void FrameTagRx::PositionSet(frame_position_type position) {
  // The wire carries a signed 32-bit position: a larger one would arrive as
  // a negative number.
  if (position > static_cast<frame_position_type>(std::numeric_limits<int32_t>::max())) {
    throw PrivateExceptions::OutOfRange(std::to_string(position));
  }
  receiver_->TagPositionSet(static_cast<int32_t>(position));
}

void FrameTagRx::FormatSet(const FrameTagFormat& format) {
  const FrameTagFormat* current = FormatGet();
  if (&format == current) return;
  // Copies: `format` may be a kept object that the drop below destroys.
  const packet::TagFormat wanted = format.ValueGet();
  const packet::TagFormat held = current->ValueGet();
  // Equal values send nothing. A format of the other tag type is refused before anything is sent.
  if (wanted == held) return;
  if (wanted.TypeGet() != held.TypeGet()) {
    throw PrivateExceptions::InvalidArgumentException("FrameTagFormat is for different Frame Tag Type");
  }
  // The kept objects are dropped only after the receiver's set returns, so a refusal keeps them.
  receiver_->TagFormatSet(wanted);
  KeptDrop();
}

void FrameTagRx::FormatSetFromString(const std::string& format) {
  const packet::TagType type = FormatGet()->ValueGet().TypeGet();
  // The parser is chosen by the current format's type, so a text naming the other type's format
  // fails to parse and nothing is sent.
  const int32_t code = type == packet::TagType::SequenceNumber ? static_cast<int32_t>(ParseSequenceNumberFormat(format))
                                                               : static_cast<int32_t>(ParseTimeStampFormat(format));
  receiver_->TagFormatSet(packet::TagFormat(type, code));
  KeptDrop();
}

void FrameTagRx::FormatDefaultSet() {
  receiver_->TagFormatDefaultSet();
  KeptDrop();
}

void FrameTagRx::MetricsSet(const FrameTagMetrics& metrics) {
  // Only the length and alignment are copied into the values sent; the kept format stays.
  packet::TagMetrics values;
  values.length = metrics.LengthGet();
  values.alignment = metrics.AlignmentGet();
  receiver_->TagMetricsSet(values);
  MetricsDestroy();
}

void FrameTagRx::MetricsDefaultSet() {
  receiver_->TagMetricsDefaultSet();
  MetricsDestroy();
}

void FrameTagRx::PositionDefaultSet() { receiver_->TagPositionDefaultSet(); }

packet::TagFormat FrameTagRx::FormatFetch() const { return receiver_->TagFormatGet(); }

packet::TagMetrics FrameTagRx::MetricsFetch() const { return receiver_->TagMetricsGet(); }

void FrameTagRx::KeptDrop() {
  MetricsDestroy();
  FormatDestroy();
}

}  // namespace API
