/*
 * Keeps a port's frame-size histogram and receive totals up to a time, and replies with them as a
 * counter node. advanceTo() folds in the arrivals between the last time and the new one; clear()
 * empties the counts but keeps that time.
 */
#include "sim/size_distribution_model.h"

#include <limits>
#include <vector>

#include "sim/counter_table_builder.h"

namespace sim {

namespace rpc = Quorvane::RPC;

namespace {

// Assumes non-negative counts; a = max - 1 with b = 5 gives max instead of wrapping.
int64_t saturatingSum(int64_t a, int64_t b) {
  constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
  return b > kMaximum - a ? kMaximum : a + b;
}

}  // namespace

void SizeDistributionModel::clear() {
  totals_ = RxTotals();
  sizes_.clear();
  // now_ is kept, so after clear() only arrivals past the time already reached are counted.
  below_ = above_ = 0;
}

void SizeDistributionModel::advanceTo(int64_t now, const RxPort& port) {
  // A time at or before the last one adds nothing, so repeated calls never count an interval
  // twice.
  if (now <= now_) return;
  ArrivalSummary::Needs needs;
  needs.sizes = true;
  RxTotals counted;
  judge_.forEachSummary(port, now_, now, needs, [&](const Transmission&, size_t, const ArrivalSummary& summary) {
    counted.merge(summary.matched);
    for (const auto& [size, frames] : summary.sizes) {
      // Sizes outside the range go to the below or above counters, and sizes inside it create
      // their map entry on first use.
      int64_t& into = size < kSmallestSize ? below_ : size > kLargestSize ? above_ : sizes_[size];
      into = saturatingSum(into, frames);
    }
  });
  totals_.add(counted);
  now_ = now;
}

rpc::RecursiveAttribute SizeDistributionModel::counters() const {
  CounterTableBuilder table;
  table.add(totals_, now_).add(kBelowMinimum, below_).add(kAboveMaximum, above_);
  std::vector<int> sizes;
  std::vector<int64_t> frames;
  sizes.reserve(sizes_.size());
  frames.reserve(sizes_.size());
  for (const auto& [size, count] : sizes_) {
    sizes.push_back(size);
    frames.push_back(count);
  }
  // The reply is LIST[INT64 time, counter table, LIST[INT sizes, INT64 frames]], with the two
  // inner lists parallel in the map's iteration order.
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(now_)), table.build(),
                                 rpc::makeListAttribute({rpc::makeIntAttribute(std::move(sizes)),
                                                         rpc::makeInt64Attribute(std::move(frames))})});
}

}  // namespace sim
