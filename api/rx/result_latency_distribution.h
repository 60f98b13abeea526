#ifndef TRELLIMOND_API_RX_RESULT_LATENCY_DISTRIBUTION_H_
#define TRELLIMOND_API_RX_RESULT_LATENCY_DISTRIBUTION_H_

// The counters of a latency distribution: a latency result with the
// bucketed range [minimum, maximum[ (counters 220, 230), the width and
// number of its buckets (240, 250), the frames below and above it (270,
// 280) and the packet count of every bucket.
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>
#include <vector>

#include "api/rx/result_latency.h"

namespace API {

class ResultLatencyDistribution : public ResultLatency {
 public:
  /// The inclusive lower bound of the bucketed range (counter 220), in
  /// nanoseconds. Sends nothing.
  ///
  /// :return: the bound, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter RangeMinimum is unavailable").
  virtual int64_t RangeMinimumGet() const = 0;
  /// The exclusive upper bound of the bucketed range (counter 230), in
  /// nanoseconds. Sends nothing.
  ///
  /// :return: the bound, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t RangeMaximumGet() const = 0;
  /// The width of one bucket (counter 240), in nanoseconds. Sends nothing.
  ///
  /// :return: the width, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int64_t BucketWidthGet() const = 0;
  /// The number of buckets the range is divided into (counter 250), as the
  /// low 32 bits of the counter read as a signed integer. Sends nothing.
  ///
  /// :return: the bucket count
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  virtual int32_t BucketCountGet() const = 0;
  /// The number of frames whose latency fell below the range (counter 270).
  /// Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  virtual int64_t PacketCountBelowMinimumGet() const = 0;
  /// The number of frames whose latency fell at or above the range's upper
  /// bound (counter 280). Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  virtual int64_t PacketCountAboveMaximumGet() const = 0;
  /// The packet count of every bucket, first bucket first, exactly as the
  /// server sent it (its length need not equal BucketCountGet): a new list,
  /// which later refreshes do not change. Sends nothing.
  ///
  /// :return: the packet counts
  /// :rtype: Int64List
  virtual std::vector<int64_t> PacketCountBucketsGet() const = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_RESULT_LATENCY_DISTRIBUTION_H_
