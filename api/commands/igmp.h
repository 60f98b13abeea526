#ifndef TRELLIMOND_API_COMMANDS_IGMP_H_
#define TRELLIMOND_API_COMMANDS_IGMP_H_

// Remote commands of the IGMP protocol of an IPv4 layer, its member
// sessions, their counters and schedules. Each takes its receiver's RemoteId
// first.
//   Create           [IPv4 layer id] -> the protocol's id
//   Destroy          [protocol id] -> sent without waiting
//   CreateSession    [protocol id, INT32 version 1..3, STRING dotted group]
//                    -> the session's id
//   DestroySession   [session id] -> nothing
//   Join, Leave      [session id] -> nothing
//   IPMulticastListen  [session id, INT32 1 include / 0 exclude, LIST of
//                    STRING dotted sources] -> nothing
//   CreateJoinSchedule, CreateLeaveSchedule, CreateIPMulticastListenSchedule
//                    [session id] -> the schedule's id
//   Schedule.SetFilterMode  [schedule id, INT32 1 include / 0 exclude]
//                    -> nothing
//   SessionInfo.CreateMemberInfo  [session id] -> the information's id
//   ProtocolInfo.Create           [protocol id] -> the information's id
//   SessionInfo.GetCumulativeSnapshot, ProtocolInfo.GetCumulativeSnapshot
//                    [information id] -> LIST[INT64[time stamp], LIST[INT32
//                    counter ids, INT64 counts]]; their "/Batch" forms take
//                    the ids of many and answer with one record each
//   SessionInfo.Destroy, ProtocolInfo.Destroy  [information id] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(IGMP, Create)
QUORVANE_COMMAND(IGMP, Destroy)
QUORVANE_COMMAND(IGMP, CreateSession)
QUORVANE_COMMAND(IGMP, DestroySession)
QUORVANE_COMMAND(IGMP, Join)
QUORVANE_COMMAND(IGMP, Leave)
QUORVANE_COMMAND(IGMP, IPMulticastListen)
QUORVANE_COMMAND(IGMP, CreateJoinSchedule)
QUORVANE_COMMAND(IGMP, CreateLeaveSchedule)
QUORVANE_COMMAND(IGMP, CreateIPMulticastListenSchedule)
QUORVANE_COMMAND(IGMP::Schedule, SetFilterMode)
QUORVANE_COMMAND(IGMP::SessionInfo, CreateMemberInfo)
QUORVANE_COMMAND(IGMP::SessionInfo, GetCumulativeSnapshot)
QUORVANE_COMMAND(IGMP::SessionInfo, Destroy)
QUORVANE_COMMAND(IGMP::ProtocolInfo, Create)
QUORVANE_COMMAND(IGMP::ProtocolInfo, GetCumulativeSnapshot)
QUORVANE_COMMAND(IGMP::ProtocolInfo, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_IGMP_H_
