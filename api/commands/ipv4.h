#ifndef TRELLIMOND_API_COMMANDS_IPV4_H_
#define TRELLIMOND_API_COMMANDS_IPV4_H_

// Remote commands of a port's IPv4 layer. Each but AddIPv4Protocol takes the
// layer's RemoteId first.
//   AddIPv4Protocol  [port id] -> the layer's id (it lives as long as the port
//                                 on the server: there is no destroy command)
//   SetIP, SetNetmask, SetGateway  [id, STRING text] -> nothing
//   GetIP, GetNetmask, GetGateway  [id] -> STRING
//   ResolveIP        [id, STRING address, INT32 use-cache 1/0]
//                    -> STRING MAC address in the server's notation
//   SendGratuitousARPRequest, SendGratuitousARPReply  [id] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(IPv4, AddIPv4Protocol)
QUORVANE_COMMAND(IPv4, SetIP)
QUORVANE_COMMAND(IPv4, GetIP)
QUORVANE_COMMAND(IPv4, SetNetmask)
QUORVANE_COMMAND(IPv4, GetNetmask)
QUORVANE_COMMAND(IPv4, SetGateway)
QUORVANE_COMMAND(IPv4, GetGateway)
QUORVANE_COMMAND(IPv4, ResolveIP)
QUORVANE_COMMAND(IPv4, SendGratuitousARPRequest)
QUORVANE_COMMAND(IPv4, SendGratuitousARPReply)

#endif  // TRELLIMOND_API_COMMANDS_IPV4_H_
