#ifndef TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_DATA_H_
#define TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_DATA_H_

// One sample of a basic latency analyser's history
// (LatencyBasicResultHistory), which owns it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/counter_sample.h"
#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/rx/receive_counters.h"
#include "api/rx/receive_result_counters.h"

namespace API {
class LatencyBasicResultData;
class LatencyBasicResultHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::LatencyBasicResultData, "class API::LatencyBasicResultData")
TRELLIMOND_TYPE_NAME(API::LatencyBasicResultHistory, "class API::LatencyBasicResultHistory")

namespace API {

/// One sample of a basic latency analyser's history: the latency counters
/// of one sampling interval, or the running totals at its end. The history
/// owns it and hands out the same object until it drops it (its Clear, a
/// new sampling interval, the analyser's ResultClear); its handles then
/// raise ReferenceError. A refresh that brings the newest sample again
/// updates it in place.
class LatencyBasicResultData
    : public CounterSample<LatencyBasicCounterTable, LatencyBasicResultHistory, kLatencyBasicIntervalDuration,
                           LatencyCounters<LatencyBasicCounterTable, ResultLatency, LatencyCounterId::kBasicInvalid>>,
      public proxy::Proxiable<LatencyBasicResultData> {
  TRELLIMOND_OBJECT_TYPE(LatencyBasicResultData)

 public:
  // A sample of `type` with `counters` for `history`. Only the history
  // constructs samples.
  LatencyBasicResultData(LatencyBasicResultHistory* history, ResultDataType type,
                         const LatencyBasicCounterTable& counters);
  ~LatencyBasicResultData() noexcept(false) override;

  /// The sampling interval the sample was taken with (counter 220), in
  /// nanoseconds; when the server left the counter out, the history's
  /// sampling interval (which asks the server once).
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  /// :raises ConfigError: the sample has no history (NullPointerException).
  int64_t IntervalDurationGet() const override;

 protected:
  // The counters' attributes and the latency ones.
  bool Initialize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_BASIC_RESULT_DATA_H_
