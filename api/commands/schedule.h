#ifndef TRELLIMOND_API_COMMANDS_SCHEDULE_H_
#define TRELLIMOND_API_COMMANDS_SCHEDULE_H_

// Remote commands of a schedule. Each takes the schedule's RemoteId first.
//   SetInitialTimeToWait  [id, INT64 nanoseconds] -> nothing
//   Prepare, Start, Stop  [id]                    -> nothing
//   Destroy               [id]                    -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(Schedule, SetInitialTimeToWait)
QUORVANE_COMMAND(Schedule, Prepare)
QUORVANE_COMMAND(Schedule, Start)
QUORVANE_COMMAND(Schedule, Stop)
QUORVANE_COMMAND(Schedule, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_SCHEDULE_H_
