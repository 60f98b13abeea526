#ifndef TRELLIMOND_API_COMMANDS_VLAN_H_
#define TRELLIMOND_API_COMMANDS_VLAN_H_

// Remote commands of a port's VLAN tags. A tag has no remote id of its own:
// each command takes the port's RemoteId first. Servers that stack tags
// (they list GetCount) address a tag by its index, the others the port's
// only tag; an index comes before a value.
//   AddVLANTag   [port id] -> nothing (one more tag on the port's stack)
//   GetCount     [port id] -> INT32, the port's tags (optional: servers that
//                             lack it do not stack tags)
//   GetId, GetPriority, GetDropEligible  [port id] -> INT32 (a flag: not 0
//                             is true)
//   SetId, SetPriority, SetDropEligible  [port id, INT32 value (flag 1/0)]
//                             -> nothing
//   GetIdByIndex, GetPriorityByIndex, GetDropEligibleByIndex,
//   GetProtocolIdByIndex      [port id, INT32 index] -> INT32
//   SetIdByIndex, SetPriorityByIndex, SetDropEligibleByIndex,
//   SetProtocolIdByIndex      [port id, INT32 index, INT32 value] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(VLAN, AddVLANTag)
QUORVANE_COMMAND(VLAN, GetCount)
QUORVANE_COMMAND(VLAN, GetId)
QUORVANE_COMMAND(VLAN, SetId)
QUORVANE_COMMAND(VLAN, GetPriority)
QUORVANE_COMMAND(VLAN, SetPriority)
QUORVANE_COMMAND(VLAN, GetDropEligible)
QUORVANE_COMMAND(VLAN, SetDropEligible)
QUORVANE_COMMAND(VLAN, GetIdByIndex)
QUORVANE_COMMAND(VLAN, SetIdByIndex)
QUORVANE_COMMAND(VLAN, GetPriorityByIndex)
QUORVANE_COMMAND(VLAN, SetPriorityByIndex)
QUORVANE_COMMAND(VLAN, GetDropEligibleByIndex)
QUORVANE_COMMAND(VLAN, SetDropEligibleByIndex)
QUORVANE_COMMAND(VLAN, GetProtocolIdByIndex)
QUORVANE_COMMAND(VLAN, SetProtocolIdByIndex)

#endif  // TRELLIMOND_API_COMMANDS_VLAN_H_
