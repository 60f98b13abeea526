#ifndef TRELLIMOND_API_COMMANDS_IPV6_H_
#define TRELLIMOND_API_COMMANDS_IPV6_H_

// Remote commands of a port's IPv6 layer. Each but AddIPv6Protocol takes the
// layer's RemoteId first.
//   AddIPv6Protocol  [port id] -> the layer's id (it lives as long as the port
//                                 on the server: there is no destroy command)
//   AddManualIP      [id, STRING address, INT32 prefix length] -> nothing
//   RemoveManualIP   [id, STRING address] -> nothing
//   ClearManualIPs   [id] -> nothing
//   GetManualIPs, GetStatelessIPs, GetDHCPIPs, GetRouters
//                    [id] -> STRING node, one element per address (maybe none)
//   GetLinkLocalIP   [id] -> STRING
//   SetGateway       [id, STRING gateway] -> nothing
//   GetGateway       [id] -> STRING, empty when none is set
//   StatelessAutoconfiguration  [id] -> nothing
//   NeighborDiscovery, Resolve  [id, STRING address] -> STRING MAC address
//   SelectSourceAddress         [id, STRING destination] -> STRING source

#include "rpc/command_name.h"

QUORVANE_COMMAND(IPv6, AddIPv6Protocol)
QUORVANE_COMMAND(IPv6, AddManualIP)
QUORVANE_COMMAND(IPv6, RemoveManualIP)
QUORVANE_COMMAND(IPv6, ClearManualIPs)
QUORVANE_COMMAND(IPv6, GetManualIPs)
QUORVANE_COMMAND(IPv6, GetStatelessIPs)
QUORVANE_COMMAND(IPv6, GetDHCPIPs)
QUORVANE_COMMAND(IPv6, GetLinkLocalIP)
QUORVANE_COMMAND(IPv6, SetGateway)
QUORVANE_COMMAND(IPv6, GetGateway)
QUORVANE_COMMAND(IPv6, GetRouters)
QUORVANE_COMMAND(IPv6, StatelessAutoconfiguration)
QUORVANE_COMMAND(IPv6, NeighborDiscovery)
QUORVANE_COMMAND(IPv6, Resolve)
QUORVANE_COMMAND(IPv6, SelectSourceAddress)

#endif  // TRELLIMOND_API_COMMANDS_IPV6_H_
