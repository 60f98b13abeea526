#ifndef TRELLIMOND_API_COMMANDS_TRIGGER_H_
#define TRELLIMOND_API_COMMANDS_TRIGGER_H_

// Remote commands of a basic receive trigger.
//   CreateBasic  [port id]    -> the trigger's id
//   Destroy      [trigger id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(Trigger, CreateBasic)
QUORVANE_COMMAND(Trigger, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_TRIGGER_H_
