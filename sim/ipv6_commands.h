#ifndef TRELLIMOND_SIM_IPV6_COMMANDS_H_
#define TRELLIMOND_SIM_IPV6_COMMANDS_H_

// The IPv6 commands of a modelled server: a port's IPv6 configuration
// (Ipv6Model), stateless autoconfiguration from the router of the virtual
// switch, neighbour discovery. Addresses are read in the RFC 4291 forms (BadIPv6Address, its message the text,
// for anything else) and written canonically (RFC 5952).
//
//   "IPv6.AddIPv6Protocol"   [port id] -> the configuration's id; one per
//                            port (ProtocolInUse)
//   "IPv6.AddManualIP"       [id, STRING address, INT32 prefix 0..128] ->
//                            done; a unicast address (a known one takes the
//                            new prefix); DuplicateAddressDetected when
//                            another host of the switch holds it
//   "IPv6.RemoveManualIP"    [id, STRING address] -> done (InvalidConfig
//                            for an address that is not a manual one)
//   "IPv6.ClearManualIPs"    [id] -> done
//   "IPv6.GetManualIPs", "IPv6.GetStatelessIPs", "IPv6.GetDHCPIPs",
//   "IPv6.GetRouters"        [id] -> STRING node of addresses (the router's
//                            link-local address once autoconfiguration
//                            succeeded)
//   "IPv6.GetLinkLocalIP"    [id] -> STRING: fe80::/64 with the EUI-64 of
//                            the port's MAC address
//   "IPv6.SetGateway"        [id, STRING address] -> done; "::" clears it
//   "IPv6.GetGateway"        [id] -> STRING, empty while none is set
//   "IPv6.StatelessAutoconfiguration"  [id] -> done, later: once the
//                            router answered and duplicate address
//                            detection passed, the address 2001:db8::/64
//                            with the EUI-64 of the port's MAC;
//                            RouterSolicitationFailed without a router,
//                            DuplicateAddressDetected when another host
//                            holds that address. A run in progress is
//                            joined.
//   "IPv6.NeighborDiscovery" [id, STRING address] -> STRING MAC, later,
//                            past the cache; "IPv6.Resolve" the same,
//                            from the cache when it knows the address
//                            (AddressResolution semantics)
//   "IPv6.SelectSourceAddress"  [id, STRING destination] -> STRING: the
//                            link-local address for a link-local (or
//                            link-scope multicast) destination, else the
//                            manual, stateless or DHCP address sharing the
//                            longest prefix with it (the first in that
//                            order on a tie), else the link-local address
// (The MLD object on a configuration has commands of its own:
// MulticastCommands.)
//
// Thread-safety: install() runs while the model is built.

#include <cstddef>

#include "sim/command_set.h"

namespace sim {

class Ipv6Commands {
 public:
  static constexpr size_t kMaximumAddressLength = 64;
  static constexpr int kMaximumPrefixLength = 128;

  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_IPV6_COMMANDS_H_
