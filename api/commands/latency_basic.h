#ifndef TRELLIMOND_API_COMMANDS_LATENCY_BASIC_H_
#define TRELLIMOND_API_COMMANDS_LATENCY_BASIC_H_

// Remote commands of a basic latency analyser.
//   Create   [port id]     -> the analyser's id
//   Destroy  [analyser id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(Latency::Basic, Create)
QUORVANE_COMMAND(Latency::Basic, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_LATENCY_BASIC_H_
