#ifndef TRELLIMOND_API_COMMANDS_TRIGGER_H_
#define TRELLIMOND_API_COMMANDS_TRIGGER_H_

// Remote commands of a basic receive trigger. Each but CreateBasic takes the
// trigger's RemoteId first.
//   CreateBasic         [port id] -> the trigger's id
//   Destroy             [id] -> sent without waiting
//   SetFilter           [id, STRING BPF text] -> nothing
//   ClearCounters       [id] -> nothing
//   GetCounters         [id] -> LIST[INT64[time], counter table (<= 16)]
//   GetHistoryCounters  [id] -> LIST[INT64[time], LIST interval tables,
//                                    LIST cumulative tables]
//                       (both also as "/Batch", one record per id)
//   GetIntervalDuration, GetIntervalBufferLength [id] -> INT64
//   SetIntervalDuration, SetIntervalBufferLength [id, INT64] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(Trigger, CreateBasic)
QUORVANE_COMMAND(Trigger, Destroy)
QUORVANE_COMMAND(Trigger, SetFilter)
QUORVANE_COMMAND(Trigger, ClearCounters)
QUORVANE_COMMAND(Trigger, GetCounters)
QUORVANE_COMMAND(Trigger, GetHistoryCounters)
QUORVANE_COMMAND(Trigger, GetIntervalDuration)
QUORVANE_COMMAND(Trigger, SetIntervalDuration)
QUORVANE_COMMAND(Trigger, GetIntervalBufferLength)
QUORVANE_COMMAND(Trigger, SetIntervalBufferLength)

#endif  // TRELLIMOND_API_COMMANDS_TRIGGER_H_
