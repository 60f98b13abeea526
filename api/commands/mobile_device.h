#ifndef TRELLIMOND_API_COMMANDS_MOBILE_DEVICE_H_
#define TRELLIMOND_API_COMMANDS_MOBILE_DEVICE_H_

// Remote commands of a mobile agent, each [agent id]:
//   Prepare  -> nothing (prepares the agent's scenario)
//   Destroy  -> not awaited

#include "rpc/command_name.h"

QUORVANE_COMMAND(MobileDevice, Prepare)
QUORVANE_COMMAND(MobileDevice, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_MOBILE_DEVICE_H_
