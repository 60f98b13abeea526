#ifndef TRELLIMOND_API_BASE_RESULT_H_
#define TRELLIMOND_API_BASE_RESULT_H_

// The times that every result value reports, so that snapshots and samples
// of different kinds are read the same way. A class that keeps its counters
// in a counter table answers with the counters 120 (Timestamp), 130
// (TimestampFirst) and 140 (TimestampLast), throwing
// PrivateExceptions::CounterUnavailable for an absent one. Reading sends
// nothing.
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

namespace API {

class Result {
 public:
  /// The server's time of this value (counter 120), in nanoseconds since the
  /// epoch. Reads the values held; sends nothing.
  ///
  /// :return: the time stamp, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter Timestamp is unavailable").
  virtual int64_t TimestampGet() const = 0;
  /// The time of the first frame counted (counter 130), in nanoseconds since
  /// the epoch. The server leaves it out while no frame was counted.
  ///
  /// :return: the time stamp, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t TimestampFirstGet() const = 0;
  /// The time of the last frame counted (counter 140), in nanoseconds since
  /// the epoch. The server leaves it out while no frame was counted.
  ///
  /// :return: the time stamp, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t TimestampLastGet() const = 0;

  // May throw, as the destructors of the API objects that implement it.
  virtual ~Result() noexcept(false) = default;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_H_
