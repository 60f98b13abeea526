#ifndef TRELLIMOND_API_RX_RECEIVE_RESULT_COUNTERS_H_
#define TRELLIMOND_API_RX_RECEIVE_RESULT_COUNTERS_H_

// The receive result interfaces answered from a counter table, written once
// for the snapshots and the samples of each family. Each mixin derives from
// its interface and reads the table through CountersGet(), which
// TableResultCounters (api/base) gives the class that derives from both: a
// result class names one of them as the `Counters` of its CounterSnapshot or
// CounterSample.
//   ValidatedCounters<Table, Interface, kInvalid>     valid and invalid frames
//   LatencyCounters<Table, Interface, kInvalid>       and the latencies
//   LatencyDistributionCounters<Table>                and range and buckets
//   OutOfSequenceCounters<Table>                      and the sequence counts
// The valid frames are the frame count minus the invalid ones, the invalid
// counter read first (its absence is the one reported).
//
// Thread-safety: as the result (caller's thread).

#include <cstdint>
#include <vector>

#include "api/base/table_result_counters.h"
#include "api/rx/result_latency_distribution.h"
#include "api/rx/result_out_of_sequence.h"

namespace API {

namespace LatencyCounterId {
constexpr uint32_t kMinimum = 170;
constexpr uint32_t kAverage = 180;
constexpr uint32_t kMaximum = 190;
constexpr uint32_t kJitter = 200;
constexpr uint32_t kBasicInvalid = 210;
constexpr uint32_t kRangeMinimum = 220;
constexpr uint32_t kRangeMaximum = 230;
constexpr uint32_t kBucketWidth = 240;
constexpr uint32_t kBucketCount = 250;
constexpr uint32_t kDistributionInvalid = 260;
constexpr uint32_t kBelowMinimum = 270;
constexpr uint32_t kAboveMaximum = 280;
}  // namespace LatencyCounterId

namespace OutOfSequenceCounterId {
constexpr uint32_t kOutOfSequence = 170;
constexpr uint32_t kInvalid = 180;
constexpr uint32_t kMissing = 200;
constexpr uint32_t kBiggestGap = 210;
}  // namespace OutOfSequenceCounterId

template <class Table, class Interface, uint32_t kInvalid>
class ValidatedCounters : public Interface {
 public:
  int64_t PacketCountValidGet() const override {
    const int64_t invalid = PacketCountInvalidGet();
    return this->PacketCountGet() - invalid;
  }
  int64_t PacketCountInvalidGet() const override { return CountersGet().Get(kInvalid); }

  // The table the counters are read from (TableResultCounters gives it).
  virtual const Table& CountersGet() const = 0;
};

template <class Table, class Interface, uint32_t kInvalid>
class LatencyCounters : public ValidatedCounters<Table, Interface, kInvalid> {
 public:
  int64_t LatencyMinimumGet() const override { return this->CountersGet().Get(LatencyCounterId::kMinimum); }
  int64_t LatencyMaximumGet() const override { return this->CountersGet().Get(LatencyCounterId::kMaximum); }
  int64_t LatencyAverageGet() const override { return this->CountersGet().Get(LatencyCounterId::kAverage); }
  int64_t JitterGet() const override { return this->CountersGet().Get(LatencyCounterId::kJitter); }
};

template <class Table>
class LatencyDistributionCounters
    : public LatencyCounters<Table, ResultLatencyDistribution, LatencyCounterId::kDistributionInvalid> {
 public:
  int64_t RangeMinimumGet() const override { return this->CountersGet().Get(LatencyCounterId::kRangeMinimum); }
  int64_t RangeMaximumGet() const override { return this->CountersGet().Get(LatencyCounterId::kRangeMaximum); }
  int64_t BucketWidthGet() const override { return this->CountersGet().Get(LatencyCounterId::kBucketWidth); }
  // The low 32 bits, signed.
  int32_t BucketCountGet() const override {
    return static_cast<int32_t>(this->CountersGet().Get(LatencyCounterId::kBucketCount));
  }
  int64_t PacketCountBelowMinimumGet() const override {
    return this->CountersGet().Get(LatencyCounterId::kBelowMinimum);
  }
  int64_t PacketCountAboveMaximumGet() const override {
    return this->CountersGet().Get(LatencyCounterId::kAboveMaximum);
  }
  std::vector<int64_t> PacketCountBucketsGet() const override { return BucketsGet(); }

  // The packet count of every bucket as last stored.
  virtual const std::vector<int64_t>& BucketsGet() const = 0;
};

template <class Table>
class OutOfSequenceCounters : public ValidatedCounters<Table, ResultOutOfSequence, OutOfSequenceCounterId::kInvalid> {
 public:
  int64_t PacketCountOutOfSequenceGet() const override {
    return this->CountersGet().Get(OutOfSequenceCounterId::kOutOfSequence);
  }
  int64_t PacketCountMissingGet() const override { return this->CountersGet().Get(OutOfSequenceCounterId::kMissing); }
  int64_t BiggestSequenceNumberGapGet() const override {
    return this->CountersGet().Get(OutOfSequenceCounterId::kBiggestGap);
  }
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_RECEIVE_RESULT_COUNTERS_H_
