#ifndef TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_DATA_H_
#define TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_DATA_H_

// One sample of an out-of-sequence detector's history
// (OutOfSequenceResultHistory), which owns it.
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
class OutOfSequenceResultData;
class OutOfSequenceResultHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::OutOfSequenceResultData, "class API::OutOfSequenceResultData")
TRELLIMOND_TYPE_NAME(API::OutOfSequenceResultHistory, "class API::OutOfSequenceResultHistory")

namespace API {

/// One sample of an out-of-sequence detector's history: the counters of one
/// sampling interval, or the running totals at its end. The history owns it
/// until it drops it (its Clear, a new sampling interval, the detector's
/// ResultClear); its handles then raise ReferenceError. A refresh that
/// brings the newest sample again updates it in place.
class OutOfSequenceResultData
    : public CounterSample<OutOfSequenceCounterTable, OutOfSequenceResultHistory, kOutOfSequenceIntervalDuration,
                           OutOfSequenceCounters<OutOfSequenceCounterTable>>,
      public proxy::Proxiable<OutOfSequenceResultData> {
  TRELLIMOND_OBJECT_TYPE(OutOfSequenceResultData)

 public:
  // A sample of `type` with `counters` for `history`. Only the history
  // constructs samples.
  OutOfSequenceResultData(OutOfSequenceResultHistory* history, ResultDataType type,
                          const OutOfSequenceCounterTable& counters);
  ~OutOfSequenceResultData() noexcept(false) override;

  /// The sampling interval the sample was taken with (counter 190), in
  /// nanoseconds; when the server left the counter out, the history's
  /// sampling interval (which asks the server once), at every call.
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  /// :raises ConfigError: the sample has no history (NullPointerException).
  int64_t IntervalDurationGet() const override;

 protected:
  // The counters' attributes and the detector's.
  bool Initialize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_DATA_H_
