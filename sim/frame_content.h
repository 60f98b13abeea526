#ifndef TRELLIMOND_SIM_FRAME_CONTENT_H_
#define TRELLIMOND_SIM_FRAME_CONTENT_H_

// What one frame of a stream puts on the wire, frozen at the moment a run
// (or a change during a run) takes it: its bytes, its automatic header
// fields, its tags, its size pattern and its field modifier. Transmission k
// of the frame (k counts the frame's own transmissions from the start of
// the run) sent at time t is built as the server builds it:
//
//   1. the bytes, cut or padded with zeros to sizes().sizeOf(k);
//   2. the field modifier's value of transmission k, where the field lies
//      wholly within the frame;
//   3. each enabled tag, `position` bytes before the end of the frame: the
//      time stamp of t, the sequence number k (a tag that would reach into
//      the destination address of a short frame is left out);
//   4. the automatic length and checksum fields (FrameHeaders).
//
// The switch forwards a frame by the destination address of its bytes,
// which neither modifiers nor tags change.
//
// Thread-safety: immutable after construction.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/field_modifier_model.h"
#include "sim/frame_headers.h"
#include "sim/frame_tag_codec.h"
#include "sim/size_pattern.h"

namespace sim {

class FrameContent {
 public:
  using MacAddress = std::array<uint8_t, 6>;

  struct Tag {
    bool enabled = false;
    int32_t position = 0;  // bytes from the frame's end back to the tag's start
    FrameTagCodec::Format format;
  };
  using Tags = std::array<Tag, FrameTagCodec::kTypeCount>;

  // REQUIRES: bytes of at least the address size, positions of at least the
  // tag's length.
  FrameContent(std::string bytes, FrameHeaders::Automatic automatic, Tags tags, SizePattern sizes,
               std::optional<FieldModifierModel> field);

  const std::string& bytes() const { return bytes_; }
  const SizePattern& sizes() const { return sizes_; }
  const Tags& tags() const { return tags_; }
  const std::optional<FieldModifierModel>& field() const { return field_; }
  const FrameHeaders::Automatic& automatic() const { return automatic_; }

  const MacAddress& destination() const { return destination_; }
  // A group (broadcast or multicast) destination: the lowest bit of its first byte.
  bool toGroup() const { return (destination_[0] & 1) != 0; }

  // Transmission k sent at `time` (ns since 1970), into `out`.
  void build(int64_t k, int64_t time, std::string& out) const;
  std::string build(int64_t k, int64_t time) const;

  // Transmissions after which everything but the tags (and the checksums
  // that cover them) repeats; saturated at the int64 limit.
  int64_t period() const;

 private:
  std::string bytes_;
  FrameHeaders::Automatic automatic_;
  Tags tags_;
  SizePattern sizes_;
  std::optional<FieldModifierModel> field_;
  MacAddress destination_{};
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_FRAME_CONTENT_H_
