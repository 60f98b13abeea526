#ifndef TRELLIMOND_SIM_COUNTER_HISTORY_H_
#define TRELLIMOND_SIM_COUNTER_HISTORY_H_

// Counters of N channels (a port's unicast and broadcast receive counters; a
// stream's or a frame's transmit counters) kept as running totals and per
// sampling interval. Sampling runs from the owner's creation (or the last
// reset or change of the interval duration) in intervals of the configured
// duration; the history keeps the running interval and at most
// intervalCount() - 1 completed ones before it. A sample's timestamp
// (counter 120) is the start of its interval, so the running interval keeps
// its timestamp while its counters grow. The cumulative sample of an
// interval holds the totals at the interval's end (the running one: now).
//
// advanceTo() asks its source for what was counted in each span between
// interval boundaries; intervals that would leave the bounded history again
// are not built one by one, so a long step costs at most intervalCount()
// spans.
//
// A history reply hands the completed samples out once: it holds the
// interval that ran at the previous reply (complete now, or still running),
// those completed since and the running one. A client merges a reply into
// what it holds by comparing its last sample only, so a sample handed out
// twice would be counted twice there. Intervals that left the bounded
// history before a reply asked for them are lost, as they are on a server.
//
// Replies: with one channel a sample is the counter table itself, with
// more it is LIST[table of each channel].
//
// Thread-safety: none; the model's mutex guards it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "rpc/recursive_attribute.h"
#include "sim/rx_totals.h"

namespace sim {

template <size_t N>
class CounterHistory {
 public:
  static constexpr int64_t kDefaultIntervalDuration = 1000000000;     // 1 s
  static constexpr int64_t kMinimumIntervalDuration = 1000000;        // 1 ms
  static constexpr int64_t kMaximumIntervalDuration = 3600000000000;  // 1 h
  static constexpr int64_t kDefaultIntervalCount = 10;
  static constexpr int64_t kMaximumIntervalCount = 1000;

  using Totals = std::array<RxTotals, N>;

  // Sampling from `now` on.
  explicit CounterHistory(int64_t now) : now_(now), handed_out_(now) { current_.start = now; }

  int64_t intervalDuration() const { return interval_duration_; }
  // InvalidConfig outside [kMinimumIntervalDuration, kMaximumIntervalDuration].
  // Drops the history and starts a new interval now; totals stay.
  void setIntervalDuration(int64_t duration);
  int64_t intervalCount() const { return interval_count_; }
  // InvalidConfig outside [1, kMaximumIntervalCount]; drops the oldest
  // completed intervals that no longer fit.
  void setIntervalCount(int64_t count);

  // Zeroes the totals, drops the history and starts a new interval now.
  void reset();

  // Brings the counters to time `now` (earlier times are ignored), adding
  // source(from, to) -> Totals for each span [from, to) on the way.
  template <class Source>
  void advanceTo(int64_t now, Source&& source) {
    if (now <= now_) return;
    const int64_t running_start = current_.start + (now - current_.start) / interval_duration_ * interval_duration_;
    const int64_t oldest_kept = running_start - (interval_count_ - 1) * interval_duration_;
    if (oldest_kept > current_.start) {
      add(source(now_, oldest_kept), oldest_kept);
      completed_.clear();
      current_ = Interval();
      current_.start = oldest_kept;
    }
    while (now_ < now) {
      const int64_t end = current_.start + interval_duration_;
      const int64_t to = end < now ? end : now;
      add(source(now_, to), to);
      if (now_ == end) closeInterval();
    }
  }
  int64_t now() const { return now_; }

  const Totals& totals() const { return cumulative_; }
  // Completed intervals kept; a history reply adds the running one.
  size_t completedIntervals() const { return completed_.size(); }
  // Completed intervals that the next history reply hands out.
  size_t intervalsToHandOut() const;
  // Start of the running interval.
  int64_t intervalStart() const { return current_.start; }

  // LIST[INT64[now], sample of the totals].
  Quorvane::RPC::RecursiveAttribute counters() const;
  // LIST[INT64[now], LIST of interval samples, LIST of cumulative samples],
  // each list oldest first: the samples not handed out before, which this
  // reply hands out.
  Quorvane::RPC::RecursiveAttribute takeHistory();
  // The sample of the totals, stamped `now` (counter 120).
  Quorvane::RPC::RecursiveAttribute totalsSample() const { return sample(cumulative_, now_); }

 private:
  struct Interval {
    int64_t start = 0;
    Totals counted;
  };
  struct Sample {
    Interval interval;
    Totals cumulative;  // at the interval's end
  };

  void add(const Totals& counted, int64_t to);
  void closeInterval();
  void restartSampling();
  Quorvane::RPC::RecursiveAttribute sample(const Totals& totals, int64_t timestamp) const;

  int64_t interval_duration_ = kDefaultIntervalDuration;
  int64_t interval_count_ = kDefaultIntervalCount;
  int64_t now_;
  Totals cumulative_;
  Interval current_;
  std::deque<Sample> completed_;  // oldest first
  // Start of the interval that ran at the last history reply (or when
  // sampling started): the completed samples from it on are handed out next.
  int64_t handed_out_;
};

extern template class CounterHistory<1>;
extern template class CounterHistory<2>;

}  // namespace sim

#endif  // TRELLIMOND_SIM_COUNTER_HISTORY_H_
