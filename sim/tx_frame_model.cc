/*
 * Holds one transmit frame's settings, checks them in each setter before changing anything, and
 * turns them into a shared FrameContent snapshot for a run. An automatic tag position is resolved
 * on each query from the other tag's state, so it follows changes of that tag. Size counts are
 * gathered lazily. noteSent records ranges of transmission indices per content snapshot and merges
 * adjacent ones, and foldSizes turns the oldest ranges into per-size counts when the list fills or
 * when the counts are read.
 */
#include "sim/tx_frame_model.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "rpc/remote_errors.h"
#include "sim/seeded_random.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

// Salts that give each random pattern of a frame its own seed.
constexpr uint64_t kSizeSalt = 0x73697a65;  // "size"

// Formats an inclusive range, as "[low, high]", for error messages.
std::string rangeText(int64_t low, int64_t high) {
  return "[" + std::to_string(low) + ", " + std::to_string(high) + "]";
}

}  // namespace

TxFrameModel::TxFrameModel(rpc::RemoteId id, rpc::RemoteId stream, uint64_t seed, int64_t now)
    : id_(std::move(id)), stream_(std::move(stream)), seed_(seed), bytes_(kMinimumLength, '\0'), history_(now) {}

void TxFrameModel::setBytes(std::string bytes) {
  // Checked before the move, so a rejected string leaves the old bytes in place; for example, 59
  // or 8193 bytes throw.
  if (bytes.size() < kMinimumLength || bytes.size() > kMaximumLength) {
    throw remote::BadFrameLength("Frame length " + std::to_string(bytes.size()) + " is outside " +
                                 rangeText(kMinimumLength, kMaximumLength));
  }
  bytes_ = std::move(bytes);
}

bool TxFrameModel::flag(Flag flag) const {
  switch (flag) {
    case Flag::L3Checksum: return automatic_.l3Checksum;
    case Flag::L3Length: return automatic_.l3Length;
    case Flag::L4Checksum: return automatic_.l4Checksum;
    case Flag::L4Length: return automatic_.l4Length;
  }
  // Reached only for a value outside the four enumerators.
  return false;
}

void TxFrameModel::setFlag(Flag flag, bool enabled) {
  switch (flag) {
    case Flag::L3Checksum: automatic_.l3Checksum = enabled; break;
    case Flag::L3Length: automatic_.l3Length = enabled; break;
    case Flag::L4Checksum: automatic_.l4Checksum = enabled; break;
    case Flag::L4Length: automatic_.l4Length = enabled; break;
  }
}

const TxFrameModel::Tag& TxFrameModel::tag(int32_t type) const {
  // Validates type and returns its slot. The other tag methods call it first, so an out-of-range
  // type throws before tags_ or kTransmitFormats is indexed.
  if (type != FrameTagCodec::kTimeStamp && type != FrameTagCodec::kSequenceNumber) {
    throw remote::InvalidConfig("Tag type " + std::to_string(type) +
                                " is neither 0 (time stamp) nor 1 (sequence number)");
  }
  return tags_[static_cast<size_t>(type)];
}

FrameTagCodec::Format TxFrameModel::tagFormat(int32_t type) const {
  // Called only for its check.
  tag(type);
  return FrameTagCodec::kTransmitFormats[type];
}

bool TxFrameModel::tagEnabled(int32_t type) const { return tag(type).enabled; }

void TxFrameModel::enableTag(int32_t type, bool enabled) {
  tag(type);
  tags_[static_cast<size_t>(type)].enabled = enabled;
}

int32_t TxFrameModel::tagPosition(int32_t type) const {
  const Tag& self = tag(type);
  // A set position is returned as is, without comparing it to the current frame length.
  if (!self.automatic) return self.position;
  const auto length = static_cast<int32_t>(FrameTagCodec::length(tagFormat(type)));
  // With the types 0 and 1, this yields the other type.
  const int32_t other = 1 - type;
  const Tag& placed = tags_[static_cast<size_t>(other)];
  // The time stamp is placed first, so an automatic sequence number makes
  // way for it and not the other way round.
  if (!placed.enabled || (placed.automatic && other > type)) return length;
  // The recursion goes one level deep at most. For type 1, the call resolves type 0, which is
  // manual or returns at the check above because its other type is greater. For type 0, it reaches
  // here only when type 1 is manual.
  const int32_t other_position = tagPosition(other);
  const auto other_length = static_cast<int32_t>(FrameTagCodec::length(tagFormat(other)));
  // Spans counted back from the frame's end, [position - length, position):
  // the tag at the very end covers [0, length).
  const bool overlap = 0 < other_position && other_position - other_length < length;
  return overlap ? other_position + length : length;
}

void TxFrameModel::setTagPosition(int32_t type, int32_t position) {
  const auto length = static_cast<int32_t>(FrameTagCodec::length(tagFormat(type)));
  // tagFormat validates type first. For example, a 4-byte tag in a 60-byte frame accepts positions
  // 4 to 60.
  if (position < length || static_cast<size_t>(position) > bytes_.size()) {
    throw remote::InvalidConfig("Tag position " + std::to_string(position) + " is outside " +
                                rangeText(length, static_cast<int64_t>(bytes_.size())));
  }
  // Keeps enabled and clears automatic; only the frame length at this moment is checked.
  tags_[static_cast<size_t>(type)] = Tag{tags_[static_cast<size_t>(type)].enabled, false, position};
}

void TxFrameModel::setAutomaticTagPosition(int32_t type) {
  tag(type);
  // The stored position is kept but ignored while the tag is automatic.
  tags_[static_cast<size_t>(type)].automatic = true;
}

void TxFrameModel::setSizeModifier(const SizeModifier& modifier, uint32_t maximum_mdl) {
  // Both bounds go through the same checks, minimum first, so the first failing bound decides
  // which error is thrown.
  for (int64_t size : {modifier.minimum, modifier.maximum}) {
    if (size < static_cast<int64_t>(kMinimumLength)) {
      throw remote::FrameTooSmall(std::to_string(size));
    }
    if (size > static_cast<int64_t>(maximum_mdl)) {
      throw remote::FrameSizeExceedsMDL(std::to_string(maximum_mdl));
    }
  }
  // Each bound is in range on its own; this checks their order.
  if (modifier.minimum > modifier.maximum) {
    throw remote::InvalidConfig("Minimum size " + std::to_string(modifier.minimum) + " is above the maximum " +
                                std::to_string(modifier.maximum));
  }
  // Step and iteration are checked only for growing modifiers; a random one keeps whatever values
  // it carries.
  if (modifier.kind == SizeModifier::Kind::Growing &&
      (modifier.step < 1 || modifier.iteration < 1 || modifier.iteration > std::numeric_limits<int32_t>::max())) {
    throw remote::InvalidConfig("Step " + std::to_string(modifier.step) + " and iteration " +
                                std::to_string(modifier.iteration) + " must be at least 1 (iteration at most " +
                                std::to_string(std::numeric_limits<int32_t>::max()) + ")");
  }
  // Reached only when every check passed, so a refused modifier leaves the previous one in place.
  size_modifier_ = modifier;
}

std::shared_ptr<const FrameContent> TxFrameModel::content(const FieldModifierModel* field) const {
  // Without a size modifier, every transmission has the frame's own length.
  SizePattern sizes = SizePattern::fixed(static_cast<int32_t>(bytes_.size()));
  if (size_modifier_) {
    const auto minimum = static_cast<int32_t>(size_modifier_->minimum);
    const auto maximum = static_cast<int32_t>(size_modifier_->maximum);
    if (size_modifier_->kind == SizeModifier::Kind::Growing) {
      // A step beyond the range gives one size; the cap keeps it an int32.
      const auto step = static_cast<int32_t>(std::min<int64_t>(size_modifier_->step, maximum - minimum + 1));
      sizes = SizePattern::growing(minimum, maximum, step, size_modifier_->iteration);
    } else {
      // The pattern's seed comes only from seed_ and a fixed salt.
      sizes = SizePattern::random(minimum, maximum, SeededRandom::mix(seed_ ^ kSizeSalt));
    }
  }
  FrameContent::Tags tags;
  for (int32_t type : {FrameTagCodec::kTimeStamp, FrameTagCodec::kSequenceNumber}) {
    // Automatic positions are resolved here, so the snapshot fixes them for the run.
    tags[static_cast<size_t>(type)] = {tags_[static_cast<size_t>(type)].enabled, tagPosition(type), tagFormat(type)};
  }
  std::optional<FieldModifierModel> modifier;
  // The modifier is copied into the content, so a later change reaches a run only through new
  // content built by frameChanged.
  if (field != nullptr) modifier = *field;
  return std::make_shared<const FrameContent>(bytes_, automatic_, tags, std::move(sizes), std::move(modifier));
}

void TxFrameModel::noteSent(const std::shared_ptr<const FrameContent>& content, int64_t k_begin, int64_t k_end) {
  // An empty or reversed range counts nothing.
  if (k_end <= k_begin) return;
  // A range that continues the last one for the same content extends it; for example, [0, 10)
  // followed by [10, 25) becomes [0, 25).
  if (!pending_.empty() && pending_.back().content == content && pending_.back().end == k_begin) {
    pending_.back().end = k_end;
    return;
  }
  // With 64 ranges pending, the oldest 32 are counted into sizes_ first, which bounds the list.
  if (pending_.size() == kMaximumPending) foldSizes(kMaximumPending / 2);
  pending_.push_back(Sent{content, k_begin, k_end});
}

void TxFrameModel::foldSizes(size_t keep) const {
  // Folds all but the newest keep entries: a keep of 0 folds everything, and a keep at or above
  // the size folds nothing.
  const size_t fold = pending_.size() > keep ? pending_.size() - keep : 0;
  // countInto adds the sizes of transmissions begin to end of that content's pattern to sizes_.
  for (size_t i = 0; i < fold; ++i) pending_[i].content->sizes().countInto(pending_[i].begin, pending_[i].end, sizes_);
  // Ranges are erased only after they are counted, oldest first.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(fold));
}

const std::map<int32_t, int64_t>& TxFrameModel::sizeCounts() const {
  // This method is const yet folds pending_, which is why both containers are mutable.
  foldSizes(0);
  return sizes_;
}

void TxFrameModel::clearCounters() {
  history_.reset();
  // Pending ranges are dropped uncounted, so sizes sent before the clear never reach sizes_.
  pending_.clear();
  sizes_.clear();
}

rpc::RecursiveAttribute TxFrameModel::sizeModifierResult() const {
  std::vector<int> sizes;
  std::vector<int64_t> counts;
  // sizeCounts folds everything pending first. The map's order yields ascending sizes, with each
  // count at the same index as its size.
  for (const auto& [size, count] : sizeCounts()) {
    sizes.push_back(size);
    counts.push_back(count);
  }
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(history_.now())),
                                 history_.totalsSample(),
                                 rpc::makeListAttribute({rpc::makeIntAttribute(std::move(sizes)),
                                                         rpc::makeInt64Attribute(std::move(counts))})});
}

}  // namespace sim
