#ifndef TRELLIMOND_API_COMMANDS_PORT_H_
#define TRELLIMOND_API_COMMANDS_PORT_H_

// Remote commands of a traffic port. Each but Create takes the port's
// RemoteId first.
//   Create              [interface id, STRING "user@host"] -> the port's id
//                       (STRING or INT64 node)
//   Destroy             [id]                 -> sent without waiting
//   GetMDL, GetMaximumMDL [id]               -> INT32 (unsigned bits)
//   SetMDL              [id, INT32 (unsigned bits)] -> nothing
//   Start, Stop, ResetCounters [id]          -> nothing
//   CapabilitiesGet     [id] -> LIST[boolean, integer, text capability records]
//                       (optional: without it the port derives defaults)
//   GetCounters         [id] -> LIST[INT64[time], LIST[unicast, broadcast]]
//   GetHistoryCounters  [id] -> LIST[INT64[time], LIST interval samples,
//                                    LIST cumulative samples]
//                       (both also as "/Batch" with the ids of many ports)
//   GetIntervalDuration, GetIntervalCount [id] -> INT64
//   SetIntervalDuration, SetIntervalCount [id, INT64] -> nothing
//   SetMAC              [id, STRING MAC address] -> nothing (sent by the
//                       port's Ethernet configuration)

#include "rpc/command_name.h"

QUORVANE_COMMAND(Port, Create)
QUORVANE_COMMAND(Port, Destroy)
QUORVANE_COMMAND(Port, GetMDL)
QUORVANE_COMMAND(Port, GetMaximumMDL)
QUORVANE_COMMAND(Port, SetMDL)
QUORVANE_COMMAND(Port, Start)
QUORVANE_COMMAND(Port, Stop)
QUORVANE_COMMAND(Port, ResetCounters)
QUORVANE_COMMAND(Port, CapabilitiesGet)
QUORVANE_COMMAND(Port, GetCounters)
QUORVANE_COMMAND(Port, GetHistoryCounters)
QUORVANE_COMMAND(Port, GetIntervalDuration)
QUORVANE_COMMAND(Port, SetIntervalDuration)
QUORVANE_COMMAND(Port, GetIntervalCount)
QUORVANE_COMMAND(Port, SetIntervalCount)
QUORVANE_COMMAND(Port, SetMAC)

#endif  // TRELLIMOND_API_COMMANDS_PORT_H_
