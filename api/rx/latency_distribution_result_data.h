#ifndef TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_DATA_H_
#define TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_DATA_H_

// One sample of a latency distribution's history
// (LatencyDistributionResultHistory), which owns it: its counters and the
// packet count of every bucket.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <optional>
#include <vector>

#include "api/base/counter_sample.h"
#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/rx/receive_counters.h"
#include "api/rx/receive_result_counters.h"

namespace API {
class LatencyDistributionResultData;
class LatencyDistributionResultHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::LatencyDistributionResultData, "class API::LatencyDistributionResultData")
TRELLIMOND_TYPE_NAME(API::LatencyDistributionResultHistory, "class API::LatencyDistributionResultHistory")

namespace API {

/// One sample of a latency distribution's history: the counters and bucket
/// counts of one sampling interval, or the running totals at its end. Every
/// counter the server left out is unavailable (no defaults, unlike the
/// snapshot). The history owns it until it drops it (its Clear, a new
/// sampling interval); its handles then raise ReferenceError. A refresh that
/// brings the newest sample again updates it in place.
class LatencyDistributionResultData
    : public CounterSample<LatencyDistributionCounterTable, LatencyDistributionResultHistory,
                           kLatencyDistributionIntervalDuration,
                           LatencyDistributionCounters<LatencyDistributionCounterTable>>,
      public proxy::Proxiable<LatencyDistributionResultData> {
  TRELLIMOND_OBJECT_TYPE(LatencyDistributionResultData)

 public:
  using SampleType = LatencyDistributionSample;
  using HistoryRecord = Quorvane::Communication::Latency::Tracker::ResultHistory;
  static std::optional<int64_t> SampleTimeFind(const LatencyDistributionSample& sample) {
    return sample.counters.Find(CounterId::kTimestamp);
  }

  // A sample of `type` with `sample`'s counters and buckets for `history`.
  // Only the history constructs samples.
  LatencyDistributionResultData(LatencyDistributionResultHistory* history, ResultDataType type,
                                const LatencyDistributionSample& sample);
  ~LatencyDistributionResultData() noexcept(false) override;

  /// The sampling interval the sample was taken with (counter 290), in
  /// nanoseconds. Sends nothing.
  ///
  /// :return: the interval duration, ns
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter IntervalDuration is
  ///     unavailable").
  int64_t IntervalDurationGet() const override;

  const std::vector<int64_t>& BucketsGet() const override { return buckets_; }

 protected:
  // The counters' attributes and the distribution's.
  bool Initialize() override;

 private:
  template <class, class, class>
  friend class CounterHistory;
  // A newer reading of the same sample (the history's merge).
  void SampleReplace(const LatencyDistributionSample& sample);

  std::vector<int64_t> buckets_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_DATA_H_
