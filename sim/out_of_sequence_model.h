#ifndef TRELLIMOND_SIM_OUT_OF_SEQUENCE_MODEL_H_
#define TRELLIMOND_SIM_OUT_OF_SEQUENCE_MODEL_H_

// An out-of-sequence detector of a modelled port. It counts the frames that
// reach its port and pass its BPF filter, and follows the sequence numbers
// of those that carry a sequence tag it reads (ArrivalJudge with an RxTag of
// type 1); frames without such a tag count as invalid. Each frame of each
// run of a stream numbers its transmissions from 0 in steps of one (modulo
// 2^32), so the detector follows each as a flow of its own:
//
//   - a number that is not above the flow's last one is out of sequence:
//     a second copy of a frame the switch doubled, and a frame that the
//     switch reordered behind the next of its flow (a stream of one frame:
//     the flows of a stream with more frames are its frames, each in order);
//   - the numbers that a flow skips are missing (frames lost on the switch,
//     frames the filter refused, or whose tag the detector could not read),
//     and the longest such run is the biggest gap (0 while nothing is
//     missing); a reordered frame that does arrive is not missing.
//
// Counting runs from the detector's creation or the last clear on, as
// running totals and per sampling interval (SampledHistory); a clear also
// forgets the flows. New settings apply to the frames that arrive from then
// on.
//
// Counter table: 100 frames, 110 bytes, 120 time of the sample, 130 first
// and 140 last arrival, 150 smallest and 160 largest frame (these four once
// a frame was counted), 170 out of sequence, 180 invalid, 190 sampling
// interval, 200 missing, 210 biggest gap.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/arrival_judge.h"
#include "sim/rx_totals.h"
#include "sim/sampled_history.h"
#include "sim/transmit_schedule.h"

namespace sim {

class OutOfSequenceModel {
 public:
  struct Counts {
    RxTotals matched;
    int64_t outOfSequence = 0;
    int64_t invalid = 0;
    int64_t missing = 0;
    int64_t biggestGap = 0;

    void add(const Counts& later);
  };
  using History = SampledHistory<Counts>;

  OutOfSequenceModel(Quorvane::RPC::RemoteId port, int64_t now);

  const Quorvane::RPC::RemoteId& port() const { return port_; }
  ArrivalJudge& judge() { return judge_; }
  History& history() { return history_; }

  // Zeroes the counters and forgets the flows.
  void clear();
  void advanceTo(int64_t now, const RxPort& port);

  // "OutOfSequence.GetCounters": LIST[INT64[now], counter table].
  Quorvane::RPC::RecursiveAttribute counters() const;
  // "OutOfSequence.GetHistoryCounters": LIST[INT64[now], LIST interval
  // tables, LIST cumulative tables]; hands the samples out.
  Quorvane::RPC::RecursiveAttribute takeHistory();

 private:
  // A frame of a run: the run's schedule (shared by the transmissions that
  // continue it; compared by owner, so a schedule that is gone never
  // matches a new one) and the frame's position in the stream.
  using Flow = std::pair<std::weak_ptr<const TransmitSchedule>, size_t>;
  struct FlowOrder {
    bool operator()(const Flow& a, const Flow& b) const;
  };

  void follow(const Transmission& transmission, size_t f, const ArrivalSummary& summary, Counts& into);
  Quorvane::RPC::RecursiveAttribute table(const Counts& counts, int64_t timestamp) const;

  Quorvane::RPC::RemoteId port_;
  ArrivalJudge judge_;
  History history_;
  std::map<Flow, int64_t, FlowOrder> last_;  // the last transmission k of each flow
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_OUT_OF_SEQUENCE_MODEL_H_
