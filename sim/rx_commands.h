#ifndef TRELLIMOND_SIM_RX_COMMANDS_H_
#define TRELLIMOND_SIM_RX_COMMANDS_H_

// The commands of the receivers of a modelled server's ports (models:
// TriggerModel, SizeDistributionModel, LatencyModel, OutOfSequenceModel,
// CaptureModel; shared shapes: rx_command_helpers.h). Each receiver is made
// with [port id] and answers its new id; every other command takes the
// receiver's id first. The "/Batch" form of a result command takes [ids]
// and answers a LIST of the replies in id order; one unknown id refuses the
// whole batch.
//
//   "Trigger.CreateBasic", "Trigger.Destroy", "Trigger.SetFilter",
//   "Trigger.ClearCounters", "Trigger.GetCounters" -> LIST[INT64[now],
//   counter table], "Trigger.GetHistoryCounters" -> LIST[INT64[now], LIST
//   interval tables, LIST cumulative tables], sampling commands
//
//   "SizeDistribution.Create", "SizeDistribution.Destroy",
//   "SizeDistribution.SetFilter", "SizeDistribution.ClearCounters",
//   "SizeDistribution.GetCounters"
//
//   "Latency.Basic.Create", "Latency.Basic.Destroy", "Latency.Basic.SetFilter",
//   "Latency.Basic.ClearCounters", tag and sampling commands,
//   "Latency.Basic.GetCounters", "Latency.Basic.GetHistoryCounters"
//
//   "Latency.Tracker.Create", "Latency.Tracker.Destroy",
//   "Latency.Tracker.SetFilter", "Latency.Tracker.Reset", tag and sampling
//   commands, "Latency.Tracker.GetRange" -> LIST[INT64 minimum, INT64
//   maximum], "Latency.Tracker.SetRange" [id, INT64 minimum, INT64 maximum],
//   "Latency.Tracker.GetBucketCount" -> INT32,
//   "Latency.Tracker.GetBucketWidth" -> INT64, "Latency.Tracker.GetCounters",
//   "Latency.Tracker.GetHistoryCounters"
//
//   "OutOfSequence.Create", "OutOfSequence.Destroy",
//   "OutOfSequence.SetFilter", "OutOfSequence.ClearCounters", tag and
//   sampling commands, "OutOfSequence.GetCounters",
//   "OutOfSequence.GetHistoryCounters"
//
//   "Capture.Add", "Capture.Destroy", "Capture.SetFilter", "Capture.Start",
//   "Capture.Stop", "Capture.Clear", "Capture.GetStatus",
//   "Capture.GetFrames" [id, INT64 offset, INT64 count],
//   "Capture.GetFrames/Batch" [ids, INT64 offsets, INT64 counts] (one
//   offset and one count per id; the pages share one reply's bytes)
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class RxCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_RX_COMMANDS_H_
