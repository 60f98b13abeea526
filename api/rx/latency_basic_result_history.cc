/*
 * Builds a basic latency analyser's history and fills it with one fetch during construction;
 * merging and the commands come from CounterHistory.
 */
#include "api/rx/latency_basic_result_history.h"

namespace API {

LatencyBasicResultHistory::LatencyBasicResultHistory(AbstractObject* analyser,
                                                     const Quorvane::RPC::AbstractClientObject& remote)
    : CounterHistory(analyser, "LatencyBasicResultHistory", remote) {
  // A failed fetch throws out of the constructor, so no history object is left.
  RefreshSingle();
}

LatencyBasicResultHistory::~LatencyBasicResultHistory() noexcept(false) = default;

}  // namespace API
