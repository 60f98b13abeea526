#include "sim/counter_history.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "rpc/remote_errors.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

std::string rangeText(int64_t low, int64_t high) {
  return "[" + std::to_string(low) + ", " + std::to_string(high) + "]";
}

}  // namespace

template <size_t N>
void CounterHistory<N>::setIntervalDuration(int64_t duration) {
  if (duration < kMinimumIntervalDuration || duration > kMaximumIntervalDuration) {
    throw remote::InvalidConfig("Interval duration " + std::to_string(duration) + " ns is outside " +
                                rangeText(kMinimumIntervalDuration, kMaximumIntervalDuration));
  }
  interval_duration_ = duration;
  restartSampling();
}

template <size_t N>
void CounterHistory<N>::setIntervalCount(int64_t count) {
  if (count < 1 || count > kMaximumIntervalCount) {
    throw remote::InvalidConfig("Interval count " + std::to_string(count) + " is outside " +
                                rangeText(1, kMaximumIntervalCount));
  }
  interval_count_ = count;
  while (static_cast<int64_t>(completed_.size()) > interval_count_ - 1) completed_.pop_front();
}

template <size_t N>
void CounterHistory<N>::reset() {
  cumulative_ = Totals();
  restartSampling();
}

template <size_t N>
void CounterHistory<N>::restartSampling() {
  completed_.clear();
  current_ = Interval();
  current_.start = now_;
  handed_out_ = now_;
}

template <size_t N>
size_t CounterHistory<N>::intervalsToHandOut() const {
  size_t count = 0;
  for (auto stored = completed_.rbegin(); stored != completed_.rend() && stored->interval.start >= handed_out_;
       ++stored) {
    ++count;
  }
  return count;
}

template <size_t N>
void CounterHistory<N>::add(const Totals& counted, int64_t to) {
  for (size_t channel = 0; channel < N; ++channel) {
    cumulative_[channel].add(counted[channel]);
    current_.counted[channel].add(counted[channel]);
  }
  now_ = to;
}

template <size_t N>
void CounterHistory<N>::closeInterval() {
  completed_.push_back(Sample{current_, cumulative_});
  while (static_cast<int64_t>(completed_.size()) > interval_count_ - 1) completed_.pop_front();
  const int64_t next = current_.start + interval_duration_;
  current_ = Interval();
  current_.start = next;
}

template <size_t N>
rpc::RecursiveAttribute CounterHistory<N>::sample(const Totals& totals, int64_t timestamp) const {
  if constexpr (N == 1) {
    return totals[0].table(timestamp, interval_duration_);
  } else {
    std::vector<rpc::RecursiveAttribute> tables;
    tables.reserve(N);
    for (const RxTotals& channel : totals) tables.push_back(channel.table(timestamp, interval_duration_));
    return rpc::makeListAttribute(std::move(tables));
  }
}

template <size_t N>
rpc::RecursiveAttribute CounterHistory<N>::counters() const {
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(now_)), totalsSample()});
}

template <size_t N>
rpc::RecursiveAttribute CounterHistory<N>::takeHistory() {
  const size_t count = intervalsToHandOut();
  std::vector<rpc::RecursiveAttribute> intervals;
  std::vector<rpc::RecursiveAttribute> cumulative;
  intervals.reserve(count + 1);
  cumulative.reserve(count + 1);
  for (auto stored = completed_.end() - static_cast<std::ptrdiff_t>(count); stored != completed_.end(); ++stored) {
    intervals.push_back(sample(stored->interval.counted, stored->interval.start));
    cumulative.push_back(sample(stored->cumulative, stored->interval.start));
  }
  intervals.push_back(sample(current_.counted, current_.start));
  cumulative.push_back(sample(cumulative_, current_.start));
  handed_out_ = current_.start;
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(now_)),
                                 rpc::makeListAttribute(std::move(intervals)),
                                 rpc::makeListAttribute(std::move(cumulative))});
}

template class CounterHistory<1>;
template class CounterHistory<2>;

}  // namespace sim
