#ifndef TRELLIMOND_API_TX_FRAME_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_TX_FRAME_RESULT_SNAPSHOT_H_

// The latest transmit counters of a frame ("Frame.GetCumulativeSnapshot").
// The frame creates it on its first ResultGet (which fetches once) and owns
// it; it changes only when refreshed, alone or batched with
// "Frame.GetCumulativeSnapshot/Batch", and when the frame's ResultClear
// clears it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_snapshot.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/frame.h"
#include "api/tx/transmit_counters.h"

namespace API {
class FrameResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameResultSnapshot, "class API::FrameResultSnapshot")

namespace API {

/// The latest transmit counters of a frame, as its last refresh brought
/// them (AbstractObject.Refresh, or a refresh of many results at once).
/// Reading a counter sends nothing.
class FrameResultSnapshot
    : public CounterSnapshot<FrameResultSnapshot, Quorvane::Communication::Frame::Result,
                             Quorvane::Communication::Frame::GetCumulativeSnapshot, kTransmitIntervalDuration>,
      public proxy::Proxiable<FrameResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(FrameResultSnapshot)

 public:
  // The snapshot of the frame `frame` (its parent), whose client and id
  // (`remote`, borrowed) carry the commands; fetches once. A reply without
  // the interval duration takes `interval_duration` (the frame's history's
  // interval) when given. Throws what the fetch throws. Only frames
  // construct it.
  FrameResultSnapshot(AbstractObject* frame, const Quorvane::RPC::AbstractClientObject& remote,
                       IntervalDurationSource interval_duration);
  ~FrameResultSnapshot() noexcept(false) override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_RESULT_SNAPSHOT_H_
