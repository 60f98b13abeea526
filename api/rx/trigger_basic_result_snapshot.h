#ifndef TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_SNAPSHOT_H_

// The latest counters of a basic trigger ("Trigger.GetCounters"). The
// trigger creates it on its first ResultGet (which fetches once) and owns
// it; it changes only when refreshed, alone or batched with
// "Trigger.GetCounters/Batch", and when the trigger's ResultClear clears it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/counter_snapshot.h"
#include "api/base/counter_table.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/trigger.h"
#include "api/rx/receive_counters.h"

namespace API {
class TriggerBasicResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TriggerBasicResultSnapshot, "class API::TriggerBasicResultSnapshot")

namespace API {

/// The latest counters of a basic trigger, as its last refresh brought them
/// (AbstractObject.Refresh, or a refresh of many results at once). Reading
/// a counter sends nothing.
class TriggerBasicResultSnapshot
    : public CounterSnapshot<TriggerBasicResultSnapshot, Quorvane::Communication::Trigger::Result,
                             Quorvane::Communication::Trigger::GetCounters, kTriggerIntervalDuration>,
      public proxy::Proxiable<TriggerBasicResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(TriggerBasicResultSnapshot)

 public:
  // The snapshot of the trigger `trigger` (its parent), whose client and id
  // (`remote`, borrowed) carry the commands; fetches once. Where the
  // interval duration is missing, `interval_duration` (the trigger's
  // history's interval) gives it. Throws what the fetch throws. Only
  // triggers construct it.
  TriggerBasicResultSnapshot(AbstractObject* trigger, const Quorvane::RPC::AbstractClientObject& remote,
                             IntervalDurationSource interval_duration);
  ~TriggerBasicResultSnapshot() noexcept(false) override;

  /// The sampling interval of the trigger's counters (counter 170), in
  /// nanoseconds: as the last refresh brought it, or, where the server left
  /// it out (also after the trigger's ResultClear), the trigger's history's
  /// sampling interval (which may create the history and ask the server
  /// once).
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  /// :raises ConfigError: the server refused the history's fetch.
  int64_t IntervalDurationGet() const override;

 private:
  IntervalDurationSource interval_duration_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_SNAPSHOT_H_
