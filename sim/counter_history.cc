/*
 * Turns the per-channel totals kept by SampledHistory into reply attributes. sample renders one
 * set of totals. counters pairs the current totals with the time. takeHistory drains the samples
 * not handed out before into two parallel lists, one of interval counts and one of running totals.
 */
#include "sim/counter_history.h"

#include <utility>
#include <vector>

namespace sim {

namespace rpc = Quorvane::RPC;

template <size_t N>
rpc::RecursiveAttribute CounterHistory<N>::sample(const ChannelTotals<N>& totals, int64_t timestamp) const {
  if constexpr (N == 1) {
    // With one channel the table stands alone rather than inside a one-element list.
    return totals[0].table(timestamp, this->intervalDuration());
  } else {
    std::vector<rpc::RecursiveAttribute> tables;
    tables.reserve(N);
    for (const RxTotals& channel : totals) tables.push_back(channel.table(timestamp, this->intervalDuration()));
    return rpc::makeListAttribute(std::move(tables));
  }
}

template <size_t N>
rpc::RecursiveAttribute CounterHistory<N>::counters() const {
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(this->now())), totalsSample()});
}

template <size_t N>
rpc::RecursiveAttribute CounterHistory<N>::takeHistory() {
  std::vector<rpc::RecursiveAttribute> intervals;
  std::vector<rpc::RecursiveAttribute> cumulative;
  intervals.reserve(this->intervalsToHandOut() + 1);
  cumulative.reserve(this->intervalsToHandOut() + 1);
  // The callback runs once per sample and fills both lists together, so entry i of each list
  // belongs to the same interval start.
  this->takeSamples([&](const ChannelTotals<N>& counted, const ChannelTotals<N>& totals, int64_t start) {
    intervals.push_back(sample(counted, start));
    cumulative.push_back(sample(totals, start));
  });
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(this->now())),
                                 rpc::makeListAttribute(std::move(intervals)),
                                 rpc::makeListAttribute(std::move(cumulative))});
}

// Only the one-channel and two-channel forms are built here; the header declares them extern.
template class CounterHistory<1>;
template class CounterHistory<2>;

}  // namespace sim
