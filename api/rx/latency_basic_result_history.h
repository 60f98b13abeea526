#ifndef TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_HISTORY_H_
#define TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_HISTORY_H_

// The latency counters that the server sampled for a basic latency
// analyser ("Latency.Basic.GetHistoryCounters"), as two lists of
// LatencyBasicResultData merged as CounterHistory says. The analyser
// creates it on its first ResultHistoryGet (which fetches once) and owns it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_history.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/latency_basic.h"
#include "api/rx/latency_basic_result_data.h"

namespace API {

// The analyser's commands of its history.
struct LatencyBasicHistoryCommands {
  using Refresh = Quorvane::Communication::Latency::Basic::GetHistoryCounters;
  using GetIntervalDuration = Quorvane::Communication::Latency::Basic::GetIntervalDuration;
  using SetIntervalDuration = Quorvane::Communication::Latency::Basic::SetIntervalDuration;
  using GetBufferLength = Quorvane::Communication::Latency::Basic::GetIntervalBufferLength;
  using SetBufferLength = Quorvane::Communication::Latency::Basic::SetIntervalBufferLength;
};

/// The samples that the server took of a basic latency analyser's counters
/// per sampling interval: cumulative ones (running totals) and interval
/// ones, each list oldest first. Each refresh (AbstractObject.Refresh)
/// brings the samples the server kept since; the history keeps them all
/// until Clear.
class LatencyBasicResultHistory
    : public CounterHistory<LatencyBasicResultHistory, LatencyBasicResultData, LatencyBasicHistoryCommands>,
      public proxy::Proxiable<LatencyBasicResultHistory> {
  TRELLIMOND_OBJECT_TYPE(LatencyBasicResultHistory)

 public:
  // The history of the analyser `analyser` (its parent), whose client and
  // id (`remote`, borrowed) carry the commands; fetches once. Throws what
  // the fetch throws. Only analysers construct it.
  LatencyBasicResultHistory(AbstractObject* analyser, const Quorvane::RPC::AbstractClientObject& remote);
  ~LatencyBasicResultHistory() noexcept(false) override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_HISTORY_H_
