#ifndef TRELLIMOND_API_COMMANDS_CAPTURE_H_
#define TRELLIMOND_API_COMMANDS_CAPTURE_H_

// Remote commands of a raw-packet capture. Each but Add takes the capture's
// RemoteId first.
//   Add        [port id] -> the capture's id
//   Destroy    [id] -> sent without waiting
//   SetFilter  [id, STRING BPF text] -> nothing
//   Start, Stop, Clear [id] -> nothing
//   GetStatus  [id] -> LIST[INT32 status ids, INT64 values] (ids 100..140)
//   GetFrames  [id, INT64 offset, INT64 count] -> LIST[INT64[time], LIST of
//              LIST[INT64[frame time ns], STRING[frame bytes]]]
//              ("/Batch": [PM(ids), INT64 offsets, INT64 counts], one
//              record per id)

#include "rpc/command_name.h"

QUORVANE_COMMAND(Capture, Add)
QUORVANE_COMMAND(Capture, Destroy)
QUORVANE_COMMAND(Capture, SetFilter)
QUORVANE_COMMAND(Capture, Start)
QUORVANE_COMMAND(Capture, Stop)
QUORVANE_COMMAND(Capture, Clear)
QUORVANE_COMMAND(Capture, GetStatus)
QUORVANE_COMMAND(Capture, GetFrames)

#endif  // TRELLIMOND_API_COMMANDS_CAPTURE_H_
