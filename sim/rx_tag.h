#ifndef TRELLIMOND_SIM_RX_TAG_H_
#define TRELLIMOND_SIM_RX_TAG_H_

// Where and how a receiver looks for the tag of its type in the frames it
// judges: a time stamp (latency receivers) or a sequence number
// (out-of-sequence detectors), in a format of that type (FrameTagCodec),
// `position` bytes before the frame's end. By default a receiver reads the
// format that the server's frames carry (FrameTagCodec::kTransmitFormats)
// at the very end of the frame (the position is the tag's length); its
// metrics are those of the format: its length, alignment 1.
//
// A frame carries a tag the receiver reads when the frame was sent with an
// enabled tag of the receiver's type that fits the frame, at the receiver's
// position, in an encoding that the receiver's format reads (the same
// resolution for time stamps; a "_CRC" format reads only tags with a CRC),
// and when the bytes there hold that tag's value as sent. Any other frame
// counts as invalid for the receiver.
//
// Setters throw the server's errors and leave the settings unchanged then.
//
// Thread-safety: a value type.

#include <cstdint>
#include <string>

#include "sim/frame_content.h"
#include "sim/frame_tag_codec.h"

namespace sim {

class RxTag {
 public:
  // The largest position: the longest frame a port receives.
  static constexpr int32_t kMaximumPosition = 65535;

  // REQUIRES: type is FrameTagCodec::kTimeStamp or kSequenceNumber.
  explicit RxTag(int32_t type);

  int32_t type() const { return format_.type; }
  const FrameTagCodec::Format& format() const { return format_; }
  // UnsupportedConfig for a format of the other tag type, InvalidConfig for
  // a format that does not exist. A set position shorter than the new
  // format's tag grows to its length.
  void setFormat(FrameTagCodec::Format format);
  void setDefaultFormat() { setFormat(FrameTagCodec::kTransmitFormats[type()]); }

  int32_t length() const { return static_cast<int32_t>(FrameTagCodec::length(format_)); }
  int32_t alignment() const { return static_cast<int32_t>(FrameTagCodec::alignment(format_)); }
  // UnsupportedConfig unless [length(), alignment()]: the metrics follow the format.
  void setMetrics(int32_t length, int32_t alignment) const;

  // The tag's length until a position is set.
  int32_t position() const { return automatic_ ? length() : position_; }
  // InvalidConfig outside [length(), kMaximumPosition].
  void setPosition(int32_t position);
  void setDefaultPosition() { automatic_ = true; }

  // Nanoseconds per unit of a time stamp (1 for a sequence number).
  int64_t resolution() const { return FrameTagCodec::resolution(format_); }

  // Whether `bytes`, transmission k of `content` sent at `time`, carry a
  // tag this receiver reads (see above).
  bool readable(const FrameContent& content, const std::string& bytes, int64_t k, int64_t time) const;

 private:
  FrameTagCodec::Format format_;
  bool automatic_ = true;
  int32_t position_ = 0;  // when not automatic
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_RX_TAG_H_
