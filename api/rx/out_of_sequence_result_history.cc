/*
 * Implements the detector's history. The constructor fetches once through the counter-history
 * base, and "Sampling.Duration" labels the interval duration.
 */
#include "api/rx/out_of_sequence_result_history.h"

namespace API {

OutOfSequenceResultHistory::OutOfSequenceResultHistory(AbstractObject* detector,
                                                       const Quorvane::RPC::AbstractClientObject& remote)
    : CounterHistory(detector, "OutOfSequenceBasicResultHistory", remote) {
  // Fetches the history immediately, so a new history already holds the server's samples.
  RefreshSingle();
}

OutOfSequenceResultHistory::~OutOfSequenceResultHistory() noexcept(false) = default;

const char* OutOfSequenceResultHistory::IntervalDurationLabel() const { return "Sampling.Duration"; }

}  // namespace API
