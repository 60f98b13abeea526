#ifndef TRELLIMOND_API_COMMANDS_DHCPV4_H_
#define TRELLIMOND_API_COMMANDS_DHCPV4_H_

// Remote commands of a port's DHCPv4 client and of its session information.
// Each but the two creating commands takes the receiver's RemoteId first.
//   Create                       [port id] -> the client's id
//   Perform, Release             [id] -> nothing (a failed exchange is a
//                                        remote error, DHCPFailed)
//   SetBroadcastFlag, SetReleaseEnabled  [id, INT32 1/0] -> nothing
//   GetBroadcastFlag, GetReleaseEnabled  [id] -> INT32 (not 0 is true)
//                                (the broadcast-flag commands are optional)
//   SetRetransmissionPolicy      [id, INT32 110 or 120] -> nothing
//   GetRetransmissionPolicy      [id] -> INT32 code
//   SetInitialDiscoverTimeout, SetInitialRequestTimeout  [id, INT64 ns]
//   GetInitialDiscoverTimeout, GetInitialRequestTimeout  [id] -> INT64 ns
//   SetMaximumDiscoverRetries, SetMaximumRequestRetries  [id, INT32]
//   GetMaximumDiscoverRetries, GetMaximumRequestRetries  [id] -> INT32
//   SessionInfo.CreateSessionInfo  [client id] -> the session information's id
//   SessionInfo.GetCurrentStats    [id] -> LIST[INT64[time stamp],
//                                     LIST[STRING names, INT64 values]]
//   SessionInfo.GetDHCPOptions     [id] -> LIST[INT64 numbers, STRING values]
//   SessionInfo.GetSiAddr, SessionInfo.GetGiAddr,
//   SessionInfo.GetDHCPServerAddr  [id] -> STRING address
//   SessionInfo.GetLeaseTime       [id] -> INT64 ns
//   SessionInfo.GetTransactionID   [id] -> INT32, the bits of the unsigned id

#include "rpc/command_name.h"

QUORVANE_COMMAND(DHCPv4, Create)
QUORVANE_COMMAND(DHCPv4, Perform)
QUORVANE_COMMAND(DHCPv4, Release)
QUORVANE_COMMAND(DHCPv4, SetBroadcastFlag)
QUORVANE_COMMAND(DHCPv4, GetBroadcastFlag)
QUORVANE_COMMAND(DHCPv4, SetReleaseEnabled)
QUORVANE_COMMAND(DHCPv4, GetReleaseEnabled)
QUORVANE_COMMAND(DHCPv4, SetRetransmissionPolicy)
QUORVANE_COMMAND(DHCPv4, GetRetransmissionPolicy)
QUORVANE_COMMAND(DHCPv4, SetInitialDiscoverTimeout)
QUORVANE_COMMAND(DHCPv4, GetInitialDiscoverTimeout)
QUORVANE_COMMAND(DHCPv4, SetMaximumDiscoverRetries)
QUORVANE_COMMAND(DHCPv4, GetMaximumDiscoverRetries)
QUORVANE_COMMAND(DHCPv4, SetInitialRequestTimeout)
QUORVANE_COMMAND(DHCPv4, GetInitialRequestTimeout)
QUORVANE_COMMAND(DHCPv4, SetMaximumRequestRetries)
QUORVANE_COMMAND(DHCPv4, GetMaximumRequestRetries)
QUORVANE_COMMAND(DHCPv4::SessionInfo, CreateSessionInfo)
QUORVANE_COMMAND(DHCPv4::SessionInfo, GetCurrentStats)
QUORVANE_COMMAND(DHCPv4::SessionInfo, GetDHCPOptions)
QUORVANE_COMMAND(DHCPv4::SessionInfo, GetSiAddr)
QUORVANE_COMMAND(DHCPv4::SessionInfo, GetGiAddr)
QUORVANE_COMMAND(DHCPv4::SessionInfo, GetDHCPServerAddr)
QUORVANE_COMMAND(DHCPv4::SessionInfo, GetLeaseTime)
QUORVANE_COMMAND(DHCPv4::SessionInfo, GetTransactionID)

#endif  // TRELLIMOND_API_COMMANDS_DHCPV4_H_
