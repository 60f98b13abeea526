#ifndef TRELLIMOND_API_COMMANDS_SIZE_DISTRIBUTION_H_
#define TRELLIMOND_API_COMMANDS_SIZE_DISTRIBUTION_H_

// Remote commands of a size-distribution trigger.
//   Create   [port id]    -> the trigger's id
//   Destroy  [trigger id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(SizeDistribution, Create)
QUORVANE_COMMAND(SizeDistribution, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_SIZE_DISTRIBUTION_H_
