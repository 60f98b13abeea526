#ifndef TRELLIMOND_API_COMMANDS_STREAM_H_
#define TRELLIMOND_API_COMMANDS_STREAM_H_

// Remote commands of a transmit stream.
//   Create   [port id]   -> the stream's id
//   Destroy  [stream id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(Stream, Create)
QUORVANE_COMMAND(Stream, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_STREAM_H_
