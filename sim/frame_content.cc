/*
 * Builds the bytes of each transmission of a frame from its frozen content and gives the period
 * after which they repeat. The constructor copies the destination address out of the bytes once.
 * build then applies the size, the field modifier, the tags and the header fixes in that order, so
 * the lengths and checksums cover the final bytes.
 */
#include "sim/frame_content.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace sim {

namespace {

constexpr size_t kAddressSize = 6;

// The least common multiple, computed as (a / gcd) * b in 128 bits and capped at the int64
// maximum; for example, 4 and 6 give (4 / 2) * 6 = 12.
int64_t lcmSaturated(int64_t a, int64_t b) {
  const int64_t divisor = std::gcd(a, b);
  const __int128 product = static_cast<__int128>(a / divisor) * b;
  constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
  return product > kMaximum ? kMaximum : static_cast<int64_t>(product);
}

}  // namespace

FrameContent::FrameContent(std::string bytes, FrameHeaders::Automatic automatic, Tags tags, SizePattern sizes,
                           std::optional<FieldModifierModel> field)
    : bytes_(std::move(bytes)),
      automatic_(automatic),
      tags_(tags),
      sizes_(std::move(sizes)),
      field_(std::move(field)) {
  // At most six bytes are copied; a shorter frame leaves the rest of destination_ at zero.
  std::copy_n(bytes_.begin(), std::min(bytes_.size(), kAddressSize), destination_.begin());
}

void FrameContent::build(int64_t k, int64_t time, std::string& out) const {
  const auto size = static_cast<size_t>(sizes_.sizeOf(k));
  out.assign(bytes_, 0, std::min(size, bytes_.size()));
  out.resize(size, '\0');
  if (field_) {
    const auto offset = static_cast<size_t>(field_->offset());
    const auto length = static_cast<size_t>(field_->length());
    // A field that does not fit wholly within this transmission's size is skipped rather than cut.
    if (offset + length <= size) {
      const uint64_t value = field_->valueOf(k);
      // The value is written big-endian, with byte i taking bits 8 * (length - 1 - i); for
      // example, length 2 and value 0x1234 write 0x12 and then 0x34.
      for (size_t i = 0; i < length; ++i) out[offset + i] = static_cast<char>((value >> (8 * (length - 1 - i))) & 0xff);
    }
  }
  for (const Tag& tag : tags_) {
    // A tag's position counts back from the end, so a position above size - 6 would reach into the
    // destination address, and such a tag is left out.
    if (!tag.enabled || static_cast<size_t>(tag.position) > size - kAddressSize) continue;
    FrameTagCodec::write(tag.format, time, static_cast<uint64_t>(k), &out[size - static_cast<size_t>(tag.position)]);
  }
  FrameHeaders::apply(automatic_, out);
}

std::string FrameContent::build(int64_t k, int64_t time) const {
  std::string out;
  build(k, time, out);
  return out;
}

int64_t FrameContent::period() const {
  const int64_t sizes = sizes_.period();
  // With a field modifier, the period is the lcm of the two periods; for example, sizes repeating
  // every 3 and a field every 4 give 12.
  return field_ ? lcmSaturated(sizes, field_->period()) : sizes;
}

}  // namespace sim
