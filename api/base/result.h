#ifndef TRELLIMOND_API_BASE_RESULT_H_
#define TRELLIMOND_API_BASE_RESULT_H_

// The times that every result value reports, so that snapshots and samples
// of different kinds are read the same way. A class that keeps its counters
// in a CounterTable answers with the counters 120 (Timestamp), 130
// (TimestampFirst) and 140 (TimestampLast), throwing
// PrivateExceptions::CounterUnavailable for an absent one.
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

namespace API {

class Result {
 public:
  // The server time of the value, nanoseconds since the epoch.
  virtual int64_t TimestampGet() const = 0;
  // The time of the first frame counted, nanoseconds.
  virtual int64_t TimestampFirstGet() const = 0;
  // The time of the last frame counted, nanoseconds.
  virtual int64_t TimestampLastGet() const = 0;

  // May throw, as the destructors of the API objects that implement it.
  virtual ~Result() noexcept(false) = default;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_H_
