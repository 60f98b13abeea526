#ifndef TRELLIMOND_API_RX_RESULT_VALIDATED_H_
#define TRELLIMOND_API_RX_RESULT_VALIDATED_H_

// The counters of a result that tells valid from invalid frames (the
// latency and out-of-sequence analysers, whose servers check a tag in every
// frame).
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

#include "api/base/result_counters.h"

namespace API {

class ResultValidated : public ResultCounters {
 public:
  /// The number of frames counted as valid: the frame count minus the
  /// invalid frames (not a counter of its own). Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: either counter is absent (CounterUnavailable,
  ///     naming the one read first).
  virtual int64_t PacketCountValidGet() const = 0;
  /// The number of frames whose tag the server found invalid or corrupted.
  /// Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t PacketCountInvalidGet() const = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_RESULT_VALIDATED_H_
