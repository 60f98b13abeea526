#ifndef TRELLIMOND_SIM_PPPOE_COMMANDS_H_
#define TRELLIMOND_SIM_PPPOE_COMMANDS_H_

// The PPPoE and PPP commands of a modelled server: PPPoE clients of a port
// (PppoeClientModel), their sessions with the access concentrator of the
// virtual switch (LayerState), and the PPP object of each client with its
// authentication and network control protocols (PppModel):
//
//   "PPPoE.Client.Create"          [port id] -> the client's id
//   "PPPoE.Client.SetServiceName"  [id, STRING name] -> done
//   "PPPoE.Client.Start"           [id] -> INT32 session id, later: when
//                                  the link is up (five round trips); at
//                                  once when it is up already; a start in
//                                  progress is joined. Failures:
//                                  PPPoEDiscoveryTimeout (no concentrator),
//                                  PPPoEServiceNameError (the refused
//                                  service name), InitializationError (the
//                                  refused password or secret),
//                                  SessionUnavailable (terminated before it
//                                  came up)
//   "PPPoE.Client.Terminate"       [id] -> done; the session ends (nothing
//                                  to end is no error)
//   "PPPoE.Client.GetStatus"       [id] -> INT32 0 Initial, 1 Discovering,
//                                  2 Requesting, 3 SessionActive,
//                                  4 Terminated
//   "PPP.CreateOnTopOfPPPoE"       [PPPoE client id] -> the PPP object's id,
//                                  one per client (ProtocolInUse)
//   "PPP.PAP.SetConfig"            [PPP id, STRING peer id, STRING password]
//   "PPP.CHAP.SetSecret"           [PPP id, STRING secret] -> done
//   "PPP.IPv4CP.SetLocalIPAddress" [PPP id, STRING address] -> done; the
//                                  address proposed at the next session
//                                  (0.0.0.0: the peer provides one)
//   "PPP.IPv4CP.SetLocalIPAddressPeerProvided"  [PPP id] -> done: 0.0.0.0
//   "PPP.IPv4CP.GetLocalIPAddress" [PPP id] -> STRING: the negotiated
//                                  address while the link is up and IPCP
//                                  open (the proposed one, else 10.1.0.1 +
//                                  the session id), else the proposed one
//   "PPP.IPv4CP.GetRemoteIPAddress" [PPP id] -> STRING: the concentrator's
//                                  address of the last negotiation, else
//                                  0.0.0.0
//   "PPP.IPv6CP.GetLocalInterfaceId" [PPP id] -> STRING: the EUI-64 of the
//                                  port's MAC ("200:ff:fe01:1")
//   "PPP.IPv6CP.GetRemoteInterfaceId" [PPP id] -> STRING: the
//                                  concentrator's, once negotiated, else
//                                  "0:0:0:0"
//   "PPP.IPv4CP.Open", "PPP.IPv4CP.Close", "PPP.IPv6CP.Open",
//   "PPP.IPv6CP.Close"             [PPP id] -> done: a closed protocol does
//                                  not negotiate (both are open at first)
//
// Texts are at most 255 bytes (InvalidConfig beyond); the credentials are
// never part of an error message.
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class PppoeCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PPPOE_COMMANDS_H_
