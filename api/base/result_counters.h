#ifndef TRELLIMOND_API_BASE_RESULT_COUNTERS_H_
#define TRELLIMOND_API_BASE_RESULT_COUNTERS_H_

// The frame counters that every counting result reports besides its times.
// A class that keeps its counters in a CounterTable answers with the
// counters 100 (PacketCount), 110 (ByteCount), 160 (FramesizeMaximum) and
// 150 (FramesizeMinimum), throwing PrivateExceptions::CounterUnavailable for
// an absent one.
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

#include "api/base/result.h"

namespace API {

class ResultCounters : public Result {
 public:
  // Frames counted.
  virtual int64_t PacketCountGet() const = 0;
  // Bytes counted.
  virtual int64_t ByteCountGet() const = 0;
  // The largest frame counted, bytes.
  virtual int64_t FramesizeMaximumGet() const = 0;
  // The smallest frame counted, bytes.
  virtual int64_t FramesizeMinimumGet() const = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_COUNTERS_H_
