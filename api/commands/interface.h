#ifndef TRELLIMOND_API_COMMANDS_INTERFACE_H_
#define TRELLIMOND_API_COMMANDS_INTERFACE_H_

// Remote commands of a test interface. Each takes the interface's RemoteId
// and is optional: a server whose command set lacks it is answered locally.
//   GetSpeed     [id] -> INT64
//   GetSwitchId  [id] -> INT64 (the low 32 bits are the switch id)

#include "rpc/command_name.h"

QUORVANE_COMMAND(Interface, GetSpeed)
QUORVANE_COMMAND(Interface, GetSwitchId)

#endif  // TRELLIMOND_API_COMMANDS_INTERFACE_H_
