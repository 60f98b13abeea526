/*
 * Keeps the layer 2.5 and 3 records in maps keyed by id. It links each DHCP client to the IPv4 or
 * IPv6 configuration over it, and each PPP object to its PPPoE client. It answers which addresses
 * are in force at a given time and which MAC answers for them. Leased addresses are positions in
 * the two LeasePools, mapped onto address ranges, and port MACs come from the borrowed port map.
 * forget undoes the links and settles leases, and nextSessionId hands out PPPoE session ids
 * round-robin.
 */
#include "sim/layer_state.h"

#include <utility>

#include "rpc/remote_errors.h"
#include "sim/seeded_random.h"

namespace sim {

namespace remote = Quorvane::Communication;

using ip_addresses::Ipv6;

namespace {

// The prefix's bytes as a constexpr, so the static members below are built from it rather than
// from one another.
constexpr Ipv6 kPrefixBytes{0x20, 0x01, 0x0d, 0xb8};
constexpr uint64_t kTransactionIdSalt = 0x64686370;  // "dhcp"

// Finds the record of `id` or throws the server's InvalidConfig error naming `kind`; every lookup
// below goes through it.
template <class Map>
typename Map::mapped_type& recordIn(Map& records, const Quorvane::RPC::RemoteId& id, const char* kind) {
  const auto found = records.find(id);
  if (found == records.end()) {
    throw remote::InvalidConfig("The " + std::string(kind) + " " + id.toString() + " has no configuration");
  }
  return found->second;
}

// insert_or_assign: adding under an id that already has a record replaces it, and the reference
// returned is to the stored copy.
template <class Map, class Record>
Record& insert(Map& records, const Quorvane::RPC::RemoteId& id, Record record) {
  return records.insert_or_assign(id, std::move(record)).first->second;
}

Ipv6 withLastByte(const Ipv6& base, uint8_t last) {
  Ipv6 out = base;
  out[15] = last;
  return out;
}

}  // namespace

const Ipv6 LayerState::kPrefix = kPrefixBytes;
const Ipv6 LayerState::kServicesIpv6 = withLastByte(kPrefixBytes, 1);
const Ipv6 LayerState::kRouterLinkLocal = withLastByte(Ipv6{0xfe, 0x80}, 1);
const Ipv6 LayerState::kFirstIpv6Lease = ip_addresses::plus(kPrefixBytes, 0x100);

// The pools take their capacities from services_, not from `services`, because the parameter has
// already been moved into services_ (declared before the pools).
LayerState::LayerState(const std::map<RemoteId, PortModel>& ports, NetworkServices services, uint64_t seed)
    : ports_(&ports),
      services_(std::move(services)),
      seed_(seed),
      ipv4_leases_(services_.dhcpv4Leases),
      ipv6_leases_(services_.dhcpv6Leases) {}

void LayerState::setServices(const NetworkServices& services) {
  services_ = services;
  ipv4_leases_.setCapacity(services.dhcpv4Leases);
  ipv6_leases_.setCapacity(services.dhcpv6Leases);
}

void LayerState::clear(const NetworkServices& services) {
  ipv4_.clear();
  ipv6_.clear();
  dhcpv4_.clear();
  dhcpv6_.clear();
  pppoe_.clear();
  ppp_.clear();
  ipv4_leases_.clear();
  ipv6_leases_.clear();
  // Session numbering starts over at 1 after a clear.
  last_session_id_ = 0;
  setServices(services);
}

Ipv4Model& LayerState::addIpv4(const RemoteId& id, const RemoteId& port) {
  Ipv4Model model;
  model.port = port;
  return insert(ipv4_, id, std::move(model));
}

Ipv6Model& LayerState::addIpv6(const RemoteId& id, const RemoteId& port) {
  Ipv6Model model;
  model.port = port;
  return insert(ipv6_, id, std::move(model));
}

// The IPv4 record is looked up first, so an unknown one throws before any DHCP record is made; the
// owner's dhcp link is overwritten to name the new client.
Dhcpv4Client& LayerState::addDhcpv4(const RemoteId& id, const RemoteId& ipv4_id) {
  Ipv4Model& owner = ipv4(ipv4_id);
  Dhcpv4Client client;
  client.port = owner.port;
  client.ipv4 = ipv4_id;
  owner.dhcp = id;
  return insert(dhcpv4_, id, std::move(client));
}

Dhcpv6Client& LayerState::addDhcpv6(const RemoteId& id, const RemoteId& ipv6_id) {
  Ipv6Model& owner = ipv6(ipv6_id);
  Dhcpv6Client client;
  client.port = owner.port;
  client.ipv6 = ipv6_id;
  owner.dhcp = id;
  return insert(dhcpv6_, id, std::move(client));
}

PppoeClientModel& LayerState::addPppoeClient(const RemoteId& id, const RemoteId& port) {
  return insert(pppoe_, id, PppoeClientModel(port));
}

// The PPPoE client is linked first; an unknown client throws before the PPP record is inserted.
PppModel& LayerState::addPpp(const RemoteId& id, const RemoteId& pppoe_client) {
  pppoeClient(pppoe_client).setPpp(id);
  PppModel model;
  model.pppoeClient = pppoe_client;
  return insert(ppp_, id, std::move(model));
}

Ipv4Model& LayerState::ipv4(const RemoteId& id) { return recordIn(ipv4_, id, "IPv4 object"); }
Ipv6Model& LayerState::ipv6(const RemoteId& id) { return recordIn(ipv6_, id, "IPv6 object"); }
Dhcpv4Client& LayerState::dhcpv4(const RemoteId& id) { return recordIn(dhcpv4_, id, "DHCPv4 client"); }
Dhcpv6Client& LayerState::dhcpv6(const RemoteId& id) { return recordIn(dhcpv6_, id, "DHCPv6 client"); }
PppoeClientModel& LayerState::pppoeClient(const RemoteId& id) { return recordIn(pppoe_, id, "PPPoE client"); }
PppModel& LayerState::ppp(const RemoteId& id) { return recordIn(ppp_, id, "PPP object"); }

template <class Client>
void LayerState::dropClient(Client& client, LeasePool& pool, const RemoteId& id, int64_t now) {
  // A client that releases on destruction, never bound, or is not Bound at `now` hands its lease
  // straight back; only a client still Bound abandons it.
  const std::optional<int64_t> bound = client.exchange.boundAt();
  if (client.releaseOnDestroy || !bound || client.exchange.phase(now) != DhcpClientModel::Phase::Bound) {
    pool.release(id);
    return;
  }
  // The client renewed at every half of its lease time; the last renewal's
  // lease runs out on its own.
  const int64_t renewal = services_.leaseTime / 2;
  // The last renewal is the latest bound + k * renewal not after now: bound 100, leaseTime 10, now
  // 117 gives renewal 5, last 115, taken until 125. A lease time of 0 or 1 makes renewal 0, and
  // now is taken as the last renewal.
  const int64_t last = renewal > 0 ? *bound + (now - *bound) / renewal * renewal : now;
  pool.abandon(id, last + services_.leaseTime);
}

// References in the configurations are cleared first; a DHCP client's lease is settled before its
// record is erased, so the pool still finds the client.
void LayerState::forget(const RemoteId& id, int64_t now) {
  for (auto& [ipv4_id, model] : ipv4_) {
    if (model.dhcp == id) model.dhcp.reset();
    if (model.igmp == id) model.igmp.reset();
  }
  for (auto& [ipv6_id, model] : ipv6_) {
    if (model.dhcp == id) model.dhcp.reset();
    if (model.mld == id) model.mld.reset();
  }
  if (auto found = dhcpv4_.find(id); found != dhcpv4_.end()) {
    dropClient(found->second, ipv4_leases_, id, now);
    dhcpv4_.erase(found);
  }
  if (auto found = dhcpv6_.find(id); found != dhcpv6_.end()) {
    dropClient(found->second, ipv6_leases_, id, now);
    dhcpv6_.erase(found);
  }
  if (auto found = ppp_.find(id); found != ppp_.end()) {
    if (auto client = pppoe_.find(found->second.pppoeClient); client != pppoe_.end()) client->second.setPpp({});
    ppp_.erase(found);
  }
  // Plain erases: an id in none of these maps changes nothing.
  ipv4_.erase(id);
  ipv6_.erase(id);
  pppoe_.erase(id);
}

LayerState::Ipv4Settings LayerState::ipv4Settings(const Ipv4Model& ipv4, int64_t now) const {
  // The lease applies only with all three: a linked DHCP client, Bound at `now`, holding a
  // position in the IPv4 pool; otherwise the configuration's own address, netmask and gateway.
  if (ipv4.dhcp) {
    const auto client = dhcpv4_.find(*ipv4.dhcp);
    if (client != dhcpv4_.end() && client->second.exchange.phase(now) == DhcpClientModel::Phase::Bound) {
      if (const std::optional<size_t> held = ipv4_leases_.heldBy(*ipv4.dhcp)) {
        return Ipv4Settings{ipv4Lease(*held), kLeaseNetmask, kServicesIpv4};
      }
    }
  }
  return Ipv4Settings{ipv4.address, ipv4.netmask, ipv4.gateway};
}

Ipv6 LayerState::linkLocal(const Ipv6Model& ipv6) const { return ip_addresses::linkLocalOf(macOf(ipv6.port)); }

std::vector<Ipv6> LayerState::statelessAddresses(const Ipv6Model& ipv6, int64_t now) const {
  std::vector<Ipv6> out;
  if (const std::optional<Ipv6> address = ipv6.autoconfiguration.configured(now)) out.push_back(*address);
  return out;
}

std::vector<Ipv6> LayerState::dhcpAddresses(const Ipv6Model& ipv6, int64_t now) const {
  std::vector<Ipv6> out;
  if (!ipv6.dhcp) return out;
  const auto client = dhcpv6_.find(*ipv6.dhcp);
  if (client == dhcpv6_.end() || client->second.exchange.phase(now) != DhcpClientModel::Phase::Bound) return out;
  if (const std::optional<size_t> held = ipv6_leases_.heldBy(*ipv6.dhcp)) out.push_back(ipv6Lease(*held));
  return out;
}

std::optional<LayerState::MacAddress> LayerState::ipv4Holder(Ipv4 address, int64_t now) const {
  // The services host is checked before any configuration, so it wins over one set to the same
  // address.
  if (address == kServicesIpv4) return kServicesMac;
  for (const auto& [id, model] : ipv4_) {
    if (ipv4Settings(model, now).address == address) return macOf(model.port);
  }
  return std::nullopt;
}

std::optional<LayerState::MacAddress> LayerState::ipv6Holder(const Ipv6& address, int64_t now,
                                                              const Ipv6Model* except) const {
  if (address == kServicesIpv6 || address == kRouterLinkLocal) return kServicesMac;
  for (const auto& [id, model] : ipv6_) {
    if (&model == except) continue;
    // A configuration holds the address when it is its link-local address, a manual one, the
    // stateless one or a leased one at `now`.
    bool holds = linkLocal(model) == address;
    for (const auto& manual : model.manual) holds = holds || manual.first == address;
    for (const Ipv6& stateless : statelessAddresses(model, now)) holds = holds || stateless == address;
    for (const Ipv6& leased : dhcpAddresses(model, now)) holds = holds || leased == address;
    if (holds) return macOf(model.port);
  }
  return std::nullopt;
}

const LayerState::MacAddress& LayerState::macOf(const RemoteId& port) const {
  const auto found = ports_->find(port);
  if (found == ports_->end()) throw remote::InvalidConfig("Unknown port " + port.toString());
  return found->second.macAddress();
}

void LayerState::announce(const Ipv4Model& from, Ipv4 address, int64_t now) {
  const MacAddress& mac = macOf(from.port);
  for (auto& [id, model] : ipv4_) {
    // Only `from`'s own record is skipped; other configurations on the same port update too, each
    // entry living for cacheLifetime.
    if (&model != &from) model.cache.update(address, mac, now, services_.cacheLifetime);
  }
}

// The seed mixes the client's id text with seed_ and a salt; the draw at `generation` is cut to 32
// bits, so equal inputs give equal ids.
uint32_t LayerState::transactionId(const RemoteId& client, uint64_t generation) const {
  return static_cast<uint32_t>(SeededRandom::at(SeededRandom::seedOf(client.toString(), seed_ ^ kTransactionIdSalt),
                                                generation));
}

std::optional<int32_t> LayerState::nextSessionId(int64_t now) {
  for (int32_t step = 1; step <= kMaximumSessionId; ++step) {
    // Tries the ids after the last one given, wrapping from kMaximumSessionId to 1: last 5 tries
    // 6, 7, ...; last 65535 tries 1 first; each id is tried at most once.
    const int32_t candidate = (last_session_id_ + step - 1) % kMaximumSessionId + 1;
    bool taken = false;
    for (const auto& [id, client] : pppoe_) {
      // An id counts as taken only while its client holds the session at `now`, so ids of clients
      // that no longer hold one can be given again.
      taken = taken || (client.holdsSessionId(now) && client.plan().sessionId == candidate);
    }
    if (!taken) {
      last_session_id_ = candidate;
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace sim
