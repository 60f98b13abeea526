#ifndef TRELLIMOND_SIM_LATENCY_MODEL_H_
#define TRELLIMOND_SIM_LATENCY_MODEL_H_

// A latency receiver of a modelled port, basic ("Latency.Basic") or with a
// distribution over latency buckets ("Latency.Tracker"). It counts the
// frames that reach its port and pass its BPF filter, and measures the
// latency of those that carry a time stamp it reads (ArrivalJudge with an
// RxTag of type 0): arrival time minus the time stamp, that is the link
// delay plus the send time's remainder below the tag's resolution
// (ArrivalSummary). Frames without such a tag count as invalid. Counting
// runs from the receiver's creation or the last clear on, as running
// totals and per sampling interval (SampledHistory); new settings apply to
// the frames that arrive from then on.
//
// The distribution divides its range [minimum, maximum[ (by default
// [0, 1 s[) into kBucketCount buckets of width ceil((maximum - minimum) /
// kBucketCount); the last bucket ends at the maximum. Latencies below the
// minimum and from the maximum on are counted apart.
//
// Counter tables (counters 130 to 160 once a frame was counted, the
// latencies once one was measured; jitter: the standard deviation):
//   basic         100 frames, 110 bytes, 120 time of the sample, 130 first
//                 and 140 last arrival, 150 smallest and 160 largest frame,
//                 170 minimum, 180 average, 190 maximum latency, 200 jitter,
//                 210 invalid frames, 220 sampling interval
//   distribution  100 to 200 as basic, 210 tag resolution (ns), 220 range
//                 minimum, 230 range maximum, 240 bucket width, 250 bucket
//                 count, 260 invalid frames, 270 latencies below the range,
//                 280 above it, 290 sampling interval
//
// Thread-safety: none; the model's mutex guards it.

#include <cstdint>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/arrival_judge.h"
#include "sim/latency_stats.h"
#include "sim/rx_totals.h"
#include "sim/sampled_history.h"

namespace sim {

class LatencyModel {
 public:
  enum class Kind { Basic, Distribution };

  static constexpr int32_t kBucketCount = 100;
  static constexpr int64_t kDefaultRangeMinimum = 0;
  static constexpr int64_t kDefaultRangeMaximum = 1000000000;

  struct Counts {
    RxTotals matched;
    int64_t invalid = 0;
    LatencyStats latency;
    int64_t below = 0;
    int64_t above = 0;
    std::vector<int64_t> buckets;  // empty: all zero

    void add(const Counts& later);
  };
  using History = SampledHistory<Counts>;

  LatencyModel(Kind kind, Quorvane::RPC::RemoteId port, int64_t now);

  Kind kind() const { return kind_; }
  const Quorvane::RPC::RemoteId& port() const { return port_; }
  ArrivalJudge& judge() { return judge_; }
  History& history() { return history_; }

  int64_t rangeMinimum() const { return minimum_; }
  int64_t rangeMaximum() const { return maximum_; }
  // InvalidRangeBoundaries unless 0 <= minimum < maximum. Zeroes the
  // counters, whose buckets no longer fit.
  void setRange(int64_t minimum, int64_t maximum);
  int64_t bucketWidth() const;

  void advanceTo(int64_t now, const RxPort& port);

  // "<kind>.GetCounters": LIST[INT64[now], counter table] (basic) or
  // LIST[INT64[now], counter table, INT64 bucket counts] (distribution).
  Quorvane::RPC::RecursiveAttribute counters() const;
  // "<kind>.GetHistoryCounters": LIST[INT64[now], LIST interval tables,
  // LIST cumulative tables] (basic), followed by LIST of the interval
  // samples' bucket counts and LIST of the cumulative ones' (distribution);
  // hands the samples out (SampledHistory::takeSamples).
  Quorvane::RPC::RecursiveAttribute takeHistory();

 private:
  void count(const ArrivalSummary& summary, int64_t delay, Counts& into) const;
  Quorvane::RPC::RecursiveAttribute table(const Counts& counts, int64_t timestamp) const;
  Quorvane::RPC::RecursiveAttribute buckets(const Counts& counts) const;

  Kind kind_;
  Quorvane::RPC::RemoteId port_;
  ArrivalJudge judge_;
  int64_t minimum_ = kDefaultRangeMinimum;
  int64_t maximum_ = kDefaultRangeMaximum;
  History history_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_LATENCY_MODEL_H_
