#include "api/rx/trigger_basic_result_snapshot.h"

#include <optional>

namespace API {

TriggerBasicResultSnapshot::TriggerBasicResultSnapshot(AbstractObject* trigger,
                                                       const Quorvane::RPC::AbstractClientObject& remote,
                                                       IntervalDurationSource interval_duration)
    : CounterSnapshot(trigger, "TriggerBasicResultSnapshot", remote, interval_duration),
      interval_duration_(interval_duration) {
  RefreshSingle();
}

TriggerBasicResultSnapshot::~TriggerBasicResultSnapshot() noexcept(false) = default;

int64_t TriggerBasicResultSnapshot::IntervalDurationGet() const {
  // Asked when read rather than when cleared: a clear sends nothing but its
  // own command.
  if (const std::optional<int64_t> value = counters_.Find(kTriggerIntervalDuration)) return *value;
  return interval_duration_();
}

}  // namespace API
