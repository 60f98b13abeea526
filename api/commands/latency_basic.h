#ifndef TRELLIMOND_API_COMMANDS_LATENCY_BASIC_H_
#define TRELLIMOND_API_COMMANDS_LATENCY_BASIC_H_

// Remote commands of a basic latency analyser. Each but Create takes the
// analyser's RemoteId first.
//   Create              [port id] -> the analyser's id
//   Destroy             [id] -> sent without waiting
//   SetFilter           [id, STRING BPF text] -> nothing
//   ClearCounters       [id] -> nothing
//   the nine tag commands of tag_commands.h
//   GetCounters         [id] -> LIST[INT64[time], counter table (<= 21)]
//   GetHistoryCounters  [id] -> LIST[INT64[time], LIST interval tables,
//                                    LIST cumulative tables]
//                       (both also as "/Batch" with the ids of many
//                       analysers packed into one node, one record per id)
//   GetIntervalDuration, GetIntervalBufferLength [id] -> INT64
//   SetIntervalDuration, SetIntervalBufferLength [id, INT64] -> nothing

#include "api/commands/tag_commands.h"
#include "rpc/command_name.h"

QUORVANE_COMMAND(Latency::Basic, Create)
QUORVANE_COMMAND(Latency::Basic, Destroy)
QUORVANE_COMMAND(Latency::Basic, SetFilter)
QUORVANE_COMMAND(Latency::Basic, ClearCounters)
QUORVANE_COMMAND(Latency::Basic, SetTagFormat)
QUORVANE_COMMAND(Latency::Basic, SetTagMetrics)
QUORVANE_COMMAND(Latency::Basic, SetTagPosition)
QUORVANE_COMMAND(Latency::Basic, SetDefaultTagFormat)
QUORVANE_COMMAND(Latency::Basic, SetDefaultTagMetrics)
QUORVANE_COMMAND(Latency::Basic, SetDefaultTagPosition)
QUORVANE_COMMAND(Latency::Basic, GetTagFormat)
QUORVANE_COMMAND(Latency::Basic, GetTagMetrics)
QUORVANE_COMMAND(Latency::Basic, GetTagPosition)
QUORVANE_COMMAND(Latency::Basic, GetCounters)
QUORVANE_COMMAND(Latency::Basic, GetHistoryCounters)
QUORVANE_COMMAND(Latency::Basic, GetIntervalDuration)
QUORVANE_COMMAND(Latency::Basic, SetIntervalDuration)
QUORVANE_COMMAND(Latency::Basic, GetIntervalBufferLength)
QUORVANE_COMMAND(Latency::Basic, SetIntervalBufferLength)

QUORVANE_TAG_COMMAND_SET(Latency::Basic)

#endif  // TRELLIMOND_API_COMMANDS_LATENCY_BASIC_H_
