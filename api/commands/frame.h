#ifndef TRELLIMOND_API_COMMANDS_FRAME_H_
#define TRELLIMOND_API_COMMANDS_FRAME_H_

// Remote commands of a frame of a transmit stream. Each but Create takes the
// frame's RemoteId first.
//   Create             [stream id] -> the frame's id (STRING or INT64 node)
//   Destroy            [id] -> sent without waiting
//   SetBytes           [id, STRING raw bytes] -> nothing
//   GetL3AutoChecksumEnabled, GetL3AutoLengthEnabled,
//   GetL4AutoChecksumEnabled, GetL4AutoLengthEnabled [id] -> INT32 flag
//                      (optional: a frame reads them only when offered)
//   SetL3AutoChecksumEnabled, SetL3AutoLengthEnabled,
//   SetL4AutoChecksumEnabled, SetL4AutoLengthEnabled [id, INT32 1 or 0] -> nothing
//   ClearCounters      [id] -> nothing
//   EnableTag          [id, INT32 tag type, INT32 1 or 0] -> nothing
//   GetTagPosition     [id, INT32 tag type] -> INT32 position
//   SetTagPosition     [id, INT32 tag type, INT32 position] -> nothing
//   SetAutomaticTagPosition [id, INT32 tag type] -> nothing
//   GetTagFormat       [id, INT32 tag type] -> LIST[INT32 type, INT32 format]
//   GetTagMetrics      [id, INT32 tag type] -> LIST[INT32 length, INT32 alignment]
//   GetCumulativeSnapshot [id] -> LIST[INT64[time], counter table]
//   GetHistoryCounters [id] -> LIST[INT64[time], LIST interval tables,
//                                   LIST cumulative tables]
//   GetFrameSizeModifierResult [id] -> LIST[INT64[time], counter table,
//                                   LIST[INT32 sizes, INT64 counts]]
//                      (the three also as "/Batch" with the ids of many
//                      frames packed into one node)
//   GetIntervalDuration, GetIntervalBufferLength [id] -> INT64
//   SetIntervalDuration, SetIntervalBufferLength [id, INT64] -> nothing
//   SetGrowingSizeModifier [id, INT64 minimum, INT64 maximum, INT64 step,
//                           INT64 iteration] -> nothing
//   SetRandomSizeModifier  [id, INT64 minimum, INT64 maximum] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(Frame, Create)
QUORVANE_COMMAND(Frame, Destroy)
QUORVANE_COMMAND(Frame, SetBytes)
QUORVANE_COMMAND(Frame, GetL3AutoChecksumEnabled)
QUORVANE_COMMAND(Frame, GetL3AutoLengthEnabled)
QUORVANE_COMMAND(Frame, GetL4AutoChecksumEnabled)
QUORVANE_COMMAND(Frame, GetL4AutoLengthEnabled)
QUORVANE_COMMAND(Frame, SetL3AutoChecksumEnabled)
QUORVANE_COMMAND(Frame, SetL3AutoLengthEnabled)
QUORVANE_COMMAND(Frame, SetL4AutoChecksumEnabled)
QUORVANE_COMMAND(Frame, SetL4AutoLengthEnabled)
QUORVANE_COMMAND(Frame, ClearCounters)
QUORVANE_COMMAND(Frame, EnableTag)
QUORVANE_COMMAND(Frame, GetTagPosition)
QUORVANE_COMMAND(Frame, SetTagPosition)
QUORVANE_COMMAND(Frame, SetAutomaticTagPosition)
QUORVANE_COMMAND(Frame, GetTagFormat)
QUORVANE_COMMAND(Frame, GetTagMetrics)
QUORVANE_COMMAND(Frame, GetCumulativeSnapshot)
QUORVANE_COMMAND(Frame, GetHistoryCounters)
QUORVANE_COMMAND(Frame, GetFrameSizeModifierResult)
QUORVANE_COMMAND(Frame, GetIntervalDuration)
QUORVANE_COMMAND(Frame, SetIntervalDuration)
QUORVANE_COMMAND(Frame, GetIntervalBufferLength)
QUORVANE_COMMAND(Frame, SetIntervalBufferLength)
QUORVANE_COMMAND(Frame, SetGrowingSizeModifier)
QUORVANE_COMMAND(Frame, SetRandomSizeModifier)

#endif  // TRELLIMOND_API_COMMANDS_FRAME_H_
