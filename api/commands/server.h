#ifndef TRELLIMOND_API_COMMANDS_SERVER_H_
#define TRELLIMOND_API_COMMANDS_SERVER_H_

// Remote commands of a test server. The server is no remote object: its
// commands carry no receiver id.
//   GetInterfaces        []             -> LIST of physical-interface records
//   StartPorts, StopPorts [packed port ids, or INT32[] for none] -> nothing
//   GetCurrentTimestamp  []             -> INT64 nanoseconds (server clock)
//   GetUsers             []             -> LIST[ids, LIST of STRING nodes]
// and those of its service information, each [] -> STRING:
//   GetType, GetServiceType, GetSeries, GetVersion, GetMachineId, GetServiceID

#include "rpc/command_name.h"

QUORVANE_COMMAND(Server, GetInterfaces)
QUORVANE_COMMAND(Server, StartPorts)
QUORVANE_COMMAND(Server, StopPorts)
QUORVANE_COMMAND(Server, GetCurrentTimestamp)
QUORVANE_COMMAND(Server, GetUsers)
QUORVANE_COMMAND(Server, GetType)
QUORVANE_COMMAND(Server, GetServiceType)
QUORVANE_COMMAND(Server, GetSeries)
QUORVANE_COMMAND(Server, GetVersion)
QUORVANE_COMMAND(Server, GetMachineId)
QUORVANE_COMMAND(Server, GetServiceID)

#endif  // TRELLIMOND_API_COMMANDS_SERVER_H_
