/*
 * Builds a latency distribution's history, fetched once during construction, and adds views of the
 * completed samples: each list without its newest entry.
 */
#include "api/rx/latency_distribution_result_history.h"

namespace API {

namespace {

// Takes the list by value, so only the copy loses its last entry: [a, b, c] gives [a, b], [a]
// gives [] and [] stays [].
std::vector<LatencyDistributionResultData*> WithoutNewest(std::vector<LatencyDistributionResultData*> samples) {
  if (!samples.empty()) samples.pop_back();
  return samples;
}

}  // namespace

LatencyDistributionResultHistory::LatencyDistributionResultHistory(AbstractObject* distribution,
                                                                   const Quorvane::RPC::AbstractClientObject& remote)
    : CounterHistory(distribution, "LatencyDistributionResultHistory", remote) {
  RefreshSingle();
}

LatencyDistributionResultHistory::~LatencyDistributionResultHistory() noexcept(false) = default;

std::vector<LatencyDistributionResultData*> LatencyDistributionResultHistory::CumulativeCompletedGet() const {
  return WithoutNewest(CumulativeGet());
}

std::vector<LatencyDistributionResultData*> LatencyDistributionResultHistory::IntervalCompletedGet() const {
  return WithoutNewest(IntervalGet());
}

}  // namespace API
