#ifndef TRELLIMOND_SIM_SAMPLED_HISTORY_H_
#define TRELLIMOND_SIM_SAMPLED_HISTORY_H_

// Counters of any kind (`Counts`: what a port, a stream, a frame or a
// receiver counts) kept as running totals and per sampling interval.
// Sampling runs from the owner's creation (or the last reset or change of
// the interval duration) in intervals of the configured duration; the
// history keeps the running interval and at most intervalCount() - 1
// completed ones before it. A sample's timestamp is the start of its
// interval, so the running interval keeps its timestamp while its counters
// grow. The cumulative sample of an interval holds the totals at the
// interval's end (the running one: now).
//
// advanceTo() asks its source for what was counted in each span between
// interval boundaries, in the order of time; intervals that would leave the
// bounded history again are not built one by one, so a long step costs at
// most intervalCount() spans.
//
// A history reply hands the completed samples out once (takeSamples): it
// holds the interval that ran at the previous reply (complete now, or still
// running), those completed since and the running one. A client merges a
// reply into what it holds by comparing its last sample only, so a sample
// handed out twice would be counted twice there. Intervals that left the
// bounded history before a reply asked for them are lost, as they are on a
// server.
//
// `Counts` is default-constructible (nothing counted) and has
// add(const Counts& later), which adds what was counted after it.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "rpc/remote_errors.h"

namespace sim {

template <class Counts>
class SampledHistory {
 public:
  static constexpr int64_t kDefaultIntervalDuration = 1000000000;     // 1 s
  static constexpr int64_t kMinimumIntervalDuration = 1000000;        // 1 ms
  static constexpr int64_t kMaximumIntervalDuration = 3600000000000;  // 1 h
  static constexpr int64_t kDefaultIntervalCount = 10;
  static constexpr int64_t kMaximumIntervalCount = 1000;

  using Totals = Counts;

  // Sampling from `now` on.
  explicit SampledHistory(int64_t now) : now_(now), handed_out_(now) { current_.start = now; }

  int64_t intervalDuration() const { return interval_duration_; }
  // InvalidConfig outside [kMinimumIntervalDuration, kMaximumIntervalDuration].
  // Drops the history and starts a new interval now; totals stay.
  void setIntervalDuration(int64_t duration) {
    if (duration < kMinimumIntervalDuration || duration > kMaximumIntervalDuration) {
      throw Quorvane::Communication::InvalidConfig("Interval duration " + std::to_string(duration) +
                                                   " ns is outside " +
                                                   rangeText(kMinimumIntervalDuration, kMaximumIntervalDuration));
    }
    interval_duration_ = duration;
    restartSampling();
  }
  int64_t intervalCount() const { return interval_count_; }
  // InvalidConfig outside [1, kMaximumIntervalCount]; drops the oldest
  // completed intervals that no longer fit.
  void setIntervalCount(int64_t count) {
    if (count < 1 || count > kMaximumIntervalCount) {
      throw Quorvane::Communication::InvalidConfig("Interval count " + std::to_string(count) + " is outside " +
                                                   rangeText(1, kMaximumIntervalCount));
    }
    interval_count_ = count;
    while (static_cast<int64_t>(completed_.size()) > interval_count_ - 1) completed_.pop_front();
  }

  // Zeroes the totals, drops the history and starts a new interval now.
  void reset() {
    cumulative_ = Counts();
    restartSampling();
  }

  // Brings the counters to time `now` (earlier times are ignored), adding
  // source(from, to) -> Counts for each span [from, to) on the way.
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

  const Counts& totals() const { return cumulative_; }
  // Completed intervals kept; a history reply adds the running one.
  size_t completedIntervals() const { return completed_.size(); }
  // Completed intervals that the next history reply hands out.
  size_t intervalsToHandOut() const {
    size_t count = 0;
    for (auto stored = completed_.rbegin(); stored != completed_.rend() && stored->interval.start >= handed_out_;
         ++stored) {
      ++count;
    }
    return count;
  }
  // Start of the running interval.
  int64_t intervalStart() const { return current_.start; }

  // Calls visit(interval counts, cumulative counts, interval start) for the
  // samples that a history reply hands out, oldest first, the running
  // interval last, and marks them handed out.
  template <class Visit>
  void takeSamples(Visit&& visit) {
    const size_t count = intervalsToHandOut();
    for (auto stored = completed_.end() - static_cast<std::ptrdiff_t>(count); stored != completed_.end(); ++stored) {
      visit(stored->interval.counted, stored->cumulative, stored->interval.start);
    }
    visit(current_.counted, cumulative_, current_.start);
    handed_out_ = current_.start;
  }

 private:
  struct Interval {
    int64_t start = 0;
    Counts counted;
  };
  struct Sample {
    Interval interval;
    Counts cumulative;  // at the interval's end
  };

  static std::string rangeText(int64_t low, int64_t high) {
    return "[" + std::to_string(low) + ", " + std::to_string(high) + "]";
  }

  void add(const Counts& counted, int64_t to) {
    cumulative_.add(counted);
    current_.counted.add(counted);
    now_ = to;
  }
  void closeInterval() {
    completed_.push_back(Sample{current_, cumulative_});
    while (static_cast<int64_t>(completed_.size()) > interval_count_ - 1) completed_.pop_front();
    const int64_t next = current_.start + interval_duration_;
    current_ = Interval();
    current_.start = next;
  }
  void restartSampling() {
    completed_.clear();
    current_ = Interval();
    current_.start = now_;
    handed_out_ = now_;
  }

  int64_t interval_duration_ = kDefaultIntervalDuration;
  int64_t interval_count_ = kDefaultIntervalCount;
  int64_t now_;
  Counts cumulative_;
  Interval current_;
  std::deque<Sample> completed_;  // oldest first
  // Start of the interval that ran at the last history reply (or when
  // sampling started): the completed samples from it on are handed out next.
  int64_t handed_out_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_SAMPLED_HISTORY_H_
