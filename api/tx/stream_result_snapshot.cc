/*
 * Constructs a stream's latest-counter snapshot through CounterSnapshot and hands over the
 * interval-duration fallback. It then fetches once, so the object starts filled and any error from
 * that fetch leaves the constructor.
 */
#include "api/tx/stream_result_snapshot.h"

#include <utility>

namespace API {

StreamResultSnapshot::StreamResultSnapshot(AbstractObject* stream, const Quorvane::RPC::AbstractClientObject& remote,
                                           IntervalDurationSource interval_duration)
    : CounterSnapshot(stream, "StreamResultSnapshot", remote, std::move(interval_duration)) {
  RefreshSingle();
}

StreamResultSnapshot::~StreamResultSnapshot() noexcept(false) = default;

}  // namespace API
