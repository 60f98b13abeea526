#ifndef TRELLIMOND_SIM_PACKET_DUMP_COMMANDS_H_
#define TRELLIMOND_SIM_PACKET_DUMP_COMMANDS_H_

// The commands of a modelled server's packet dumps (behaviour and errors:
// PacketDumpModel):
//   "PacketDump.Create"             [interface id] -> the new id
//   "PacketDump.GetFilter"          [id] -> STRING
//   "PacketDump.SetFilter"          [id, STRING] -> nothing
//   "PacketDump.GetSnapshotLength"  [id] -> INT32
//   "PacketDump.SetSnapshotLength"  [id, INT32] -> nothing
//   "PacketDump.Start", "PacketDump.Stop", "PacketDump.Destroy"  [id] -> nothing
//   "PacketDump.DownloadPart"       [id, INT64 offset, INT32 maximum length]
//                                   -> STRING[bytes] (one element, empty at
//                                   the end of what was captured)
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class PacketDumpCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PACKET_DUMP_COMMANDS_H_
