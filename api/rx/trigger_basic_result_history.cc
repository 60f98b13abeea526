/*
 * Implements the basic trigger's history over CounterHistory, using the trigger's history
 * commands.
 */
#include "api/rx/trigger_basic_result_history.h"

namespace API {

TriggerBasicResultHistory::TriggerBasicResultHistory(AbstractObject* trigger,
                                                     const Quorvane::RPC::AbstractClientObject& remote)
    : CounterHistory(trigger, "TriggerBasicResultHistory", remote) {
  // The fetch runs in the constructor, so a failed fetch throws and no history object is ever
  // kept.
  RefreshSingle();
}

TriggerBasicResultHistory::~TriggerBasicResultHistory() noexcept(false) = default;

}  // namespace API
