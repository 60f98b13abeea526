#ifndef TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_DATA_H_
#define TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_DATA_H_

// One sample of a basic trigger's history (TriggerBasicResultHistory),
// which owns it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/counter_sample.h"
#include "api/base/counter_table.h"
#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/rx/receive_counters.h"

namespace API {
class TriggerBasicResultData;
class TriggerBasicResultHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TriggerBasicResultData, "class API::TriggerBasicResultData")
TRELLIMOND_TYPE_NAME(API::TriggerBasicResultHistory, "class API::TriggerBasicResultHistory")

namespace API {

/// One sample of a basic trigger's history: the frames counted in one
/// sampling interval (TypeGet 1), or the running totals at its end (0). The
/// history owns it until it drops it (its Clear, a new sampling interval,
/// the trigger's ResultClear); its handles then raise ReferenceError. A
/// refresh that brings the newest sample again updates it in place.
class TriggerBasicResultData
    : public CounterSample<CounterTable, TriggerBasicResultHistory, kTriggerIntervalDuration>,
      public proxy::Proxiable<TriggerBasicResultData> {
  TRELLIMOND_OBJECT_TYPE(TriggerBasicResultData)

 public:
  // A sample of `type` with `counters` for `history`. Only the history
  // constructs samples.
  TriggerBasicResultData(TriggerBasicResultHistory* history, ResultDataType type, const CounterTable& counters);
  ~TriggerBasicResultData() noexcept(false) override;

  /// The sampling interval the sample was taken with (counter 170), in
  /// nanoseconds; when the server left the counter out, the history's
  /// sampling interval (which asks the server once).
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  /// :raises ConfigError: the sample has no history (NullPointerException).
  int64_t IntervalDurationGet() const override;
  /// The kind of the sample: ResultDataType_Cumulative (0) for running
  /// totals, ResultDataType_Interval (1) for one interval. Sends nothing.
  ///
  /// :return: the kind
  /// :rtype: int
  ResultDataType TypeGet() const;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_BASIC_RESULT_DATA_H_
