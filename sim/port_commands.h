#ifndef TRELLIMOND_SIM_PORT_COMMANDS_H_
#define TRELLIMOND_SIM_PORT_COMMANDS_H_

// The commands of a modelled server's ports other than their results:
//   "Port.Create"           [interface id, STRING "user@host"] -> the new id
//   "Port.Destroy"          [id] -> nothing (its children go with it)
//   "Port.GetMDL", "Port.GetMaximumMDL"  [id] -> INT32 (unsigned bits)
//   "Port.SetMDL"           [id, INT32 (unsigned bits)] -> nothing
//   "Port.Start", "Port.Stop", "Port.ResetCounters"  [id] -> nothing
//   "Port.GetIntervalDuration", "Port.GetIntervalCount"  [id] -> INT64
//   "Port.SetIntervalDuration", "Port.SetIntervalCount"  [id, INT64] -> nothing
//   "Port.SetMAC"           [id, STRING MAC address] -> nothing
//   "Port.CapabilitiesGet"  [id] -> the CapabilityReport of the port
// Ranges and errors: PortModel.
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class PortCommands {
 public:
  // The longest "user@host" text a port keeps.
  static constexpr size_t kMaximumUserLength = 512;

  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PORT_COMMANDS_H_
