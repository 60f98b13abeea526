#ifndef TRELLIMOND_API_COMMANDS_PPP_H_
#define TRELLIMOND_API_COMMANDS_PPP_H_

// Remote commands of the PPP object on top of a PPPoE client, and of its
// authentication and network control protocols, which have no remote id of
// their own: each of their commands takes the PPP object's RemoteId first.
//   CreateOnTopOfPPPoE    [PPPoE client id] -> the PPP object's id (no
//                                              destroy command)
//   PAP.SetConfig         [id, STRING peer id, STRING password] -> nothing
//   CHAP.SetSecret        [id, STRING secret] -> nothing
//   IPv4CP.GetLocalIPAddress, IPv4CP.GetRemoteIPAddress  [id] -> STRING
//   IPv4CP.SetLocalIPAddress  [id, STRING address] -> nothing
//   IPv4CP.SetLocalIPAddressPeerProvided, IPv4CP.Open, IPv4CP.Close
//                         [id] -> nothing
//   IPv6CP.GetLocalInterfaceId, IPv6CP.GetRemoteInterfaceId  [id] -> STRING
//   IPv6CP.Open, IPv6CP.Close  [id] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(PPP, CreateOnTopOfPPPoE)
QUORVANE_COMMAND(PPP::PAP, SetConfig)
QUORVANE_COMMAND(PPP::CHAP, SetSecret)
QUORVANE_COMMAND(PPP::IPv4CP, GetLocalIPAddress)
QUORVANE_COMMAND(PPP::IPv4CP, SetLocalIPAddress)
QUORVANE_COMMAND(PPP::IPv4CP, GetRemoteIPAddress)
QUORVANE_COMMAND(PPP::IPv4CP, SetLocalIPAddressPeerProvided)
QUORVANE_COMMAND(PPP::IPv4CP, Open)
QUORVANE_COMMAND(PPP::IPv4CP, Close)
QUORVANE_COMMAND(PPP::IPv6CP, GetLocalInterfaceId)
QUORVANE_COMMAND(PPP::IPv6CP, GetRemoteInterfaceId)
QUORVANE_COMMAND(PPP::IPv6CP, Open)
QUORVANE_COMMAND(PPP::IPv6CP, Close)

#endif  // TRELLIMOND_API_COMMANDS_PPP_H_
