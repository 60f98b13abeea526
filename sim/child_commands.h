#ifndef TRELLIMOND_SIM_CHILD_COMMANDS_H_
#define TRELLIMOND_SIM_CHILD_COMMANDS_H_

// The commands that create and remove the children of a modelled server's
// ports. Each creating command takes [port id] and answers the new object's
// id; each removing command takes [id] of an object of its own kind:
//
//   kind               created by                 removed by
//   "Trigger"          "Trigger.CreateBasic"      "Trigger.Destroy"
//   "SizeDistribution" "SizeDistribution.Create"  "SizeDistribution.Destroy"
//   "Latency.Basic"    "Latency.Basic.Create"     "Latency.Basic.Destroy"
//   "Latency.Tracker"  "Latency.Tracker.Create"   "Latency.Tracker.Destroy"
//   "OutOfSequence"    "OutOfSequence.Create"     "OutOfSequence.Destroy"
//   "Capture"          "Capture.Add"              "Capture.Destroy"
//   "HTTP.Server", "HTTP.Client", "HTTP.MultiServer", "HTTP.MultiClient",
//   "Telnet.Client"    "<kind>.Create"            "<kind>.Destroy"
//
// (Streams, frames and field modifiers have commands of their own:
// StreamCommands, FrameCommands, FrameModifierCommands; so do the layer
// configurations: VlanCommands, Ipv4Commands, Ipv6Commands, DhcpCommands,
// PppoeCommands.) Besides:
//   "Latency.Tracker.GetRange"  [tracker id] -> LIST[INT64 minimum, INT64
//                      maximum] ns, the default range [0, 1 s[
//   "HTTP.Client.CreatePageRequestSchedule"  [HTTP client id] -> the id of a
//                      new object of kind "Schedule" under that client
//
// Thread-safety: install() runs while the model is built.

#include <cstdint>

#include "sim/command_set.h"

namespace sim {

class ChildCommands {
 public:
  static constexpr int64_t kTrackerRangeMinimum = 0;
  static constexpr int64_t kTrackerRangeMaximum = 1000000000;

  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_CHILD_COMMANDS_H_
