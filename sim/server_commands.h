#ifndef TRELLIMOND_SIM_SERVER_COMMANDS_H_
#define TRELLIMOND_SIM_SERVER_COMMANDS_H_

// The commands of a modelled server that concern the whole server and its
// interfaces:
//   "Server.GetType"             [] -> STRING "<service type> <series>"
//   "Server.GetServiceType", "Server.GetSeries", "Server.GetVersion",
//   "Server.GetMachineId", "Server.GetServiceID"   [] -> STRING
//   "Server.GetCurrentTimestamp" [] -> INT64 ns
//   "Server.GetInterfaces"       [] -> LIST of LIST[other id, id, ids of the
//                                   test interfaces, STRING type, STRING link
//                                   status, STRING MAC address, STRING vendor,
//                                   STRING product], in layout order
//   "Server.GetUsers"            [] -> LIST[ids of the interfaces that have
//                                   ports, LIST of STRING nodes: the distinct
//                                   "user@host" texts of each one's ports]
//   "Server.StartPorts", "Server.StopPorts"  [ids] -> nothing; every id must
//                                   name a port, else nothing changes
//   "Interface.GetSpeed", "Interface.GetSwitchId"  [interface id] -> INT64
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class ServerCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_SERVER_COMMANDS_H_
