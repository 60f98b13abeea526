/*
 * Creates a frame's cumulative counter snapshot, handing the interval-duration source to the base,
 * and fetches once so a new snapshot already holds counters.
 */
#include "api/tx/frame_result_snapshot.h"

#include <utility>

namespace API {

FrameResultSnapshot::FrameResultSnapshot(AbstractObject* frame, const Quorvane::RPC::AbstractClientObject& remote,
                                           IntervalDurationSource interval_duration)
    : CounterSnapshot(frame, "FrameResultSnapshot", remote, std::move(interval_duration)) {
  RefreshSingle();
}

FrameResultSnapshot::~FrameResultSnapshot() noexcept(false) = default;

}  // namespace API
