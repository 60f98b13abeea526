/*
 * Turns what reaches a latency receiver's port into counter tables. advanceTo moves the sampling
 * history up to now. For each span still to count, the ArrivalJudge yields per-transmission
 * ArrivalSummary values, and count folds them into a fresh Counts using the port's link delay. The
 * history merges these into its totals and interval samples through Counts::add. counters and
 * takeHistory then render them with table and, for the distribution kind, buckets. setRange resets
 * the history because old bucket counts used the old width.
 */
#include "sim/latency_model.h"

#include <algorithm>
#include <limits>

#include "rpc/remote_errors.h"
#include "sim/counter_table_builder.h"
#include "sim/frame_tag_codec.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

// Ids for the basic table. The distribution table uses 210 and 220 for other counters, so the two
// sets are kept apart.
constexpr int kPacketCountInvalidBasic = 210;
constexpr int kIntervalDurationBasic = 220;
enum DistributionCounter : int {
  kResolution = 210,
  kRangeMinimum = 220,
  kRangeMaximum = 230,
  kBucketWidth = 240,
  kBucketCountId = 250,
  kPacketCountInvalid = 260,
  kBelowMinimum = 270,
  kAboveMaximum = 280,
  kIntervalDuration = 290,
};
constexpr int kMinimumLatency = 170;
constexpr int kAverageLatency = 180;
constexpr int kMaximumLatency = 190;
constexpr int kJitter = 200;

// Clamps at the int64 maximum instead of overflowing, for the non-negative counts used here.
int64_t saturatingSum(int64_t a, int64_t b) {
  constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
  return b > kMaximum - a ? kMaximum : a + b;
}

rpc::RecursiveAttribute int64Node(int64_t value) {
  return rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(value));
}

}  // namespace

// A shorter bucket vector is first grown with zeros, since empty stands for all zero. Totals
// without buckets plus a sample with 100 become those 100 values.
void LatencyModel::Counts::add(const Counts& later) {
  matched.add(later.matched);
  invalid = saturatingSum(invalid, later.invalid);
  latency.add(later.latency);
  below = saturatingSum(below, later.below);
  above = saturatingSum(above, later.above);
  if (buckets.size() < later.buckets.size()) buckets.resize(later.buckets.size(), 0);
  for (size_t i = 0; i < later.buckets.size(); ++i) buckets[i] = saturatingSum(buckets[i], later.buckets[i]);
}

// The judge reads RxTags of the time-stamp type, and the history begins sampling at now.
LatencyModel::LatencyModel(Kind kind, rpc::RemoteId port, int64_t now)
    : kind_(kind), port_(std::move(port)), judge_(RxTag(FrameTagCodec::kTimeStamp)), history_(now) {}

void LatencyModel::setRange(int64_t minimum, int64_t maximum) {
  // The range is half-open: [5, 5[ or a negative minimum fails, and the message shows the range in
  // that form.
  if (minimum < 0 || minimum >= maximum) {
    throw remote::InvalidRangeBoundaries("[" + std::to_string(minimum) + ", " + std::to_string(maximum) + "[");
  }
  minimum_ = minimum;
  maximum_ = maximum;
  history_.reset();
}

// Ceiling of range / kBucketCount, so the buckets cover the whole range. The default [0,
// 1000000000[ gives 10000000; [0, 250[ gives 3, which puts latency 249 in bucket 83.
int64_t LatencyModel::bucketWidth() const {
  const int64_t range = maximum_ - minimum_;
  return range / kBucketCount + (range % kBucketCount != 0 ? 1 : 0);
}

// Every summary adds to matched, and its untagged frames also add to invalid. Each residue with
// its frame count becomes a latency of delay plus residue. The distribution kind also files it
// below the range, above it (from the maximum on) or in bucket (latency - minimum) / width. With
// the default range, delay 500 and residue 40 give 540, in bucket 0. Buckets are allocated only
// once a residue exists.
void LatencyModel::count(const ArrivalSummary& summary, int64_t delay, Counts& into) const {
  into.matched.merge(summary.matched);
  into.invalid = saturatingSum(into.invalid, summary.untagged);
  if (summary.residues.empty()) return;
  const bool distribution = kind_ == Kind::Distribution;
  if (distribution && into.buckets.empty()) into.buckets.assign(kBucketCount, 0);
  for (const auto& [residue, frames] : summary.residues) {
    const int64_t latency = delay + residue;
    into.latency.add(latency, frames);
    if (!distribution) continue;
    int64_t& bucket = latency < minimum_    ? into.below
                      : latency >= maximum_ ? into.above
                                            : into.buckets[static_cast<size_t>((latency - minimum_) / bucketWidth())];
    bucket = saturatingSum(bucket, frames);
  }
}

void LatencyModel::advanceTo(int64_t now, const RxPort& port) {
  // A port with no network counts a link delay of 0.
  const int64_t delay = port.network == nullptr ? 0 : port.network->linkDelay();
  ArrivalSummary::Needs needs;
  needs.resolution = judge_.tag().resolution();
  // Called for each span the history still has to count; the Counts returned is what it merges.
  history_.advanceTo(now, [&](int64_t from, int64_t to) {
    Counts counted;
    judge_.forEachSummary(port, from, to, needs,
                          [&](const Transmission&, size_t, const ArrivalSummary& summary) { count(summary, delay, counted); });
    return counted;
  });
}

// Latency rows appear only once a latency was measured. The distribution rows show the current
// range and width, not the ones in force when the counts were made.
rpc::RecursiveAttribute LatencyModel::table(const Counts& counts, int64_t timestamp) const {
  CounterTableBuilder table;
  table.add(counts.matched, timestamp);
  if (counts.latency.count() > 0) {
    table.add(kMinimumLatency, counts.latency.minimum())
        .add(kAverageLatency, counts.latency.average())
        .add(kMaximumLatency, counts.latency.maximum())
        .add(kJitter, counts.latency.jitter());
  }
  if (kind_ == Kind::Basic) {
    return table.add(kPacketCountInvalidBasic, counts.invalid)
        .add(kIntervalDurationBasic, history_.intervalDuration())
        .build();
  }
  return table.add(kResolution, judge_.tag().resolution())
      .add(kRangeMinimum, minimum_)
      .add(kRangeMaximum, maximum_)
      .add(kBucketWidth, bucketWidth())
      .add(kBucketCountId, kBucketCount)
      .add(kPacketCountInvalid, counts.invalid)
      .add(kBelowMinimum, counts.below)
      .add(kAboveMaximum, counts.above)
      .add(kIntervalDuration, history_.intervalDuration())
      .build();
}

rpc::RecursiveAttribute LatencyModel::buckets(const Counts& counts) const {
  // Padded to kBucketCount so that an empty vector is sent as zeros.
  std::vector<int64_t> values = counts.buckets;
  values.resize(kBucketCount, 0);
  return rpc::makeInt64Attribute(std::move(values));
}

rpc::RecursiveAttribute LatencyModel::counters() const {
  const Counts& totals = history_.totals();
  // The time up to which the history was last advanced stamps both the reply and the table.
  if (kind_ == Kind::Basic) return rpc::makeListAttribute({int64Node(history_.now()), table(totals, history_.now())});
  return rpc::makeListAttribute({int64Node(history_.now()), table(totals, history_.now()), buckets(totals)});
}

rpc::RecursiveAttribute LatencyModel::takeHistory() {
  std::vector<rpc::RecursiveAttribute> interval_tables;
  std::vector<rpc::RecursiveAttribute> cumulative_tables;
  std::vector<rpc::RecursiveAttribute> interval_buckets;
  std::vector<rpc::RecursiveAttribute> cumulative_buckets;
  // Each sample stamps both of its tables with its own start time.
  history_.takeSamples([&](const Counts& counted, const Counts& totals, int64_t start) {
    interval_tables.push_back(table(counted, start));
    cumulative_tables.push_back(table(totals, start));
    if (kind_ == Kind::Basic) return;
    interval_buckets.push_back(buckets(counted));
    cumulative_buckets.push_back(buckets(totals));
  });
  std::vector<rpc::RecursiveAttribute> reply{int64Node(history_.now()),
                                             rpc::makeListAttribute(std::move(interval_tables)),
                                             rpc::makeListAttribute(std::move(cumulative_tables))};
  if (kind_ == Kind::Distribution) {
    reply.push_back(rpc::makeListAttribute(std::move(interval_buckets)));
    reply.push_back(rpc::makeListAttribute(std::move(cumulative_buckets)));
  }
  return rpc::makeListAttribute(std::move(reply));
}

}  // namespace sim
