#ifndef TRELLIMOND_API_BASE_RESULT_COUNTERS_H_
#define TRELLIMOND_API_BASE_RESULT_COUNTERS_H_

// The frame counters that every counting result reports besides its times.
// A class that keeps its counters in a counter table answers with the
// counters 100 (PacketCount), 110 (ByteCount), 160 (FramesizeMaximum) and
// 150 (FramesizeMinimum), throwing PrivateExceptions::CounterUnavailable for
// an absent one. The frame sizes are returned as the low 32 bits of their
// counters, signed.
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

#include "api/base/result.h"

namespace API {

class ResultCounters : public Result {
 public:
  /// The number of frames counted (counter 100). Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter PacketCount is unavailable").
  virtual int64_t PacketCountGet() const = 0;
  /// The number of bytes counted (counter 110). Sends nothing.
  ///
  /// :return: the byte count
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t ByteCountGet() const = 0;
  /// The size of the largest frame counted (counter 160), in bytes, as the
  /// low 32 bits of the counter read as a signed integer. The server leaves
  /// it out while no frame was counted.
  ///
  /// :return: the frame size, bytes
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int32_t FramesizeMaximumGet() const = 0;
  /// The size of the smallest frame counted (counter 150), in bytes, as the
  /// low 32 bits of the counter read as a signed integer. The server leaves
  /// it out while no frame was counted.
  ///
  /// :return: the frame size, bytes
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int32_t FramesizeMinimumGet() const = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_COUNTERS_H_
