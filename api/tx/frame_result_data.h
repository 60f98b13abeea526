#ifndef TRELLIMOND_API_TX_FRAME_RESULT_DATA_H_
#define TRELLIMOND_API_TX_FRAME_RESULT_DATA_H_

// One sample of a frame's result history (FrameResultHistory), which owns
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
class FrameResultData;
class FrameResultHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameResultData, "class API::FrameResultData")

namespace API {

/// One sample of a frame's history: the transmit counters of one sampling
/// interval, or the running totals at its end. The history owns it and
/// hands out the same object until it drops it (its Clear, a new sampling
/// interval, the frame's ResultClear); its handles then raise
/// ReferenceError. A refresh that brings the newest sample again updates it
/// in place.
class FrameResultData
    : public CounterSample<FrameCounterTable, FrameResultHistory, kTransmitIntervalDuration>,
      public proxy::Proxiable<FrameResultData> {
  TRELLIMOND_OBJECT_TYPE(FrameResultData)

 public:
  // A sample of `type` with `counters` for `history`. Only the history
  // constructs samples.
  FrameResultData(FrameResultHistory* history, ResultDataType type, const FrameCounterTable& counters);
  ~FrameResultData() noexcept(false) override;

  /// The sampling interval the sample was taken with (counter 170), in
  /// nanoseconds; when the server left the counter out, the history's
  /// sampling interval (FrameResultHistory.SamplingIntervalDurationGet,
  /// which asks the server once).
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  /// :raises ConfigError: the sample has no history (NullPointerException).
  int64_t IntervalDurationGet() const override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_RESULT_DATA_H_
