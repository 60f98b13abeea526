#ifndef TRELLIMOND_API_COMMANDS_VLAN_H_
#define TRELLIMOND_API_COMMANDS_VLAN_H_

// Remote commands of a port's VLAN tags. A tag has no remote id of its own:
// each command takes the port's RemoteId first.
//   AddVLANTag  [port id] -> nothing (one more tag on the port's stack)
//   GetCount    [port id] -> INT32, the port's tags (optional: servers that
//                            lack it do not stack tags)

#include "rpc/command_name.h"

QUORVANE_COMMAND(VLAN, AddVLANTag)
QUORVANE_COMMAND(VLAN, GetCount)

#endif  // TRELLIMOND_API_COMMANDS_VLAN_H_
