/*
 * Implements the receiver's tag settings and the per-frame check for a readable tag. Each setter
 * validates against FrameTagCodec and throws before it changes anything. An automatic position
 * follows the format's length without being stored; an explicit one is kept, but it grows when a
 * longer format is set. readable() compares the frame's sent tag settings with the receiver's,
 * then decodes the bytes at the position counted from the frame's end and compares them with the
 * value expected from the transmission time or index.
 */
#include "sim/rx_tag.h"

#include <optional>

#include "rpc/remote_errors.h"

namespace sim {

namespace remote = Quorvane::Communication;

namespace {

constexpr size_t kAddressSize = 6;  // a tag never reaches into the destination address
// Sequence numbers are compared in their low 32 bits: transmission k = 4294967301 (2^32 + 5)
// expects 5.
constexpr uint64_t kSequenceMask = 0xffffffffULL;

std::string formatText(FrameTagCodec::Format format) {
  return "[" + std::to_string(format.type) + ", " + std::to_string(format.format) + "]";
}

}  // namespace

// Starts with the transmit format of `type` and an automatic position.
RxTag::RxTag(int32_t type) : format_(FrameTagCodec::kTransmitFormats[type]) {}

void RxTag::setFormat(FrameTagCodec::Format format) {
  // The type is checked first, so a format of the other tag type gives UnsupportedConfig even when
  // that format also does not exist.
  if (format.type != type()) {
    throw remote::UnsupportedConfig("Tag format " + formatText(format) + ": this receiver reads tags of type " +
                                    std::to_string(type()));
  }
  if (!FrameTagCodec::valid(format)) throw remote::InvalidConfig("Unknown tag format " + formatText(format));
  format_ = format;
  // For example, an explicit position of 4 becomes 8 when a format of length 8 is set.
  if (!automatic_ && position_ < length()) position_ = length();
}

// This setter is const and stores nothing; it only accepts metrics equal to the current format's.
void RxTag::setMetrics(int32_t length, int32_t alignment) const {
  if (length != this->length() || alignment != this->alignment()) {
    throw remote::UnsupportedConfig("Tag metrics [" + std::to_string(length) + ", " + std::to_string(alignment) +
                                    "]: tags of format " + formatText(format_) + " take [" +
                                    std::to_string(this->length()) + ", " + std::to_string(this->alignment()) + "]");
  }
}

void RxTag::setPosition(int32_t position) {
  if (position < length() || position > kMaximumPosition) {
    throw remote::InvalidConfig("Tag position " + std::to_string(position) + " is outside [" +
                                std::to_string(length()) + ", " + std::to_string(kMaximumPosition) + "]");
  }
  automatic_ = false;
  position_ = position;
}

bool RxTag::readable(const FrameContent& content, const std::string& bytes, int64_t k, int64_t time) const {
  const FrameContent::Tag& sent = content.tags()[static_cast<size_t>(type())];
  const size_t size = bytes.size();
  // The tag starts `position` bytes before the end, so it must not reach into the first six bytes:
  // a 64-byte frame allows positions up to 58.
  if (!sent.enabled || sent.position != position() || static_cast<size_t>(sent.position) > size - kAddressSize) {
    return false;
  }
  if (FrameTagCodec::resolution(sent.format) != resolution()) return false;
  if (FrameTagCodec::hasCrc(format_) && !FrameTagCodec::hasCrc(sent.format)) return false;
  // The bytes hold the value as sent, unless something was written over them.
  const std::optional<int64_t> value = FrameTagCodec::read(format_, &bytes[size - static_cast<size_t>(position())]);
  if (!value) return false;
  // A time stamp carries whole resolution units, so with a resolution of 10 ns a send time of 1234
  // expects 1230.
  const int64_t expected = type() == FrameTagCodec::kTimeStamp ? time / resolution() * resolution()
                                                                 : static_cast<int64_t>(static_cast<uint64_t>(k) & kSequenceMask);
  return *value == expected;
}

}  // namespace sim
