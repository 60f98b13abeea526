#ifndef TRELLIMOND_API_COMMANDS_ICMPV6_H_
#define TRELLIMOND_API_COMMANDS_ICMPV6_H_

// Remote commands of the ICMPv6 echo sessions of a port: those of ICMPv4
// (icmpv4.h), with SetHopLimit and SetTrafficClass in place of SetTTL and
// SetTypeOfService. Each but CreateSession takes the session's RemoteId first.
//   CreateSession         [port id, INT32 identifier] -> the session's id
//   DestroySession        [id] -> nothing (awaited)
//   SetDestinationIP      [id, STRING address in the full form] -> nothing
//   SetDataSize, SetHopLimit, SetTrafficClass  [id, INT32] -> nothing
//   SetEchoLoopInterval   [id, INT64 nanoseconds] -> nothing
//   SetEchoLoopCount      [id, INT64 count] -> nothing
//   SendEchoRequest, ClearStats, StartEchoLoop, StopEchoLoop  [id] -> nothing
//   SessionInfo.GetCumulativeSnapshot (and "/Batch"), GetStats: as ICMPv4

#include "rpc/command_name.h"

QUORVANE_COMMAND(ICMPv6, CreateSession)
QUORVANE_COMMAND(ICMPv6, DestroySession)
QUORVANE_COMMAND(ICMPv6, SetDestinationIP)
QUORVANE_COMMAND(ICMPv6, SetDataSize)
QUORVANE_COMMAND(ICMPv6, SetHopLimit)
QUORVANE_COMMAND(ICMPv6, SetTrafficClass)
QUORVANE_COMMAND(ICMPv6, SetEchoLoopInterval)
QUORVANE_COMMAND(ICMPv6, SetEchoLoopCount)
QUORVANE_COMMAND(ICMPv6, SendEchoRequest)
QUORVANE_COMMAND(ICMPv6, ClearStats)
QUORVANE_COMMAND(ICMPv6, StartEchoLoop)
QUORVANE_COMMAND(ICMPv6, StopEchoLoop)
QUORVANE_COMMAND(ICMPv6::SessionInfo, GetCumulativeSnapshot)
QUORVANE_COMMAND(ICMPv6, GetStats)

#endif  // TRELLIMOND_API_COMMANDS_ICMPV6_H_
