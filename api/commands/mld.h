#ifndef TRELLIMOND_API_COMMANDS_MLD_H_
#define TRELLIMOND_API_COMMANDS_MLD_H_

// Remote commands of the MLD protocol of an IPv6 layer, its listener
// sessions, their counters and schedules. Each takes its receiver's RemoteId
// first. Addresses travel in the full form of eight groups of four digits.
//   Create           [IPv6 layer id] -> the protocol's id
//   Destroy          [protocol id] -> nothing
//   CreateSession    [protocol id, INT32 version 1..2, STRING group]
//                    -> the session's id
//   DestroySession   [session id] -> nothing
//   StartListening, StopListening  [session id] -> nothing
//   IPv6MulticastListen  [session id, INT32 1 include / 0 exclude, LIST of
//                    STRING sources] -> nothing
//   CreateStartSchedule, CreateStopSchedule, CreateIPMulticastListenSchedule
//                    [session id] -> the schedule's id
//   Schedule.SetFilterMode  [schedule id, INT32 1 include / 0 exclude]
//                    -> nothing
//   Schedule.SetSourceList  [schedule id, LIST of STRING sources] -> nothing
//   SessionInfo.CreateSessionInfo  [session id] -> the information's id
//   ProtocolInfo.Create            [protocol id] -> the information's id
//   SessionInfo.GetCumulativeSnapshot, ProtocolInfo.GetCumulativeSnapshot
//                    [information id] -> LIST[INT64[time stamp], LIST[INT32
//                    counter ids, INT64 counts]]; their "/Batch" forms take
//                    the ids of many and answer with one record each
//   SessionInfo.Destroy, ProtocolInfo.Destroy  [information id] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(MLD, Create)
QUORVANE_COMMAND(MLD, Destroy)
QUORVANE_COMMAND(MLD, CreateSession)
QUORVANE_COMMAND(MLD, DestroySession)
QUORVANE_COMMAND(MLD, StartListening)
QUORVANE_COMMAND(MLD, StopListening)
QUORVANE_COMMAND(MLD, IPv6MulticastListen)
QUORVANE_COMMAND(MLD, CreateStartSchedule)
QUORVANE_COMMAND(MLD, CreateStopSchedule)
QUORVANE_COMMAND(MLD, CreateIPMulticastListenSchedule)
QUORVANE_COMMAND(MLD::Schedule, SetFilterMode)
QUORVANE_COMMAND(MLD::Schedule, SetSourceList)
QUORVANE_COMMAND(MLD::SessionInfo, CreateSessionInfo)
QUORVANE_COMMAND(MLD::SessionInfo, GetCumulativeSnapshot)
QUORVANE_COMMAND(MLD::SessionInfo, Destroy)
QUORVANE_COMMAND(MLD::ProtocolInfo, Create)
QUORVANE_COMMAND(MLD::ProtocolInfo, GetCumulativeSnapshot)
QUORVANE_COMMAND(MLD::ProtocolInfo, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_MLD_H_
