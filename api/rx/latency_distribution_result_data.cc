/*
 * Builds the samples of a latency distribution's history: the counters go to CounterSample and the
 * bucket counts to buckets_, and the history's merge replaces both together through SampleReplace.
 */
#include "api/rx/latency_distribution_result_data.h"

#include "api/rx/latency_distribution_result_history.h"
#include "api/rx/receive_result_attributes.h"

namespace API {

LatencyDistributionResultData::LatencyDistributionResultData(LatencyDistributionResultHistory* history,
                                                             ResultDataType type,
                                                             const LatencyDistributionSample& sample)
    : CounterSample(history, "LatencyDistributionResult", type, sample.counters), buckets_(sample.buckets) {}

LatencyDistributionResultData::~LatencyDistributionResultData() noexcept(false) = default;

int64_t LatencyDistributionResultData::IntervalDurationGet() const {
  // The counter is read directly, with no fallback to the history's interval; a counter the server
  // left out makes Get throw.
  return counters_.Get(kLatencyDistributionIntervalDuration);
}

bool LatencyDistributionResultData::Initialize() {
  CounterSample::Initialize();
  RegisterLatencyDistributionAttributes(*this, *this);
  return true;
}

void LatencyDistributionResultData::SampleReplace(const LatencyDistributionSample& sample) {
  // Counters and buckets are both replaced, so a merged sample keeps the two from the same
  // reading.
  counters_ = sample.counters;
  buckets_ = sample.buckets;
}

}  // namespace API
