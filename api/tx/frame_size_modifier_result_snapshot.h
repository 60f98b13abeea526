#ifndef TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_RESULT_SNAPSHOT_H_

// The result of a frame's size modifier ("Frame.GetFrameSizeModifierResult"
// on the frame's RemoteId): the frame's transmit counters and the number of
// frames sent per frame size. The modifier creates it on its first
// ResultGet (which fetches once) and owns it; it changes only when
// refreshed (alone or batched with "Frame.GetFrameSizeModifierResult/Batch")
// and when the frame's ResultClear clears it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <map>

#include "api/base/counter_snapshot.h"
#include "api/base/proxiable.h"
#include "api/base/result_counters_size_distribution.h"
#include "api/base/type_name.h"
#include "api/commands/frame.h"
#include "api/tx/transmit_counters.h"

namespace API {
class FrameSizeModifier;
class FrameSizeModifierResultSnapshot;
}  // namespace API

namespace Quorvane::Communication::Frame {

// One reply of "Frame.GetFrameSizeModifierResult".
struct FrameSizeModifierResult {
  int64_t refreshTimestamp = 0;  // ns
  API::FrameCounterTable counters;
  std::map<int32_t, int64_t> sizes;  // frame size -> frames sent

  // Reads LIST[INT64[time, ...], counter table, LIST[INT32 sizes, INT64
  // counts], ...] (a repeated size keeps its last count). Throws the value
  // readers' errors, the table's, and std::runtime_error "Deserialization
  // failed for std::map: number of keys != number of values." for size and
  // count lists of unequal length.
  static FrameSizeModifierResult Decode(const RPC::RecursiveAttribute& node);
};

}  // namespace Quorvane::Communication::Frame

TRELLIMOND_TYPE_NAME(API::FrameSizeModifierResultSnapshot, "class API::FrameSizeModifierResultSnapshot")

namespace API {

/// The result of a frame's size modifier: the frame's transmit counters and
/// how many frames of each size were sent, as the last refresh
/// (AbstractObject.Refresh) brought them. Reading sends nothing.
class FrameSizeModifierResultSnapshot
    : public CounterSnapshot<FrameSizeModifierResultSnapshot,
                             Quorvane::Communication::Frame::FrameSizeModifierResult,
                             Quorvane::Communication::Frame::GetFrameSizeModifierResult, kTransmitIntervalDuration,
                             ResultCountersSizeDistribution>,
      public proxy::Proxiable<FrameSizeModifierResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(FrameSizeModifierResultSnapshot)

 public:
  // The result of `modifier` (its parent) of the frame whose client and id
  // (`frame`, borrowed) carry the commands; fetches once. A reply without
  // the interval duration takes `interval_duration` (the frame's history's
  // interval). Throws what the fetch throws. Only size modifiers construct
  // it.
  FrameSizeModifierResultSnapshot(FrameSizeModifier* modifier, const Quorvane::RPC::AbstractClientObject& frame,
                                  IntervalDurationSource interval_duration);
  ~FrameSizeModifierResultSnapshot() noexcept(false) override;

  /// Without an argument, the number of frames sent (counter 100); with a
  /// frame size, the number of frames sent with exactly that size, 0 for a
  /// size never sent (never an error). Sends nothing.
  ///
  /// :param frame_size: a frame size, bytes
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: without an argument, the server did not send the
  ///     counter (CounterUnavailable).
  int64_t PacketCountGet() const override;
  int64_t PacketCountGet(int32_t frame_size) const override;
  /// Always 0: the server reports no frames below the sizes it counts.
  ///
  /// :return: 0
  /// :rtype: int
  int64_t PacketCountBelowMinimumGet() const override;
  /// Always 0: the server reports no frames above the sizes it counts.
  ///
  /// :return: 0
  /// :rtype: int
  int64_t PacketCountAboveMaximumGet() const override;

 protected:
  // Keeps or empties the counts per size.
  void RecordApply(const Quorvane::Communication::Frame::FrameSizeModifierResult& item) override;
  void RecordClear() override;

 private:
  std::map<int32_t, int64_t> sizes_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_RESULT_SNAPSHOT_H_
