#ifndef TRELLIMOND_SIM_FRAME_COMMANDS_H_
#define TRELLIMOND_SIM_FRAME_COMMANDS_H_

// The commands of a modelled server's frames (rules and errors:
// TxFrameModel). Each takes exactly the arguments listed, of exactly these
// kinds; a flag is an INT32 of 0 or 1, a tag type an INT32 of 0 (time
// stamp) or 1 (sequence number). A change of a frame of a running stream
// takes effect at once.
//
//   "Frame.Create"                   [stream id] -> the new frame's id
//                                    (ConfigAttemptedDuringRun while the
//                                    stream runs)
//   "Frame.Destroy"                  [id] -> nothing (a run of its stream stops)
//   "Frame.SetBytes"                 [id, STRING bytes] -> nothing
//   "Frame.Get{L3,L4}Auto{Checksum,Length}Enabled"  [id] -> INT32 flag
//   "Frame.Set{L3,L4}Auto{Checksum,Length}Enabled"  [id, INT32 flag] -> nothing
//   "Frame.EnableTag"                [id, INT32 type, INT32 flag] -> nothing
//   "Frame.GetTagPosition"           [id, INT32 type] -> INT32 position
//   "Frame.SetTagPosition"           [id, INT32 type, INT32 position] -> nothing
//   "Frame.SetAutomaticTagPosition"  [id, INT32 type] -> nothing
//   "Frame.GetTagFormat"             [id, INT32 type] -> LIST[INT32 type, INT32 format]
//   "Frame.GetTagMetrics"            [id, INT32 type] -> LIST[INT32 length, INT32 alignment]
//   "Frame.SetGrowingSizeModifier"   [id, INT64 minimum, INT64 maximum,
//                                    INT64 step, INT64 iteration] -> nothing
//   "Frame.SetRandomSizeModifier"    [id, INT64 minimum, INT64 maximum] -> nothing
//   "Frame.ClearCounters"            [id] -> nothing
//   "Frame.GetCumulativeSnapshot"    [id] -> LIST[INT64 now, counter table]
//   "Frame.GetHistoryCounters"       [id] -> LIST[INT64 now, LIST of interval
//                                    tables, LIST of cumulative tables]
//   "Frame.GetFrameSizeModifierResult"  [id] -> LIST[INT64 now, counter
//                                    table, LIST[INT32 sizes, INT64 counts]]
//   "<each of these three>/Batch"    [ids] -> LIST of the replies, in order
//   "Frame.GetIntervalDuration", "Frame.GetIntervalBufferLength"  [id] -> INT64
//   "Frame.SetIntervalDuration", "Frame.SetIntervalBufferLength"
//                                    [id, INT64] -> nothing
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class FrameCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_FRAME_COMMANDS_H_
