/*
 * Turns the arrival summaries of an ArrivalJudge into per-interval Counts that a SampledHistory
 * accumulates, and follows each flow's last sequence number across intervals so that gaps and
 * reorders between intervals count too. Flows are keyed by the weak schedule of their run and the
 * frame's position, and a flow is dropped once its schedule expires. counters and takeHistory
 * shape the totals and samples into counter tables.
 */
#include "sim/out_of_sequence_model.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "sim/counter_table_builder.h"
#include "sim/frame_tag_codec.h"

namespace sim {

namespace rpc = Quorvane::RPC;

namespace {

// Counter ids this detector adds to the table after those that RxTotals writes.
enum Counter : int {
  kOutOfSequence = 170,
  kInvalid = 180,
  kIntervalDuration = 190,
  kMissing = 200,
  kBiggestGap = 210,
};

// Caps the sum at INT64_MAX instead of overflowing, for example INT64_MAX - 1 plus 5 gives
// INT64_MAX; the check holds for non-negative `a` and `b`.
int64_t saturatingSum(int64_t a, int64_t b) {
  constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
  return b > kMaximum - a ? kMaximum : a + b;
}

rpc::RecursiveAttribute int64Node(int64_t value) {
  return rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(value));
}

}  // namespace

void OutOfSequenceModel::Counts::add(const Counts& later) {
  matched.add(later.matched);
  outOfSequence = saturatingSum(outOfSequence, later.outOfSequence);
  invalid = saturatingSum(invalid, later.invalid);
  missing = saturatingSum(missing, later.missing);
  // The biggest gap is a maximum over intervals, not a sum.
  biggestGap = std::max(biggestGap, later.biggestGap);
}

bool OutOfSequenceModel::FlowOrder::operator()(const Flow& a, const Flow& b) const {
  // owner_less still orders expired pointers, so erasing flows of gone schedules from the map
  // stays consistent.
  const std::owner_less<std::weak_ptr<const TransmitSchedule>> before;
  if (before(a.first, b.first)) return true;
  if (before(b.first, a.first)) return false;
  return a.second < b.second;
}

OutOfSequenceModel::OutOfSequenceModel(rpc::RemoteId port, int64_t now)
    : port_(std::move(port)), judge_(RxTag(FrameTagCodec::kSequenceNumber)), history_(now) {}

void OutOfSequenceModel::clear() {
  history_.reset();
  last_.clear();
}

void OutOfSequenceModel::follow(const Transmission& transmission, size_t f, const ArrivalSummary& summary,
                                Counts& into) {
  // Every summary adds its matched frames; untagged frames count as invalid and end the work when
  // no frame was tagged.
  into.matched.merge(summary.matched);
  into.invalid = saturatingSum(into.invalid, summary.untagged);
  if (summary.tagged == 0) return;
  // A second copy, and a frame that comes after its successor, carry a
  // number that is not above the flow's highest.
  into.outOfSequence = saturatingSum(into.outOfSequence, saturatingSum(summary.duplicates, summary.late));
  // A flow seen for the first time records its last number with no gap before it; gaps inside the
  // summary come from its own missing count below.
  const auto [entry, first] = last_.try_emplace(Flow(transmission.sharedSchedule(), f), summary.lastTagged);
  if (!first) {
    // For example, a flow's last 7 and a summary starting at 10 give 2 missing (8 and 9); a start
    // at 7 gives -1, one frame out of sequence.
    const int64_t skipped = summary.firstTagged - entry->second - 1;
    if (skipped < 0) {
      into.outOfSequence = saturatingSum(into.outOfSequence, 1);
    } else {
      into.missing = saturatingSum(into.missing, skipped);
      into.biggestGap = std::max(into.biggestGap, skipped);
    }
    entry->second = summary.lastTagged;
  }
  into.missing = saturatingSum(into.missing, summary.missing());
  into.biggestGap = std::max(into.biggestGap, summary.longestGap);
}

void OutOfSequenceModel::advanceTo(int64_t now, const RxPort& port) {
  // The history calls the lambda once per sampling interval [from, to), and the counts it returns
  // become that interval's sample.
  history_.advanceTo(now, [&](int64_t from, int64_t to) {
    Counts counted;
    judge_.forEachSummary(port, from, to, {},
                          [&](const Transmission& transmission, size_t f, const ArrivalSummary& summary) {
                            follow(transmission, f, summary, counted);
                          });
    return counted;
  });
  // Runs that are over leave their flows behind: nothing continues them.
  for (auto it = last_.begin(); it != last_.end();) it = it->first.first.expired() ? last_.erase(it) : std::next(it);
}

rpc::RecursiveAttribute OutOfSequenceModel::table(const Counts& counts, int64_t timestamp) const {
  // One table layout serves snapshots, interval samples and cumulative samples.
  return CounterTableBuilder()
      .add(counts.matched, timestamp)
      .add(kOutOfSequence, counts.outOfSequence)
      .add(kInvalid, counts.invalid)
      .add(kIntervalDuration, history_.intervalDuration())
      .add(kMissing, counts.missing)
      .add(kBiggestGap, counts.biggestGap)
      .build();
}

rpc::RecursiveAttribute OutOfSequenceModel::counters() const {
  return rpc::makeListAttribute({int64Node(history_.now()), table(history_.totals(), history_.now())});
}

rpc::RecursiveAttribute OutOfSequenceModel::takeHistory() {
  std::vector<rpc::RecursiveAttribute> intervals;
  std::vector<rpc::RecursiveAttribute> cumulative;
  // Each sample gives one interval table and one cumulative table, both stamped with the sample's
  // start.
  history_.takeSamples([&](const Counts& counted, const Counts& totals, int64_t start) {
    intervals.push_back(table(counted, start));
    cumulative.push_back(table(totals, start));
  });
  return rpc::makeListAttribute({int64Node(history_.now()), rpc::makeListAttribute(std::move(intervals)),
                                 rpc::makeListAttribute(std::move(cumulative))});
}

}  // namespace sim
