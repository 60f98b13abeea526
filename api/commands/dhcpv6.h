#ifndef TRELLIMOND_API_COMMANDS_DHCPV6_H_
#define TRELLIMOND_API_COMMANDS_DHCPV6_H_

// Remote commands of a port's DHCPv6 client and of its session information.
// Each but the two creating commands takes the receiver's RemoteId first.
//   Create                    [port id] -> the client's id
//   Perform, Release          [id] -> nothing (a failed exchange is a remote
//                                     error, DHCPFailed)
//   SetReleaseEnabled         [id, INT32 1/0] -> nothing
//   GetReleaseEnabled         [id] -> INT32 (not 0 is true)
//   SetRetransmissionPolicy   [id, INT32 110 or 120] -> nothing
//   GetRetransmissionPolicy   [id] -> INT32 code
//   Set<Stage><Setting>       [id, INT64 ns or INT32 count] -> nothing
//   Get<Stage><Setting>       [id] -> INT64 ns or INT32 count
//                             (the twenty settings of dhcpv6_stage_settings.h)
//   SessionInfo.CreateSessionInfo  [client id] -> the session information's id
//   SessionInfo.GetCurrentStats    [id] -> LIST[INT64[time stamp],
//                                     LIST[STRING names, INT64 values]]

#include "api/commands/dhcpv6_stage_settings.h"
#include "rpc/command_name.h"

QUORVANE_COMMAND(DHCPv6, Create)
QUORVANE_COMMAND(DHCPv6, Perform)
QUORVANE_COMMAND(DHCPv6, Release)
QUORVANE_COMMAND(DHCPv6, SetReleaseEnabled)
QUORVANE_COMMAND(DHCPv6, GetReleaseEnabled)
QUORVANE_COMMAND(DHCPv6, SetRetransmissionPolicy)
QUORVANE_COMMAND(DHCPv6, GetRetransmissionPolicy)
QUORVANE_COMMAND(DHCPv6::SessionInfo, CreateSessionInfo)
QUORVANE_COMMAND(DHCPv6::SessionInfo, GetCurrentStats)

#define TRELLIMOND_DHCPV6_SETTING_COMMANDS(Stage, Setting, Type) \
  QUORVANE_COMMAND(DHCPv6, Set##Stage##Setting)                  \
  QUORVANE_COMMAND(DHCPv6, Get##Stage##Setting)
TRELLIMOND_DHCPV6_STAGE_SETTINGS(TRELLIMOND_DHCPV6_SETTING_COMMANDS)
#undef TRELLIMOND_DHCPV6_SETTING_COMMANDS

#endif  // TRELLIMOND_API_COMMANDS_DHCPV6_H_
