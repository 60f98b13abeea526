#ifndef TRELLIMOND_API_TX_STREAM_RESULT_DATA_H_
#define TRELLIMOND_API_TX_STREAM_RESULT_DATA_H_

// One sample of a stream's result history (StreamResultHistory), which owns
// it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/counter_sample.h"
#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/transmit_counters.h"

namespace API {
class StreamResultData;
class StreamResultHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::StreamResultData, "class API::StreamResultData")

namespace API {

/// One sample of a stream's history: the transmit counters of one sampling
/// interval, or the running totals at its end. The history owns it and
/// hands out the same object until it drops it (its Clear, a new sampling
/// interval, the stream's ResultClear); its handles then raise
/// ReferenceError. A refresh that brings the newest sample again updates it
/// in place.
class StreamResultData
    : public CounterSample<StreamCounterTable, StreamResultHistory, kTransmitIntervalDuration>,
      public proxy::Proxiable<StreamResultData> {
  TRELLIMOND_OBJECT_TYPE(StreamResultData)

 public:
  // A sample of `type` with `counters` for `history`. Only the history
  // constructs samples.
  StreamResultData(StreamResultHistory* history, ResultDataType type, const StreamCounterTable& counters);
  ~StreamResultData() noexcept(false) override;

  /// The sampling interval the sample was taken with (counter 170), in
  /// nanoseconds; when the server left the counter out, the history's
  /// sampling interval (StreamResultHistory.SamplingIntervalDurationGet,
  /// which asks the server once).
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  /// :raises ConfigError: the sample has no history (NullPointerException).
  int64_t IntervalDurationGet() const override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_STREAM_RESULT_DATA_H_
