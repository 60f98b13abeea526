#ifndef TRELLIMOND_API_COMMANDS_ASSEMBLARIUM_DAEMON_H_
#define TRELLIMOND_API_COMMANDS_ASSEMBLARIUM_DAEMON_H_

// Remote commands of a hub. The hub is no remote object: its commands carry
// no receiver id.
//   StartMobileDevices   [packed agent ids] -> INT64 start time (hub clock, ns)
//   GetCurrentTimestamp  []                 -> INT64 nanoseconds (hub clock)

#include "rpc/command_name.h"

QUORVANE_COMMAND(AssemblariumDaemon, StartMobileDevices)
QUORVANE_COMMAND(AssemblariumDaemon, GetCurrentTimestamp)

#endif  // TRELLIMOND_API_COMMANDS_ASSEMBLARIUM_DAEMON_H_
