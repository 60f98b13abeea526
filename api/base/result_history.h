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
// The doc comments are the Python docstrings of every history class of the
// binding (TRELLIMOND_TEMPLATE_DOCS_ResultHistory).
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
  /// The sampling interval with which the server takes the samples, in
  /// nanoseconds. Asked of the server the first time (and again while the
  /// answer is -1); the value read or set is kept from then on.
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  virtual int64_t SamplingIntervalDurationGet() const = 0;
  /// Sets the sampling interval on the server, in nanoseconds. Once the
  /// server accepted it, the value is kept and both lists are emptied: the
  /// samples taken with the old interval are dropped, and their handles
  /// raise ReferenceError from then on. A refused value changes nothing.
  ///
  /// :param duration: the interval duration, ns
  virtual void SamplingIntervalDurationSet(int64_t duration) = 0;
  /// The number of samples the server keeps between two refreshes (its
  /// newest interval sample is the running one). Asked of the server the
  /// first time (and again while the answer is -1), then kept.
  ///
  /// :return: the buffer length, samples
  /// :rtype: int
  virtual int64_t SamplingBufferLengthGet() const = 0;
  /// Sets the number of samples the server keeps between two refreshes; the
  /// value is kept once the server accepted it. The lists stay as they are.
  ///
  /// :param length: the buffer length, samples
  virtual void SamplingBufferLengthSet(int64_t length) = 0;

  /// The cumulative samples (running totals), oldest first: a tuple of the
  /// history's own samples, not copies. A refresh updates the newest sample
  /// in place when the server sends it again and appends the others; the
  /// history keeps every sample until Clear, a new sampling interval or the
  /// owner's ResultClear. Sends nothing.
  ///
  /// :return: the samples
  /// :rtype: tuple
  virtual std::vector<Data*> CumulativeGet() const = 0;
  /// The cumulative sample at `index`, 0 being the oldest. Sends nothing.
  ///
  /// :param index: the position, from 0 to 4294967295
  /// :return: the sample
  /// :rtype: the history's sample class
  /// :raises ConfigError: `index` is not below the number of samples
  ///     (OutOfRange).
  virtual Data* CumulativeGetByIndex(size_t index) const = 0;
  /// The oldest cumulative sample whose time stamp (counter 120) equals
  /// `timestamp_ns` exactly. Sends nothing.
  ///
  /// :param timestamp_ns: the time stamp, ns since the epoch
  /// :return: the sample
  /// :rtype: the history's sample class
  /// :raises ConfigError: no sample has that time stamp (OutOfRange).
  /// :raises DomainError: a sample met before a match has no time stamp
  ///     (CounterUnavailable).
  virtual Data* CumulativeGetByTime(int64_t timestamp_ns) const = 0;
  /// The newest cumulative sample. Sends nothing.
  ///
  /// :return: the sample
  /// :rtype: the history's sample class
  /// :raises ConfigError: there is none (OutOfRange).
  virtual Data* CumulativeLatestGet() const = 0;
  /// The number of cumulative samples. Sends nothing.
  ///
  /// :return: the count
  /// :rtype: int
  virtual size_t CumulativeLengthGet() const = 0;

  /// The interval samples (the values of one sampling interval each),
  /// oldest first, as CumulativeGet gives the cumulative ones.
  ///
  /// :return: the samples
  /// :rtype: tuple
  virtual std::vector<Data*> IntervalGet() const = 0;
  /// The interval sample at `index`, 0 being the oldest. Sends nothing.
  ///
  /// :param index: the position, from 0 to 4294967295
  /// :return: the sample
  /// :rtype: the history's sample class
  /// :raises ConfigError: `index` is not below the number of samples
  ///     (OutOfRange).
  virtual Data* IntervalGetByIndex(size_t index) const = 0;
  /// The oldest interval sample whose time stamp (counter 120) equals
  /// `timestamp_ns` exactly. Sends nothing.
  ///
  /// :param timestamp_ns: the time stamp, ns since the epoch
  /// :return: the sample
  /// :rtype: the history's sample class
  /// :raises ConfigError: no sample has that time stamp (OutOfRange).
  /// :raises DomainError: a sample met before a match has no time stamp
  ///     (CounterUnavailable).
  virtual Data* IntervalGetByTime(int64_t timestamp_ns) const = 0;
  /// The newest closed interval: the second newest sample, since the newest
  /// interval is still running on the server; the only sample of a list of
  /// one. Sends nothing.
  ///
  /// :return: the sample
  /// :rtype: the history's sample class
  /// :raises ConfigError: there is none (OutOfRange).
  virtual Data* IntervalLatestGet() const = 0;
  /// The number of interval samples. Sends nothing.
  ///
  /// :return: the count
  /// :rtype: int
  virtual size_t IntervalLengthGet() const = 0;

  /// The server's time of the last refresh, in nanoseconds since the epoch;
  /// 0 before the first. Sends nothing.
  ///
  /// :return: the refresh time stamp, ns
  /// :rtype: int
  virtual int64_t RefreshTimestampGet() const = 0;

  /// Empties both lists; the samples are dropped and their handles raise
  /// ReferenceError from then on. Sends nothing; the sampling settings and
  /// the refresh time stamp stay. The way a script bounds the memory of a
  /// history that it refreshes for a long time.
  virtual void Clear() = 0;

  // May throw, as the destructors of the API objects that implement it.
  virtual ~ResultHistory() noexcept(false) = default;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_HISTORY_H_
