#ifndef TRELLIMOND_API_COMMANDS_IGMP_H_
#define TRELLIMOND_API_COMMANDS_IGMP_H_

// Remote commands of the IGMP protocol of an IPv4 layer.
//   Create  [IPv4 layer id] -> the protocol's id

#include "rpc/command_name.h"

QUORVANE_COMMAND(IGMP, Create)

#endif  // TRELLIMOND_API_COMMANDS_IGMP_H_
