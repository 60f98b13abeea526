/*
 * Builds a basic latency analyser's snapshot: it fetches the counters once while constructing and,
 * when initialized, registers the common counter attributes and then the latency ones.
 */
#include "api/rx/latency_basic_result_snapshot.h"

#include "api/rx/receive_result_attributes.h"

namespace API {

LatencyBasicResultSnapshot::LatencyBasicResultSnapshot(AbstractObject* analyser,
                                                       const Quorvane::RPC::AbstractClientObject& remote)
    : CounterSnapshot(analyser, "LatencyBasicResultSnapshot", remote, nullptr) {
  // A failed first fetch throws out of the constructor.
  RefreshSingle();
}

LatencyBasicResultSnapshot::~LatencyBasicResultSnapshot() noexcept(false) = default;

bool LatencyBasicResultSnapshot::Initialize() {
  CounterSnapshot::Initialize();
  RegisterLatencyAttributes(*this, *this);
  return true;
}

}  // namespace API
