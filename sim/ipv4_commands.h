#ifndef TRELLIMOND_SIM_IPV4_COMMANDS_H_
#define TRELLIMOND_SIM_IPV4_COMMANDS_H_

// The IPv4 commands of a modelled server: a port's IPv4 configuration
// (Ipv4Model) and address resolution on the virtual switch. Addresses are dotted decimal without leading zeros; a text
// that is none is refused with BadIPv4Address (its message the text),
// and every reply text is canonical.
//
//   "IPv4.AddIPv4Protocol"  [port id] -> the configuration's id; one per
//                           port (ProtocolInUse)
//   "IPv4.SetIP"            [id, STRING address] -> done; 0.0.0.0 or a host
//                           address (not loopback, multicast or broadcast)
//   "IPv4.SetNetmask"       [id, STRING netmask] -> done; InvalidConfig for
//                           a mask whose ones do not all come first
//   "IPv4.SetGateway"       [id, STRING address] -> done; 0.0.0.0 or a host
//   "IPv4.GetIP", "IPv4.GetNetmask", "IPv4.GetGateway"  [id] -> STRING; all
//                           0.0.0.0 until set, the DHCP lease's while the
//                           configuration's DHCP client holds one
//   "IPv4.ResolveIP"        [id, STRING address, INT32 use cache 1|0] ->
//                           STRING MAC "xx:xx:xx:xx:xx:xx", later
//                           (AddressResolutionFailed when no host holds the
//                           address; InvalidDestination for an address that
//                           is no host or, once the configuration has an
//                           address and netmask, is off its network)
//   "IPv4.SendGratuitousARPRequest", "IPv4.SendGratuitousARPReply"  [id] ->
//                           done: the port's address and MAC reach the ARP
//                           caches of the other ports (IncompleteConfig
//                           without an address)
// (The IGMP object on a configuration has commands of its own:
// MulticastCommands.)
//
// Thread-safety: install() runs while the model is built.

#include <cstddef>

#include "sim/command_set.h"

namespace sim {

class Ipv4Commands {
 public:
  static constexpr size_t kMaximumAddressLength = 64;

  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_IPV4_COMMANDS_H_
