#ifndef TRELLIMOND_API_COMMANDS_SCHEDULE_GROUP_H_
#define TRELLIMOND_API_COMMANDS_SCHEDULE_GROUP_H_

// Remote commands of a schedule group. A group has no remote object: each
// command goes to one server and carries, as its only argument, the
// RemoteIds of the group's members on that server packed into one node.
//   Prepare, Start, Stop  [packed ids] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(ScheduleGroup, Prepare)
QUORVANE_COMMAND(ScheduleGroup, Start)
QUORVANE_COMMAND(ScheduleGroup, Stop)

#endif  // TRELLIMOND_API_COMMANDS_SCHEDULE_GROUP_H_
