#ifndef TRELLIMOND_API_COMMANDS_OUT_OF_SEQUENCE_H_
#define TRELLIMOND_API_COMMANDS_OUT_OF_SEQUENCE_H_

// Remote commands of an out-of-sequence detector.
//   Create   [port id]     -> the detector's id
//   Destroy  [detector id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(OutOfSequence, Create)
QUORVANE_COMMAND(OutOfSequence, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_OUT_OF_SEQUENCE_H_
