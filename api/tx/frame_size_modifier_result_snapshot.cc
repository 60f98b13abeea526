/*
 * Decodes the size-modifier result reply and keeps per-size packet counts beside the snapshot's
 * shared counters. Decode reads the reply's elements by position. RecordApply replaces the size
 * map with a record's map, and RecordClear empties it, while the base snapshot handles fetching
 * and the other counters.
 */
#include "api/tx/frame_size_modifier_result_snapshot.h"

#include <utility>

#include "api/tx/frame_size_modifier.h"

namespace Quorvane::Communication::Frame {

FrameSizeModifierResult FrameSizeModifierResult::Decode(const RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<RPC::RecursiveAttribute>();
  FrameSizeModifierResult result;
  // Elements are read by position: the timestamp, the counter table, then the map from frame size
  // to packet count.
  RPC::readInt64Attribute(RPC::elementAt(fields, 0), result.refreshTimestamp);
  result.counters = API::FrameCounterTable::Decode(RPC::elementAt(fields, 1));
  RPC::readMapAttribute(RPC::elementAt(fields, 2), result.sizes);
  return result;
}

}  // namespace Quorvane::Communication::Frame

namespace API {

FrameSizeModifierResultSnapshot::FrameSizeModifierResultSnapshot(FrameSizeModifier* modifier,
                                                                 const Quorvane::RPC::AbstractClientObject& frame,
                                                                 IntervalDurationSource interval_duration)
    : CounterSnapshot(modifier, "FrameSizeModifierResult", frame, std::move(interval_duration)) {
  RefreshSingle();
}

FrameSizeModifierResultSnapshot::~FrameSizeModifierResultSnapshot() noexcept(false) = default;

int64_t FrameSizeModifierResultSnapshot::PacketCountGet() const { return CounterSnapshot::PacketCountGet(); }

int64_t FrameSizeModifierResultSnapshot::PacketCountGet(int32_t frame_size) const {
  const auto found = sizes_.find(frame_size);
  // A size absent from the map counts as zero packets, for example size 61 when the map holds only
  // 60.
  return found == sizes_.end() ? 0 : found->second;
}

// Returns zero without consulting any reply data.
int64_t FrameSizeModifierResultSnapshot::PacketCountBelowMinimumGet() const { return 0; }

int64_t FrameSizeModifierResultSnapshot::PacketCountAboveMaximumGet() const { return 0; }

void FrameSizeModifierResultSnapshot::RecordApply(
    const Quorvane::Communication::Frame::FrameSizeModifierResult& item) {
  sizes_ = item.sizes;
}

void FrameSizeModifierResultSnapshot::RecordClear() { sizes_.clear(); }

}  // namespace API
