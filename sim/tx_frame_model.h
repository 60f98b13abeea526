#ifndef TRELLIMOND_SIM_TX_FRAME_MODEL_H_
#define TRELLIMOND_SIM_TX_FRAME_MODEL_H_

// One frame of a modelled stream: its bytes (60 zero bytes at creation; the
// server takes 60 to 8192), its automatic header settings (all off at
// creation), its two tags, its size modifier and the id of its field
// modifier, and its transmit counters: totals and history (CounterHistory)
// and how many transmissions it had of each size.
//
// Tags: a tag of type 0 (time stamp) or 1 (sequence number) is disabled at
// creation and placed automatically. Its position counts bytes from the end
// of the frame back to the tag's start; a set position must lie in [tag
// length, frame length]. An automatic tag sits at the very end of the frame,
// or, when it would overlap the other enabled tag, right before it (the
// time stamp is placed first). Formats: FrameTagCodec::kTransmitFormats.
//
// Size modifiers (no command removes one, so the last set stays): growing
// or random between a minimum of at least 60 bytes and a maximum of at most
// the port's maximum MDL; step and iteration of at least 1.
//
// Setters throw the server's errors and leave the frame unchanged then.
//
// Thread-safety: none; the model's mutex guards it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/counter_history.h"
#include "sim/field_modifier_model.h"
#include "sim/frame_content.h"
#include "sim/frame_headers.h"
#include "sim/size_pattern.h"

namespace sim {

class TxFrameModel {
 public:
  using History = CounterHistory<1>;
  static constexpr size_t kMinimumLength = 60;
  static constexpr size_t kMaximumLength = 8192;

  enum class Flag { L3Checksum, L3Length, L4Checksum, L4Length };

  struct SizeModifier {
    enum class Kind { Growing, Random };
    Kind kind = Kind::Growing;
    int64_t minimum = 60;
    int64_t maximum = 1514;
    int64_t step = 1;
    int64_t iteration = 1;
  };

  TxFrameModel(Quorvane::RPC::RemoteId id, Quorvane::RPC::RemoteId stream, uint64_t seed, int64_t now);

  const Quorvane::RPC::RemoteId& id() const { return id_; }
  const Quorvane::RPC::RemoteId& stream() const { return stream_; }

  const std::string& bytes() const { return bytes_; }
  // BadFrameLength outside [kMinimumLength, kMaximumLength].
  void setBytes(std::string bytes);

  bool flag(Flag flag) const;
  void setFlag(Flag flag, bool enabled);

  // Tags; `type` must be 0 or 1 (InvalidConfig otherwise).
  bool tagEnabled(int32_t type) const;
  void enableTag(int32_t type, bool enabled);
  // The position the tag has (an automatic one as resolved now).
  int32_t tagPosition(int32_t type) const;
  // InvalidConfig outside [tag length, frame length].
  void setTagPosition(int32_t type, int32_t position);
  void setAutomaticTagPosition(int32_t type);
  FrameTagCodec::Format tagFormat(int32_t type) const;

  const std::optional<SizeModifier>& sizeModifier() const { return size_modifier_; }
  // FrameTooSmall below 60 bytes, FrameSizeExceedsMDL above `maximum_mdl`,
  // InvalidConfig for a minimum above the maximum, a step or iteration
  // below 1 or an iteration above INT32_MAX.
  void setSizeModifier(const SizeModifier& modifier, uint32_t maximum_mdl);

  const std::optional<Quorvane::RPC::RemoteId>& fieldModifier() const { return field_modifier_; }
  void setFieldModifier(std::optional<Quorvane::RPC::RemoteId> id) { field_modifier_ = std::move(id); }

  // The frame as a run takes it, with `field` (null: none).
  std::shared_ptr<const FrameContent> content(const FieldModifierModel* field) const;

  // --- Counters ----------------------------------------------------------
  History& history() { return history_; }
  const History& history() const { return history_; }
  // Notes that transmissions `k` of `content` were sent (for the sizes).
  void noteSent(const std::shared_ptr<const FrameContent>& content, int64_t k_begin, int64_t k_end);
  // Transmissions per size since the last clear.
  const std::map<int32_t, int64_t>& sizeCounts() const;
  // Zeroes the counters and the sizes, restarting the history now.
  void clearCounters();
  // "Frame.GetFrameSizeModifierResult": LIST[INT64 now, counter table,
  // LIST[INT32 sizes, INT64 counts]].
  Quorvane::RPC::RecursiveAttribute sizeModifierResult() const;

 private:
  struct Tag {
    bool enabled = false;
    bool automatic = true;
    int32_t position = 0;  // when not automatic
  };
  struct Sent {
    std::shared_ptr<const FrameContent> content;
    int64_t begin;
    int64_t end;
  };
  static constexpr size_t kMaximumPending = 64;

  const Tag& tag(int32_t type) const;
  void foldSizes(size_t keep) const;

  Quorvane::RPC::RemoteId id_;
  Quorvane::RPC::RemoteId stream_;
  uint64_t seed_;
  std::string bytes_;
  FrameHeaders::Automatic automatic_;
  std::array<Tag, FrameTagCodec::kTypeCount> tags_;
  std::optional<SizeModifier> size_modifier_;
  std::optional<Quorvane::RPC::RemoteId> field_modifier_;
  History history_;
  // Sizes are counted lazily: what was sent is noted, and counted when
  // asked for (or when too much is noted).
  mutable std::vector<Sent> pending_;
  mutable std::map<int32_t, int64_t> sizes_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_TX_FRAME_MODEL_H_
