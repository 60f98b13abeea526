#ifndef TRELLIMOND_SIM_STREAM_COMMANDS_H_
#define TRELLIMOND_SIM_STREAM_COMMANDS_H_

// The commands of a modelled server's streams (rules and errors:
// StreamModel). Each takes exactly the arguments listed, of exactly these
// kinds; "nothing" is the empty reply of a command without result.
//
//   "Stream.Create"                  [port id] -> the new stream's id
//   "Stream.Destroy"                 [id] -> nothing (a run stops; the
//                                    frames and their modifiers go too)
//   "Stream.SetNumberOfFrames"       [id, INT64 frames (-1: until stopped)]
//   "Stream.SetInterFrameGap"        [id, INT64 ns]
//   "Stream.SetInitialTimeToWait"    [id, INT64 ns]
//   "Stream.SetMultipleBurstModifier"       [id, INT64 inter-burst gap ns,
//                                            INT64 burst size]
//   "Stream.SetNormalDistributionModifier"  [id, INT64 variance ns^2]
//   "Stream.Start", "Stream.Stop", "Stream.ClearCounters"  [id] -> nothing
//   "Stream.GetCounters"             [id] -> LIST[INT64 now, counter table]
//   "Stream.GetHistoryCounters"      [id] -> LIST[INT64 now, LIST of interval
//                                    tables, LIST of cumulative tables]
//   "Stream.GetRuntimeStatus"        [id] -> LIST[INT64 now, LIST[INT32 keys,
//                                    INT32 values]]
//   "Stream.GetCounters/Batch", "Stream.GetHistoryCounters/Batch",
//   "Stream.GetRuntimeStatus/Batch"  [ids] -> LIST of the replies, in order
//   "Stream.GetIntervalDuration", "Stream.GetIntervalBufferLength"
//                                    [id] -> INT64
//   "Stream.SetIntervalDuration", "Stream.SetIntervalBufferLength"
//                                    [id, INT64] -> nothing
//
// Counter tables hold ids 100 (frames), 110 (bytes), 120 (timestamp), 130
// and 140 (first and last send time), 150 and 160 (smallest and largest
// frame) and 170 (interval duration); 130 to 160 once a frame was sent.
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class StreamCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_STREAM_COMMANDS_H_
