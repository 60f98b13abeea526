#ifndef TRELLIMOND_SIM_COUNTER_HISTORY_H_
#define TRELLIMOND_SIM_COUNTER_HISTORY_H_

// The frame counters of N channels (a port's unicast and broadcast receive
// counters; a stream's or a frame's transmit counters; a trigger's matching
// frames) kept as running totals and per sampling interval (SampledHistory
// has the sampling rules), with the replies that report them: with one
// channel a sample is the counter table itself (RxTotals::table), with more
// it is LIST[table of each channel].
//
// Thread-safety: none; the model's mutex guards it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "rpc/recursive_attribute.h"
#include "sim/rx_totals.h"
#include "sim/sampled_history.h"

namespace sim {

// The counters of N channels, counted together.
template <size_t N>
struct ChannelTotals : std::array<RxTotals, N> {
  void add(const ChannelTotals& later) {
    for (size_t channel = 0; channel < N; ++channel) (*this)[channel].add(later[channel]);
  }
};

template <size_t N>
class CounterHistory : public SampledHistory<ChannelTotals<N>> {
 public:
  using SampledHistory<ChannelTotals<N>>::SampledHistory;

  // LIST[INT64[now], sample of the totals].
  Quorvane::RPC::RecursiveAttribute counters() const;
  // LIST[INT64[now], LIST of interval samples, LIST of cumulative samples],
  // each list oldest first: the samples not handed out before, which this
  // reply hands out.
  Quorvane::RPC::RecursiveAttribute takeHistory();
  // The sample of the totals, stamped now (counter 120).
  Quorvane::RPC::RecursiveAttribute totalsSample() const { return sample(this->totals(), this->now()); }

 private:
  Quorvane::RPC::RecursiveAttribute sample(const ChannelTotals<N>& totals, int64_t timestamp) const;
};

extern template class CounterHistory<1>;
extern template class CounterHistory<2>;

}  // namespace sim

#endif  // TRELLIMOND_SIM_COUNTER_HISTORY_H_
