#ifndef TRELLIMOND_API_COMMANDS_LATENCY_TRACKER_H_
#define TRELLIMOND_API_COMMANDS_LATENCY_TRACKER_H_

// Remote commands of a latency-distribution tracker. Each but Create takes
// the tracker's RemoteId first.
//   Create              [port id] -> the tracker's id
//   Destroy             [id] -> sent without waiting
//   GetRange            [id] -> LIST[INT64 minimum, INT64 maximum] ns, the
//                               bucketed range [minimum, maximum[
//   SetRange            [id, INT64 minimum, INT64 maximum] -> nothing
//   GetBucketCount      [id] -> INT32
//   GetBucketWidth      [id] -> INT64 ns
//   Reset               [id] -> nothing (the server zeroes the counters)
//   SetFilter           [id, STRING BPF text] -> nothing
//   the nine tag commands of tag_commands.h
//   GetCounters         [id] -> LIST[INT64[time], counter table (<= 28),
//                                    INT64 bucket counts]
//   GetHistoryCounters  [id] -> LIST[INT64[time], LIST interval tables,
//                                    LIST cumulative tables, LIST interval
//                                    bucket lists, LIST cumulative bucket
//                                    lists]
//                       (both also as "/Batch", one record per id)
//   GetIntervalDuration, GetIntervalBufferLength [id] -> INT64
//   SetIntervalDuration, SetIntervalBufferLength [id, INT64] -> nothing

#include "api/commands/tag_commands.h"
#include "rpc/command_name.h"

QUORVANE_COMMAND(Latency::Tracker, Create)
QUORVANE_COMMAND(Latency::Tracker, Destroy)
QUORVANE_COMMAND(Latency::Tracker, GetRange)
QUORVANE_COMMAND(Latency::Tracker, SetRange)
QUORVANE_COMMAND(Latency::Tracker, GetBucketCount)
QUORVANE_COMMAND(Latency::Tracker, GetBucketWidth)
QUORVANE_COMMAND(Latency::Tracker, Reset)
QUORVANE_COMMAND(Latency::Tracker, SetFilter)
QUORVANE_COMMAND(Latency::Tracker, SetTagFormat)
QUORVANE_COMMAND(Latency::Tracker, SetTagMetrics)
QUORVANE_COMMAND(Latency::Tracker, SetTagPosition)
QUORVANE_COMMAND(Latency::Tracker, SetDefaultTagFormat)
QUORVANE_COMMAND(Latency::Tracker, SetDefaultTagMetrics)
QUORVANE_COMMAND(Latency::Tracker, SetDefaultTagPosition)
QUORVANE_COMMAND(Latency::Tracker, GetTagFormat)
QUORVANE_COMMAND(Latency::Tracker, GetTagMetrics)
QUORVANE_COMMAND(Latency::Tracker, GetTagPosition)
QUORVANE_COMMAND(Latency::Tracker, GetCounters)
QUORVANE_COMMAND(Latency::Tracker, GetHistoryCounters)
QUORVANE_COMMAND(Latency::Tracker, GetIntervalDuration)
QUORVANE_COMMAND(Latency::Tracker, SetIntervalDuration)
QUORVANE_COMMAND(Latency::Tracker, GetIntervalBufferLength)
QUORVANE_COMMAND(Latency::Tracker, SetIntervalBufferLength)

QUORVANE_TAG_COMMAND_SET(Latency::Tracker)

#endif  // TRELLIMOND_API_COMMANDS_LATENCY_TRACKER_H_
