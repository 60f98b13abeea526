#ifndef TRELLIMOND_SIM_IPV4_MODEL_H_
#define TRELLIMOND_SIM_IPV4_MODEL_H_

// The IPv4 configuration of a port as the server keeps it: the address,
// netmask and gateway set by commands (0.0.0.0 each until set), the
// protocol objects created on it and the ARP cache. While its DHCP client
// holds a lease, the lease's address, netmask and gateway are in force
// instead (LayerState::ipv4Settings).
//
// Thread-safety: a value type.

#include <optional>

#include "rpc/remote_id.h"
#include "sim/ip_addresses.h"
#include "sim/neighbour_cache.h"

namespace sim {

struct Ipv4Model {
  Quorvane::RPC::RemoteId port;
  ip_addresses::Ipv4 address = 0;
  ip_addresses::Ipv4 netmask = 0;
  ip_addresses::Ipv4 gateway = 0;
  std::optional<Quorvane::RPC::RemoteId> dhcp;  // "DHCPv4.Create"
  std::optional<Quorvane::RPC::RemoteId> igmp;  // "IGMP.Create"
  NeighbourCache<ip_addresses::Ipv4> cache;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_IPV4_MODEL_H_
