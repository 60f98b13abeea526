#ifndef TRELLIMOND_API_COMMANDS_STREAM_H_
#define TRELLIMOND_API_COMMANDS_STREAM_H_

// Remote commands of a transmit stream. Each but Create takes the stream's
// RemoteId first.
//   Create               [port id] -> the stream's id (STRING or INT64 node)
//   Destroy              [id] -> sent without waiting
//   SetNumberOfFrames    [id, INT64 count (-1: until stopped)] -> nothing
//   SetInterFrameGap     [id, INT64 ns] -> nothing
//   SetInitialTimeToWait [id, INT64 ns] -> nothing
//   Start, Stop, ClearCounters [id] -> nothing
//   GetCounters          [id] -> LIST[INT64[time], counter table]
//   GetHistoryCounters   [id] -> LIST[INT64[time], LIST interval tables,
//                                     LIST cumulative tables]
//   GetRuntimeStatus     [id] -> LIST[INT64[time], LIST[INT32 keys,
//                                     INT32 values]]
//                        (the three also as "/Batch" with the ids of many
//                        streams packed into one node, answered with one
//                        record per id)
//   GetIntervalDuration, GetIntervalBufferLength [id] -> INT64
//   SetIntervalDuration, SetIntervalBufferLength [id, INT64] -> nothing
//   SetMultipleBurstModifier    [id, INT64 gap ns, INT64 burst size] -> nothing
//   SetNormalDistributionModifier [id, INT64 variance] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(Stream, Create)
QUORVANE_COMMAND(Stream, Destroy)
QUORVANE_COMMAND(Stream, SetNumberOfFrames)
QUORVANE_COMMAND(Stream, SetInterFrameGap)
QUORVANE_COMMAND(Stream, SetInitialTimeToWait)
QUORVANE_COMMAND(Stream, Start)
QUORVANE_COMMAND(Stream, Stop)
QUORVANE_COMMAND(Stream, ClearCounters)
QUORVANE_COMMAND(Stream, GetCounters)
QUORVANE_COMMAND(Stream, GetHistoryCounters)
QUORVANE_COMMAND(Stream, GetRuntimeStatus)
QUORVANE_COMMAND(Stream, GetIntervalDuration)
QUORVANE_COMMAND(Stream, SetIntervalDuration)
QUORVANE_COMMAND(Stream, GetIntervalBufferLength)
QUORVANE_COMMAND(Stream, SetIntervalBufferLength)
QUORVANE_COMMAND(Stream, SetMultipleBurstModifier)
QUORVANE_COMMAND(Stream, SetNormalDistributionModifier)

#endif  // TRELLIMOND_API_COMMANDS_STREAM_H_
