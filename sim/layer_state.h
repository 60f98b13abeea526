#ifndef TRELLIMOND_SIM_LAYER_STATE_H_
#define TRELLIMOND_SIM_LAYER_STATE_H_

// The layer 2.5 and 3 side of a modelled server: the records of its IPv4
// and IPv6 configurations, DHCP clients, PPPoE clients and PPP objects, by
// id, and the services host that shares the virtual switch with the ports.
// The host answers ARP for 10.0.0.1 and neighbour discovery for fe80::1 and
// 2001:db8::1 (MAC 02:00:00:fe:00:01), and runs, as NetworkServices
// switches them:
//
//   - a DHCPv4 server at 10.0.0.1 that leases 10.0.0.100, .101, ... (the
//     lowest free first) with netmask 255.255.255.0, gateway 10.0.0.1;
//   - a DHCPv6 server at 2001:db8::1 that leases 2001:db8::100, ::101, ...;
//   - a router (fe80::1) that advertises the prefix 2001:db8::/64;
//   - a PPPoE access concentrator (MAC 02:00:00:fe:00:02) that numbers its
//     sessions 1, 2, ... (the lowest free id after the last one given) and
//     gives session n the IPCP address 10.1.0.1 + n, itself being 10.1.0.1.
//
// A lease stays with its client until the client releases it, also across
// lease times (clients renew). Look-ups assume ids whose kind ModelState has
// checked; an id without a record (an object that ServerModel::createObject
// made) is the server's InvalidConfig error.
//
// Thread-safety: none; ModelState's owner guards it.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/dhcp_clients.h"
#include "sim/ip_addresses.h"
#include "sim/ipv4_model.h"
#include "sim/ipv6_model.h"
#include "sim/lease_pool.h"
#include "sim/port_model.h"
#include "sim/ppp_model.h"
#include "sim/pppoe_client_model.h"
#include "sim/server_layout.h"
#include "sim/virtual_switch.h"

namespace sim {

class LayerState {
 public:
  using RemoteId = Quorvane::RPC::RemoteId;
  using MacAddress = VirtualSwitch::MacAddress;
  using Ipv4 = ip_addresses::Ipv4;
  using Ipv6 = ip_addresses::Ipv6;

  static constexpr MacAddress kServicesMac{0x02, 0x00, 0x00, 0xfe, 0x00, 0x01};
  static constexpr MacAddress kConcentratorMac{0x02, 0x00, 0x00, 0xfe, 0x00, 0x02};
  static constexpr Ipv4 kServicesIpv4 = 0x0a000001;      // 10.0.0.1
  static constexpr Ipv4 kLeaseNetmask = 0xffffff00;      // 255.255.255.0
  static constexpr Ipv4 kFirstIpv4Lease = 0x0a000064;    // 10.0.0.100
  static constexpr Ipv4 kConcentratorIpv4 = 0x0a010001;  // 10.1.0.1
  static constexpr int kPrefixLength = 64;
  static constexpr int32_t kMaximumSessionId = 65535;
  // 2001:db8::, 2001:db8::1, fe80::1, 2001:db8::100
  static const Ipv6 kPrefix;
  static const Ipv6 kServicesIpv6;
  static const Ipv6 kRouterLinkLocal;
  static const Ipv6 kFirstIpv6Lease;

  // `ports` (borrowed) give the ports' MAC addresses.
  LayerState(const std::map<RemoteId, PortModel>& ports, NetworkServices services, uint64_t seed);
  LayerState(const LayerState&) = delete;
  LayerState& operator=(const LayerState&) = delete;

  const NetworkServices& services() const { return services_; }
  // Switches the services; pools that shrink keep the leases they hold.
  void setServices(const NetworkServices& services);
  // Forgets every record and takes `services`.
  void clear(const NetworkServices& services);

  // --- Records ---------------------------------------------------------------
  Ipv4Model& addIpv4(const RemoteId& id, const RemoteId& port);
  Ipv6Model& addIpv6(const RemoteId& id, const RemoteId& port);
  Dhcpv4Client& addDhcpv4(const RemoteId& id, const RemoteId& ipv4);
  Dhcpv6Client& addDhcpv6(const RemoteId& id, const RemoteId& ipv6);
  PppoeClientModel& addPppoeClient(const RemoteId& id, const RemoteId& port);
  PppModel& addPpp(const RemoteId& id, const RemoteId& pppoe_client);
  Ipv4Model& ipv4(const RemoteId& id);
  Ipv6Model& ipv6(const RemoteId& id);
  Dhcpv4Client& dhcpv4(const RemoteId& id);
  Dhcpv6Client& dhcpv6(const RemoteId& id);
  PppoeClientModel& pppoeClient(const RemoteId& id);
  PppModel& ppp(const RemoteId& id);
  // The object `id` is gone (an id of no record is ignored): a DHCP client
  // releases its lease, or abandons it when it does not release on
  // destruction; the configuration over it forgets it.
  void forget(const RemoteId& id, int64_t now);

  // --- Addresses on the switch -------------------------------------------------
  struct Ipv4Settings {
    Ipv4 address = 0;
    Ipv4 netmask = 0;
    Ipv4 gateway = 0;
  };
  // In force at `now`: the lease's while the DHCP client holds one.
  Ipv4Settings ipv4Settings(const Ipv4Model& ipv4, int64_t now) const;
  Ipv6 linkLocal(const Ipv6Model& ipv6) const;
  std::vector<Ipv6> statelessAddresses(const Ipv6Model& ipv6, int64_t now) const;
  std::vector<Ipv6> dhcpAddresses(const Ipv6Model& ipv6, int64_t now) const;
  // The MAC address that answers for `address` at `now` (the services host,
  // or the port of the configuration with the lowest id that holds it).
  std::optional<MacAddress> ipv4Holder(Ipv4 address, int64_t now) const;
  // The same for IPv6; `except` holds none for it (duplicate address
  // detection of its own address).
  std::optional<MacAddress> ipv6Holder(const Ipv6& address, int64_t now, const Ipv6Model* except = nullptr) const;
  const MacAddress& macOf(const RemoteId& port) const;
  // A gratuitous ARP of `address` from the port of `from`: every other
  // configuration's cache entry of the address takes its MAC.
  void announce(const Ipv4Model& from, Ipv4 address, int64_t now);

  // --- Services ------------------------------------------------------------------
  LeasePool& ipv4Leases() { return ipv4_leases_; }
  LeasePool& ipv6Leases() { return ipv6_leases_; }
  static Ipv4 ipv4Lease(size_t position) { return kFirstIpv4Lease + static_cast<Ipv4>(position); }
  static Ipv6 ipv6Lease(size_t position) { return ip_addresses::plus(kFirstIpv6Lease, position); }
  // The transaction id of exchange `generation` of `client`: the same on
  // every run.
  uint32_t transactionId(const RemoteId& client, uint64_t generation) const;
  // The session id the concentrator gives next at `now`; none when every id
  // is taken.
  std::optional<int32_t> nextSessionId(int64_t now);

 private:
  // Gives the lease of a client that is gone back, or keeps it taken until
  // its lease time runs out.
  template <class Client>
  void dropClient(Client& client, LeasePool& pool, const RemoteId& id, int64_t now);

  const std::map<RemoteId, PortModel>* ports_;
  NetworkServices services_;
  uint64_t seed_;
  std::map<RemoteId, Ipv4Model> ipv4_;
  std::map<RemoteId, Ipv6Model> ipv6_;
  std::map<RemoteId, Dhcpv4Client> dhcpv4_;
  std::map<RemoteId, Dhcpv6Client> dhcpv6_;
  std::map<RemoteId, PppoeClientModel> pppoe_;
  std::map<RemoteId, PppModel> ppp_;
  LeasePool ipv4_leases_;
  LeasePool ipv6_leases_;
  int32_t last_session_id_ = 0;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_LAYER_STATE_H_
