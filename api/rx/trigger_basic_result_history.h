#ifndef TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_HISTORY_H_
#define TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_HISTORY_H_

// The counters that the server sampled for a basic trigger
// ("Trigger.GetHistoryCounters"), as two lists of TriggerBasicResultData
// merged as CounterHistory says. The trigger creates it on its first
// ResultHistoryGet (or its snapshot does, for the interval duration), which
// fetches once, and owns it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_history.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/trigger.h"
#include "api/rx/trigger_basic_result_data.h"

namespace API {

// The trigger's commands of its history.
struct TriggerBasicHistoryCommands {
  using Refresh = Quorvane::Communication::Trigger::GetHistoryCounters;
  using GetIntervalDuration = Quorvane::Communication::Trigger::GetIntervalDuration;
  using SetIntervalDuration = Quorvane::Communication::Trigger::SetIntervalDuration;
  using GetBufferLength = Quorvane::Communication::Trigger::GetIntervalBufferLength;
  using SetBufferLength = Quorvane::Communication::Trigger::SetIntervalBufferLength;
};

/// The samples that the server took of a basic trigger's counters per
/// sampling interval: cumulative ones (running totals, TypeGet 0) and
/// interval ones (TypeGet 1), each list oldest first. Each refresh
/// (AbstractObject.Refresh) brings the samples the server kept since; the
/// history keeps them all until Clear.
class TriggerBasicResultHistory
    : public CounterHistory<TriggerBasicResultHistory, TriggerBasicResultData, TriggerBasicHistoryCommands>,
      public proxy::Proxiable<TriggerBasicResultHistory> {
  TRELLIMOND_OBJECT_TYPE(TriggerBasicResultHistory)

 public:
  // The history of the trigger `trigger` (its parent), whose client and id
  // (`remote`, borrowed) carry the commands; fetches once. Throws what the
  // fetch throws. Only triggers construct it.
  TriggerBasicResultHistory(AbstractObject* trigger, const Quorvane::RPC::AbstractClientObject& remote);
  ~TriggerBasicResultHistory() noexcept(false) override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_HISTORY_H_
