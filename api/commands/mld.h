#ifndef TRELLIMOND_API_COMMANDS_MLD_H_
#define TRELLIMOND_API_COMMANDS_MLD_H_

// Remote commands of the MLD protocol of an IPv6 layer.
//   Create  [IPv6 layer id] -> the protocol's id

#include "rpc/command_name.h"

QUORVANE_COMMAND(MLD, Create)

#endif  // TRELLIMOND_API_COMMANDS_MLD_H_
