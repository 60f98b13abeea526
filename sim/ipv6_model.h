#ifndef TRELLIMOND_SIM_IPV6_MODEL_H_
#define TRELLIMOND_SIM_IPV6_MODEL_H_

// The IPv6 configuration of a port as the server keeps it: manual addresses
// with their prefix lengths (in the order added), the gateway set by
// command, stateless autoconfiguration, the protocol objects created on it
// and the neighbour cache. The link-local address follows the port's MAC
// address, and the DHCPv6 address comes from its DHCP client's lease
// (LayerState).
//
// Thread-safety: a value type.

#include <optional>
#include <utility>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/autoconfiguration.h"
#include "sim/ip_addresses.h"
#include "sim/neighbour_cache.h"

namespace sim {

struct Ipv6Model {
  // Manual addresses a configuration may hold.
  static constexpr size_t kMaximumManualAddresses = 64;

  Quorvane::RPC::RemoteId port;
  std::vector<std::pair<ip_addresses::Ipv6, int>> manual;
  std::optional<ip_addresses::Ipv6> gateway;
  Autoconfiguration autoconfiguration;
  std::optional<Quorvane::RPC::RemoteId> dhcp;  // "DHCPv6.Create"
  std::optional<Quorvane::RPC::RemoteId> mld;   // "MLD.Create"
  NeighbourCache<ip_addresses::Ipv6> cache;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_IPV6_MODEL_H_
