#ifndef TRELLIMOND_API_BASE_RESULT_COUNTERS_SIZE_DISTRIBUTION_H_
#define TRELLIMOND_API_BASE_RESULT_COUNTERS_SIZE_DISTRIBUTION_H_

// The counters of a result that also counts frames per frame size.
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

#include "api/base/result_counters.h"

namespace API {

class ResultCountersSizeDistribution : public ResultCounters {
 public:
  using ResultCounters::PacketCountGet;

  // Frames of `frame_size` bytes counted.
  virtual int64_t PacketCountGet(int32_t frame_size) const = 0;
  /// The number of frames counted below the smallest size of the
  /// distribution. Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  virtual int64_t PacketCountBelowMinimumGet() const = 0;
  /// The number of frames counted above the largest size of the
  /// distribution. Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  virtual int64_t PacketCountAboveMaximumGet() const = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_COUNTERS_SIZE_DISTRIBUTION_H_
