#ifndef TRELLIMOND_SIM_CHILD_COMMANDS_H_
#define TRELLIMOND_SIM_CHILD_COMMANDS_H_

// The commands that create and remove the children of a modelled server's
// ports. Each creating command takes [port id] and answers the new object's
// id; each removing command takes [id] of an object of its own kind:
//
//   kind               created by                 removed by
//   "HTTP.Server", "HTTP.Client", "HTTP.MultiServer", "HTTP.MultiClient",
//   "Telnet.Client"    "<kind>.Create"            "<kind>.Destroy"
//
// (Streams, frames and field modifiers have commands of their own:
// StreamCommands, FrameCommands, FrameModifierCommands; so do the layer
// configurations: VlanCommands, Ipv4Commands, Ipv6Commands, DhcpCommands,
// PppoeCommands, and the receivers: RxCommands.) Besides:
//   "HTTP.Client.CreatePageRequestSchedule"  [HTTP client id] -> the id of a
//                      new object of kind "Schedule" under that client
//
// Thread-safety: install() runs while the model is built.

#include <cstdint>

#include "sim/command_set.h"

namespace sim {

class ChildCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_CHILD_COMMANDS_H_
