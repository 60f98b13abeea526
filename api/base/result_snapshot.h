#ifndef TRELLIMOND_API_BASE_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_BASE_RESULT_SNAPSHOT_H_

// What a snapshot of counters reports besides its counters: when the server
// took it, and the sampling interval it was taken with. A snapshot keeps
// what its last refresh brought; reading sends nothing.
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

namespace API {

class ResultSnapshot {
 public:
  /// The server's time of the last refresh, in nanoseconds since the epoch;
  /// 0 before the first refresh and after the owner's ResultClear. Sends
  /// nothing.
  ///
  /// :return: the refresh time stamp, ns
  /// :rtype: int
  virtual int64_t RefreshTimestampGet() const = 0;
  /// The sampling interval of the owner's results (counter 170), in
  /// nanoseconds. Where the server leaves the counter out, a stream's or a
  /// frame's snapshot takes it from the owner's history when it is
  /// refreshed (which creates that history); a snapshot of another owner
  /// keeps it absent. Sends nothing.
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  /// :raises DomainError: the counter is absent (CounterUnavailable,
  ///     "The counter IntervalDuration is unavailable").
  virtual int64_t IntervalDurationGet() const = 0;

  virtual ~ResultSnapshot() noexcept(false) = default;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_SNAPSHOT_H_
