#ifndef TRELLIMOND_API_COMMANDS_CAPTURE_H_
#define TRELLIMOND_API_COMMANDS_CAPTURE_H_

// Remote commands of a raw-packet capture.
//   Add      [port id]    -> the capture's id
//   Destroy  [capture id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(Capture, Add)
QUORVANE_COMMAND(Capture, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_CAPTURE_H_
