#ifndef TRELLIMOND_SIM_TRIGGER_MODEL_H_
#define TRELLIMOND_SIM_TRIGGER_MODEL_H_

// A basic trigger of a modelled port: it counts the frames that reach its
// port and pass its BPF filter (ArrivalJudge), their bytes, the arrival
// times of the first and last and the smallest and largest size, as running
// totals and per sampling interval (CounterHistory), from its creation or
// the last clear on. A new filter applies to the frames that arrive from
// then on.
//
// Counter table (RxTotals::table): 100 frames, 110 bytes, 120 time of the
// sample, 130 and 140 first and last arrival, 150 and 160 smallest and
// largest frame (these four only once a frame was counted), 170 the
// sampling interval.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstdint>
#include <utility>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/arrival_judge.h"
#include "sim/counter_history.h"

namespace sim {

class TriggerModel {
 public:
  using History = CounterHistory<1>;

  TriggerModel(Quorvane::RPC::RemoteId port, int64_t now) : port_(std::move(port)), history_(now) {}

  const Quorvane::RPC::RemoteId& port() const { return port_; }
  ArrivalJudge& judge() { return judge_; }
  History& history() { return history_; }
  const History& history() const { return history_; }

  // "Trigger.GetCounters": LIST[INT64[now], counter table].
  Quorvane::RPC::RecursiveAttribute counters() const { return history_.counters(); }
  // "Trigger.GetHistoryCounters" (CounterHistory::takeHistory).
  Quorvane::RPC::RecursiveAttribute takeHistory() { return history_.takeHistory(); }

  // Brings the counters to `now` with what reached `port`.
  void advanceTo(int64_t now, const RxPort& port) {
    history_.advanceTo(now, [&](int64_t from, int64_t to) {
      History::Totals counted;
      judge_.forEachSummary(port, from, to, {}, [&](const Transmission&, size_t, const ArrivalSummary& summary) {
        counted[0].merge(summary.matched);
      });
      return counted;
    });
  }

 private:
  Quorvane::RPC::RemoteId port_;
  ArrivalJudge judge_;
  History history_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_TRIGGER_MODEL_H_
