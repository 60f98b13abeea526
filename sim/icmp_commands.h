#ifndef TRELLIMOND_SIM_ICMP_COMMANDS_H_
#define TRELLIMOND_SIM_ICMP_COMMANDS_H_

// The ICMP and ICMPv6 echo commands of a modelled server (EchoSessionModel
// counts what the sessions send). <F> is "ICMPv4" or "ICMPv6":
//
//   "<F>.CreateSession"    [port id, INT32 identifier 0..65535] -> the
//                          session's id (an object of kind "<F>.Session")
//   "<F>.DestroySession"   [id] -> done
//   "<F>.SetDestinationIP" [id, STRING address] -> done; a host address
//                          (BadIPv4Address / BadIPv6Address for a text that
//                          is no address, InvalidDestination for one that
//                          is no host)
//   "<F>.SetDataSize"      [id, INT32 bytes] -> done; 0 to the port's MDL
//                          less the headers (42 bytes, ICMPv6 62)
//   "ICMPv4.SetTTL", "ICMPv4.SetTypeOfService", "ICMPv6.SetHopLimit",
//   "ICMPv6.SetTrafficClass"  [id, INT32 0..255] -> done
//   "<F>.SetEchoLoopInterval" [id, INT64 ns > 0] -> done
//   "<F>.SetEchoLoopCount" [id, INT64 count > 0] -> done
//   "<F>.SendEchoRequest"  [id] -> done: one request now
//   "<F>.StartEchoLoop"    [id] -> done: count requests interval apart, the
//                          first now (a running loop starts again)
//   "<F>.StopEchoLoop"     [id] -> done
//   "<F>.ClearStats"       [id] -> done: the counts start from zero
//   "<F>.GetStats"         [id] -> LIST[INT64 rx requests, INT64 rx
//                          replies, INT64 tx requests, INT64 tx replies]
//   "<F>.SessionInfo.GetCumulativeSnapshot"  [id] -> LIST[INT64[now], the
//                          same list]; "/Batch" [ids] -> LIST of those
//
// A request needs a destination (SessionUnavailable) and an address of the
// port's own (IncompleteConfig: an IPv4 address, or an IPv6
// configuration). It is answered when a port or the services host holds
// the destination when the request leaves: after two link delays from a
// port, after the services' round trip from the host. A session only sends
// requests: its received requests and sent replies stay 0.
//
// Thread-safety: install() runs while the model is built.

#include <cstddef>

#include "sim/command_set.h"

namespace sim {

class IcmpCommands {
 public:
  static constexpr size_t kMaximumAddressLength = 64;
  static constexpr int32_t kMaximumIdentifier = 65535;
  static constexpr int32_t kMaximumByteSetting = 255;

  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_ICMP_COMMANDS_H_
