#ifndef TRELLIMOND_API_COMMANDS_PACKET_DUMP_H_
#define TRELLIMOND_API_COMMANDS_PACKET_DUMP_H_

// Remote commands of a packet dump. Each but Create takes the dump's RemoteId
// first.
//   Create             [interface id]           -> the dump's id (STRING or
//                                                  INT64 node; optional command)
//   GetFilter          [id]                     -> STRING BPF filter
//   SetFilter          [id, STRING filter]      -> nothing
//   GetSnapshotLength  [id]                     -> INT32 bytes kept per packet
//   SetSnapshotLength  [id, INT32 length]       -> nothing
//   Start              [id]                     -> nothing
//   DownloadPart       [id, INT64 offset, INT32 maximum length]
//                                               -> STRING, the captured bytes
//                                                  from offset on (empty when
//                                                  nothing new)
//   Stop, Destroy      [id]                     -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(PacketDump, Create)
QUORVANE_COMMAND(PacketDump, GetFilter)
QUORVANE_COMMAND(PacketDump, SetFilter)
QUORVANE_COMMAND(PacketDump, GetSnapshotLength)
QUORVANE_COMMAND(PacketDump, SetSnapshotLength)
QUORVANE_COMMAND(PacketDump, Start)
QUORVANE_COMMAND(PacketDump, DownloadPart)
QUORVANE_COMMAND(PacketDump, Stop)
QUORVANE_COMMAND(PacketDump, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_PACKET_DUMP_H_
