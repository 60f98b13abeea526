#ifndef TRELLIMOND_API_COMMANDS_SIZE_DISTRIBUTION_H_
#define TRELLIMOND_API_COMMANDS_SIZE_DISTRIBUTION_H_

// Remote commands of a size-distribution trigger. Each but Create takes the
// trigger's RemoteId first.
//   Create         [port id] -> the trigger's id
//   Destroy        [id] -> sent without waiting
//   SetFilter      [id, STRING BPF text] -> nothing
//   ClearCounters  [id] -> nothing
//   GetCounters    [id] -> LIST[INT64[time], counter table (<= 17),
//                               LIST[INT32 frame sizes, INT64 counts]]
//                  (also as "/Batch", one record per id)

#include "rpc/command_name.h"

QUORVANE_COMMAND(SizeDistribution, Create)
QUORVANE_COMMAND(SizeDistribution, Destroy)
QUORVANE_COMMAND(SizeDistribution, SetFilter)
QUORVANE_COMMAND(SizeDistribution, ClearCounters)
QUORVANE_COMMAND(SizeDistribution, GetCounters)

#endif  // TRELLIMOND_API_COMMANDS_SIZE_DISTRIBUTION_H_
