#ifndef TRELLIMOND_API_BASE_RESULT_HISTORY_H_
#define TRELLIMOND_API_BASE_RESULT_HISTORY_H_

// ResultHistory<Data>: the interface of every history class. A history
// keeps the samples (objects of class Data) that the server collected per
// sampling interval in two lists, oldest first: running totals (cumulative)
// and per-interval values (interval). The lists own their samples: a sample
// pointer handed out stays valid until the sample leaves its list (Clear,
// a new sampling interval duration, the history's finalisation).
// ResultHistoryImpl<Data> (result_history_impl.h) implements the list
// operations; each class adds its sampling settings and its refresh.
//
// Thread-safety: an interface; implementations are not thread-safe (the
// caller's thread).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace API {

template <class Data>
class ResultHistory {
 public:
  // The sampling interval in nanoseconds.
  virtual int64_t SamplingIntervalDurationGet() const = 0;
  // Sets the sampling interval on the server; once the server accepted it,
  // empties both lists (the samples collected before no longer fit).
  virtual void SamplingIntervalDurationSet(int64_t duration_ns) = 0;
  // The number of samples the server buffers.
  virtual int64_t SamplingBufferLengthGet() const = 0;
  // Sets the number of samples the server buffers; the lists stay.
  virtual void SamplingBufferLengthSet(int64_t length) = 0;

  // The cumulative samples, oldest first (borrowed).
  virtual std::vector<Data*> CumulativeGet() const = 0;
  // Cumulative sample `index`, 0 the oldest (borrowed). Throws
  // PrivateExceptions::OutOfRange at or past the end.
  virtual Data* CumulativeGetByIndex(size_t index) const = 0;
  // The oldest cumulative sample whose TimestampGet() equals `timestamp_ns`
  // (borrowed). Throws PrivateExceptions::OutOfRange when there is none.
  virtual Data* CumulativeGetByTime(int64_t timestamp_ns) const = 0;
  // The newest cumulative sample (borrowed). Throws
  // PrivateExceptions::OutOfRange for an empty list.
  virtual Data* CumulativeLatestGet() const = 0;
  virtual size_t CumulativeLengthGet() const = 0;

  // As the cumulative operations, for the interval samples.
  virtual std::vector<Data*> IntervalGet() const = 0;
  virtual Data* IntervalGetByIndex(size_t index) const = 0;
  virtual Data* IntervalGetByTime(int64_t timestamp_ns) const = 0;
  // The newest closed interval (borrowed): the second newest sample, since
  // the newest interval is still running on the server; the only sample of
  // a list of one. Throws PrivateExceptions::OutOfRange for an empty list.
  virtual Data* IntervalLatestGet() const = 0;
  virtual size_t IntervalLengthGet() const = 0;

  // The server time of the last refresh, nanoseconds since the epoch; 0
  // before the first.
  virtual int64_t RefreshTimestampGet() const = 0;

  // May throw, as the destructors of the API objects that implement it.
  virtual ~ResultHistory() noexcept(false) = default;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_HISTORY_H_
