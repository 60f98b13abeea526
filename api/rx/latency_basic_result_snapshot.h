#ifndef TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_SNAPSHOT_H_

// The latest counters of a basic latency analyser
// ("Latency.Basic.GetCounters"). The analyser creates it on its first
// ResultGet (which fetches once) and owns it; it changes only when
// refreshed, alone or batched with "Latency.Basic.GetCounters/Batch", and
// when the analyser's ResultClear clears it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_snapshot.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/latency_basic.h"
#include "api/rx/receive_counters.h"
#include "api/rx/receive_result_counters.h"

namespace API {
class LatencyBasicResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::LatencyBasicResultSnapshot, "class API::LatencyBasicResultSnapshot")

namespace API {

/// The latest counters of a basic latency analyser, as its last refresh
/// brought them (AbstractObject.Refresh, or a refresh of many results at
/// once). Reading a counter sends nothing; IntervalDurationGet is counter
/// 220, absent when the server left it out.
class LatencyBasicResultSnapshot
    : public CounterSnapshot<LatencyBasicResultSnapshot, Quorvane::Communication::Latency::Basic::Result,
                             Quorvane::Communication::Latency::Basic::GetCounters, kLatencyBasicIntervalDuration,
                             LatencyCounters<LatencyBasicCounterTable, ResultLatency, LatencyCounterId::kBasicInvalid>>,
      public proxy::Proxiable<LatencyBasicResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(LatencyBasicResultSnapshot)

 public:
  // The snapshot of the analyser `analyser` (its parent), whose client and
  // id (`remote`, borrowed) carry the commands; fetches once. Throws what
  // the fetch throws. Only analysers construct it.
  LatencyBasicResultSnapshot(AbstractObject* analyser, const Quorvane::RPC::AbstractClientObject& remote);
  ~LatencyBasicResultSnapshot() noexcept(false) override;

 protected:
  // The counters' attributes and the latency ones.
  bool Initialize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_SNAPSHOT_H_
