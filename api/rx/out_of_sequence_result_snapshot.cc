/*
 * Implements the detector's snapshot. The constructor hands the interval-duration callback to the
 * counter-snapshot base and fetches once, then registers the base counter attributes followed by
 * the detector's.
 */
#include "api/rx/out_of_sequence_result_snapshot.h"

#include <utility>

#include "api/rx/receive_result_attributes.h"

namespace API {

OutOfSequenceResultSnapshot::OutOfSequenceResultSnapshot(AbstractObject* detector,
                                                         const Quorvane::RPC::AbstractClientObject& remote,
                                                         IntervalDurationSource interval_duration)
    : CounterSnapshot(detector, "OutOfSequenceResultSnapshot", remote, std::move(interval_duration)) {
  // Runs after the base stored the callback, so this first fetch can already fall back to it.
  RefreshSingle();
}

OutOfSequenceResultSnapshot::~OutOfSequenceResultSnapshot() noexcept(false) = default;

bool OutOfSequenceResultSnapshot::Initialize() {
  CounterSnapshot::Initialize();
  RegisterOutOfSequenceAttributes(*this, *this);
  return true;
}

}  // namespace API
