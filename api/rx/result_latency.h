#ifndef TRELLIMOND_API_RX_RESULT_LATENCY_H_
#define TRELLIMOND_API_RX_RESULT_LATENCY_H_

// The counters of a latency result: besides the frame counters, the
// minimum, average and maximum latency of the time-stamped frames and their
// jitter, all signed 64-bit nanoseconds (counters 170, 180, 190, 200).
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

#include "api/rx/result_validated.h"

namespace API {

class ResultLatency : public ResultValidated {
 public:
  /// The smallest latency measured (counter 170), in nanoseconds. Sends
  /// nothing.
  ///
  /// :return: the latency, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter MinimumLatency is unavailable").
  virtual int64_t LatencyMinimumGet() const = 0;
  /// The largest latency measured (counter 190), in nanoseconds. Sends
  /// nothing.
  ///
  /// :return: the latency, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t LatencyMaximumGet() const = 0;
  /// The average latency (counter 180), in nanoseconds. Sends nothing.
  ///
  /// :return: the latency, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t LatencyAverageGet() const = 0;
  /// The jitter (counter 200): the standard deviation of the measured
  /// latency, in nanoseconds. Sends nothing.
  ///
  /// :return: the jitter, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t JitterGet() const = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_RESULT_LATENCY_H_
