#ifndef TRELLIMOND_API_COMMANDS_OUT_OF_SEQUENCE_H_
#define TRELLIMOND_API_COMMANDS_OUT_OF_SEQUENCE_H_

// Remote commands of an out-of-sequence detector. Each but Create takes the
// detector's RemoteId first.
//   Create              [port id] -> the detector's id
//   Destroy             [id] -> sent without waiting
//   SetFilter           [id, STRING BPF text] -> nothing
//   ClearCounters       [id] -> nothing
//   the nine tag commands of tag_commands.h
//   GetCounters         [id] -> LIST[INT64[time], counter table (<= 20)]
//   GetHistoryCounters  [id] -> LIST[INT64[time], LIST interval tables,
//                                    LIST cumulative tables]
//                       (both also as "/Batch", one record per id)
//   GetIntervalDuration, GetIntervalBufferLength [id] -> INT64
//   SetIntervalDuration, SetIntervalBufferLength [id, INT64] -> nothing

#include "api/commands/tag_commands.h"
#include "rpc/command_name.h"

QUORVANE_COMMAND(OutOfSequence, Create)
QUORVANE_COMMAND(OutOfSequence, Destroy)
QUORVANE_COMMAND(OutOfSequence, SetFilter)
QUORVANE_COMMAND(OutOfSequence, ClearCounters)
QUORVANE_COMMAND(OutOfSequence, SetTagFormat)
QUORVANE_COMMAND(OutOfSequence, SetTagMetrics)
QUORVANE_COMMAND(OutOfSequence, SetTagPosition)
QUORVANE_COMMAND(OutOfSequence, SetDefaultTagFormat)
QUORVANE_COMMAND(OutOfSequence, SetDefaultTagMetrics)
QUORVANE_COMMAND(OutOfSequence, SetDefaultTagPosition)
QUORVANE_COMMAND(OutOfSequence, GetTagFormat)
QUORVANE_COMMAND(OutOfSequence, GetTagMetrics)
QUORVANE_COMMAND(OutOfSequence, GetTagPosition)
QUORVANE_COMMAND(OutOfSequence, GetCounters)
QUORVANE_COMMAND(OutOfSequence, GetHistoryCounters)
QUORVANE_COMMAND(OutOfSequence, GetIntervalDuration)
QUORVANE_COMMAND(OutOfSequence, SetIntervalDuration)
QUORVANE_COMMAND(OutOfSequence, GetIntervalBufferLength)
QUORVANE_COMMAND(OutOfSequence, SetIntervalBufferLength)

QUORVANE_TAG_COMMAND_SET(OutOfSequence)

#endif  // TRELLIMOND_API_COMMANDS_OUT_OF_SEQUENCE_H_
