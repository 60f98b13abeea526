#ifndef TRELLIMOND_API_COMMANDS_ICMPV4_H_
#define TRELLIMOND_API_COMMANDS_ICMPV4_H_

// Remote commands of the ICMP echo sessions of a port. Each but
// CreateSession takes the session's RemoteId first.
//   CreateSession         [port id, INT32 identifier] -> the session's id
//   DestroySession        [id] -> sent without waiting
//   SetDestinationIP      [id, STRING dotted address] -> nothing
//   SetDataSize, SetTTL, SetTypeOfService  [id, INT32] -> nothing
//   SetEchoLoopInterval   [id, INT64 nanoseconds] -> nothing
//   SetEchoLoopCount      [id, INT64 count] -> nothing
//   SendEchoRequest, ClearStats, StartEchoLoop, StopEchoLoop  [id] -> nothing
//   SessionInfo.GetCumulativeSnapshot  [id] -> LIST[INT64[time stamp],
//                         LIST[INT64 rx requests, rx replies, tx requests,
//                         tx replies]]; its "/Batch" form takes the ids of
//                         many sessions and answers with one such record each
//   GetStats              [id] -> LIST[INT64 rx requests, rx replies, tx
//                         requests, tx replies]: the form of servers before
//                         2.3, without a time stamp

#include "rpc/command_name.h"

QUORVANE_COMMAND(ICMPv4, CreateSession)
QUORVANE_COMMAND(ICMPv4, DestroySession)
QUORVANE_COMMAND(ICMPv4, SetDestinationIP)
QUORVANE_COMMAND(ICMPv4, SetDataSize)
QUORVANE_COMMAND(ICMPv4, SetTTL)
QUORVANE_COMMAND(ICMPv4, SetTypeOfService)
QUORVANE_COMMAND(ICMPv4, SetEchoLoopInterval)
QUORVANE_COMMAND(ICMPv4, SetEchoLoopCount)
QUORVANE_COMMAND(ICMPv4, SendEchoRequest)
QUORVANE_COMMAND(ICMPv4, ClearStats)
QUORVANE_COMMAND(ICMPv4, StartEchoLoop)
QUORVANE_COMMAND(ICMPv4, StopEchoLoop)
QUORVANE_COMMAND(ICMPv4::SessionInfo, GetCumulativeSnapshot)
QUORVANE_COMMAND(ICMPv4, GetStats)

#endif  // TRELLIMOND_API_COMMANDS_ICMPV4_H_
