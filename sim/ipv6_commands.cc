/*
 * Registers the IPv6 commands on a CommandSet. Each command finds the configuration from the id in
 * argument 0 (state.ipv6), then reads or changes its manual addresses, gateway, autoconfiguration
 * run or neighbour cache. onIpv6 wraps the synchronous commands and checks the argument count
 * before a body runs. Autoconfiguration and resolution are added with addLater: they answer with a
 * model time and a deferred body that produces the reply. Address arguments pass through
 * addressArgument, so unparsable text fails with BadIPv6Address before a command touches the
 * model, and LayerState::ipv6Holder answers which host holds an address, both for duplicate checks
 * and for resolution.
 */
#include "sim/ipv6_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rpc/remote_errors.h"
#include "sim/address_resolution.h"
#include "sim/command_helpers.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using command_helpers::none;
using command_helpers::textsValue;
using command_helpers::textValue;
using ip_addresses::Ipv6;
using rpc::RecursiveAttribute;

namespace {

// Object kind given to configurations made by AddIPv6Protocol. It is also the child kind searched
// to keep one configuration per port, and the protocol name passed to resolveAddress.
constexpr char kIpv6[] = "IPv6";

// Reads the argument as text of at most kMaximumAddressLength characters and parses it. Text that
// does not parse throws BadIPv6Address carrying that text. Only syntax is checked, so callers test
// for unicast themselves where they need it.
Ipv6 addressArgument(const ArgumentReader& arguments, size_t index) {
  const std::string text = arguments.text(index, Ipv6Commands::kMaximumAddressLength);
  const std::optional<Ipv6> address = ip_addresses::parseIpv6(text);
  if (!address) throw remote::BadIPv6Address(text);
  return *address;
}

// Checks that exactly arity arguments came, then resolves argument 0 to the configuration before
// the body reads any other argument.
template <class Body>
CommandSet::Function onIpv6(size_t arity, Body body) {
  return [arity, body](ModelState& state, const ArgumentReader& arguments) -> RecursiveAttribute {
    arguments.expectCount(arity);
    return body(state, state.ipv6(arguments.id(0)), arguments);
  };
}

// Canonical texts of the addresses in the given order, as one STRING node.
RecursiveAttribute addressList(const std::vector<Ipv6>& addresses) {
  std::vector<std::string> texts;
  texts.reserve(addresses.size());
  for (const Ipv6& address : addresses) texts.push_back(ip_addresses::ipv6Text(address));
  return textsValue(std::move(texts));
}

// Manual addresses in the order they were added, without their prefix lengths.
std::vector<Ipv6> manualAddresses(const Ipv6Model& ipv6) {
  std::vector<Ipv6> out;
  for (const auto& manual : ipv6.manual) out.push_back(manual.first);
  return out;
}

// Order of checks: parse, unicast, prefix range, then the same address already present. For a
// present address only its prefix is replaced, so the limit and the holder check are skipped;
// re-adding 2001:db8::1 with 48 after 64 leaves one entry with 48. Only a new address must fit
// under kMaximumManualAddresses and have no holder on the switch.
RecursiveAttribute addManual(ModelState& state, Ipv6Model& ipv6, const ArgumentReader& arguments) {
  const Ipv6 address = addressArgument(arguments, 1);
  const int prefix = arguments.int32(2);
  // Rethrows with the caller's raw text rather than the canonical form.
  if (!ip_addresses::isIpv6Unicast(address)) throw remote::BadIPv6Address(arguments.text(1));
  // Both ends are allowed: 0 and 128 pass, -1 and 129 fail with InvalidConfig.
  if (prefix < 0 || prefix > Ipv6Commands::kMaximumPrefixLength) {
    throw remote::InvalidConfig("Prefix length " + std::to_string(prefix) + " is outside [0, 128]");
  }
  const auto same = std::find_if(ipv6.manual.begin(), ipv6.manual.end(),
                                 [&](const auto& manual) { return manual.first == address; });
  if (same != ipv6.manual.end()) {
    same->second = prefix;
    return none();
  }
  if (ipv6.manual.size() >= Ipv6Model::kMaximumManualAddresses) {
    throw remote::NotAllowed("The IPv6 configuration holds its limit of " +
                             std::to_string(Ipv6Model::kMaximumManualAddresses) + " manual addresses");
  }
  // Checked after the limit, so a full list reports NotAllowed even for an address that is in use
  // elsewhere.
  if (state.layers().ipv6Holder(address, state.now(), &ipv6)) {
    throw remote::DuplicateAddressDetected(ip_addresses::ipv6Text(address));
  }
  // Appended at the end, so listing and source selection see addresses in the order they were
  // added.
  ipv6.manual.emplace_back(address, prefix);
  return none();
}

// addManual keeps addresses unique, so at most one entry matches; its prefix length is not
// compared. The error text is the canonical form of the address.
RecursiveAttribute removeManual(ModelState&, Ipv6Model& ipv6, const ArgumentReader& arguments) {
  const Ipv6 address = addressArgument(arguments, 1);
  const auto same = std::find_if(ipv6.manual.begin(), ipv6.manual.end(),
                                 [&](const auto& manual) { return manual.first == address; });
  if (same == ipv6.manual.end()) {
    throw remote::InvalidConfig(ip_addresses::ipv6Text(address) + " is not a manual address of the configuration");
  }
  ipv6.manual.erase(same);
  return none();
}

// Starts a run unless one is still running at now; in that case the caller joins it and gets the
// same end time and outcome. The outcome is fixed at start. Without a router the run ends after
// solicitationTimeout with NoRouter. Otherwise the EUI-64 address under kPrefix is checked for a
// holder at that moment, and the run lasts roundTrip plus duplicateAddressDetection; with values 2
// and 10 from now 100, it ends at 112.
CommandSet::Answer autoconfigure(ModelState& state, const ArgumentReader& arguments) {
  arguments.expectCount(1);
  const rpc::RemoteId id = arguments.id(0);
  Ipv6Model& ipv6 = state.ipv6(id);
  Autoconfiguration& run = ipv6.autoconfiguration;
  const int64_t now = state.now();
  if (!run.running(now)) {
    const NetworkServices& services = state.layers().services();
    // The candidate comes from the port's MAC at start time and is stored in the run.
    const Ipv6 address =
        ip_addresses::withInterfaceId(LayerState::kPrefix, ip_addresses::interfaceIdOf(state.layers().macOf(ipv6.port)));
    if (!services.router) {
      run.start(now, now + services.solicitationTimeout, Autoconfiguration::Result::NoRouter, address);
    } else {
      const bool taken = state.layers().ipv6Holder(address, now, &ipv6).has_value();
      run.start(now, now + services.roundTrip + services.duplicateAddressDetection,
                taken ? Autoconfiguration::Result::Duplicate : Autoconfiguration::Result::Configured, address);
    }
  }
  // Copied by value into the deferred body, which runs at run.end().
  const Autoconfiguration::Result result = run.result();
  const std::string address = ip_addresses::ipv6Text(run.address());
  return LaterAnswer{run.end(), [id, result, address](ModelState& later) -> RecursiveAttribute {
                       // Called only for its lookup at reply time; the returned reference is
                       // unused.
                       later.ipv6(id);
                       switch (result) {
                         case Autoconfiguration::Result::NoRouter:
                           throw remote::RouterSolicitationFailed("No router answered the router solicitations");
                         case Autoconfiguration::Result::Duplicate:
                           throw remote::DuplicateAddressDetected(address);
                         default:
                           return none();
                       }
                     }};
}

// One factory serves both resolution commands: false gives NeighborDiscovery, true gives Resolve.
// Non-unicast targets fail with InvalidDestination before resolveAddress. The holder is looked up
// at request time and handed over with the cache.
CommandSet::LaterFunction neighbour(bool use_cache) {
  return [use_cache](ModelState& state, const ArgumentReader& arguments) -> CommandSet::Answer {
    arguments.expectCount(2);
    const rpc::RemoteId id = arguments.id(0);
    Ipv6Model& ipv6 = state.ipv6(id);
    const Ipv6 target = addressArgument(arguments, 1);
    const std::string text = ip_addresses::ipv6Text(target);
    if (!ip_addresses::isIpv6Unicast(target)) throw remote::InvalidDestination(text + " is not a unicast address");
    return resolveAddress(state, id, kIpv6, ipv6.cache, target, text, use_cache,
                          state.layers().ipv6Holder(target, state.now()));
  };
}

// Manual, then stateless, then DHCP addresses are candidates, skipping link-local ones, and the
// longest common prefix wins. Only a strictly longer prefix replaces the best, so the earliest
// candidate keeps a tie. Example: for 2001:db8:1::5, 2001:db8::1 shares 47 bits and 2001:db8:1::9
// shares 124, so the second is chosen. With no candidate, the link-local address is the answer.
RecursiveAttribute selectSource(ModelState& state, Ipv6Model& ipv6, const ArgumentReader& arguments) {
  const Ipv6 destination = addressArgument(arguments, 1);
  const LayerState& layers = state.layers();
  const Ipv6 link_local = layers.linkLocal(ipv6);
  // Multicast has 0xff as its first byte, and the low four bits of the second byte are its scope
  // (RFC 4291). Scopes up to 2, link scope, are answered with the link-local address.
  const bool link_scope_multicast = destination[0] == 0xff && (destination[1] & 0x0f) <= 2;
  if (ip_addresses::isLinkLocal(destination) || link_scope_multicast) {
    return textValue(ip_addresses::ipv6Text(link_local));
  }
  std::vector<Ipv6> candidates = manualAddresses(ipv6);
  for (const Ipv6& address : layers.statelessAddresses(ipv6, state.now())) candidates.push_back(address);
  for (const Ipv6& address : layers.dhcpAddresses(ipv6, state.now())) candidates.push_back(address);
  // best points at link_local or into candidates, both alive until the return. Starting
  // best_length at -1 lets a candidate that shares zero bits still beat link-local.
  const Ipv6* best = &link_local;
  int best_length = -1;
  for (const Ipv6& candidate : candidates) {
    if (ip_addresses::isLinkLocal(candidate)) continue;
    const int length = ip_addresses::commonPrefixLength(candidate, destination);
    if (length > best_length) {
      best = &candidate;
      best_length = length;
    }
  }
  return textValue(ip_addresses::ipv6Text(*best));
}

void installAddresses(CommandSet& commands) {
  commands.add("IPv6.AddManualIP", onIpv6(3, addManual));
  commands.add("IPv6.RemoveManualIP", onIpv6(2, removeManual));
  commands.add("IPv6.ClearManualIPs", onIpv6(1, [](ModelState&, Ipv6Model& ipv6, const ArgumentReader&) {
                 ipv6.manual.clear();
                 return none();
               }));
  commands.add("IPv6.GetManualIPs", onIpv6(1, [](ModelState&, Ipv6Model& ipv6, const ArgumentReader&) {
                 return addressList(manualAddresses(ipv6));
               }));
  commands.add("IPv6.GetStatelessIPs", onIpv6(1, [](ModelState& state, Ipv6Model& ipv6, const ArgumentReader&) {
                 return addressList(state.layers().statelessAddresses(ipv6, state.now()));
               }));
  commands.add("IPv6.GetDHCPIPs", onIpv6(1, [](ModelState& state, Ipv6Model& ipv6, const ArgumentReader&) {
                 return addressList(state.layers().dhcpAddresses(ipv6, state.now()));
               }));
  commands.add("IPv6.GetLinkLocalIP", onIpv6(1, [](ModelState& state, Ipv6Model& ipv6, const ArgumentReader&) {
                 return textValue(ip_addresses::ipv6Text(state.layers().linkLocal(ipv6)));
               }));
  commands.add("IPv6.GetRouters", onIpv6(1, [](ModelState& state, Ipv6Model& ipv6, const ArgumentReader&) {
                 std::vector<Ipv6> routers;
                 // The router appears only while the run counts as configured at now; otherwise
                 // the list is empty.
                 if (ipv6.autoconfiguration.configured(state.now())) routers.push_back(LayerState::kRouterLinkLocal);
                 return addressList(routers);
               }));
  commands.add("IPv6.SetGateway", onIpv6(2, [](ModelState&, Ipv6Model& ipv6, const ArgumentReader& arguments) {
                 const Ipv6 gateway = addressArgument(arguments, 1);
                 // A value-initialized address clears the gateway, and GetGateway then answers
                 // empty text. Any other non-unicast address is refused with the caller's text.
                 if (gateway == Ipv6{}) {
                   ipv6.gateway.reset();
                 } else if (!ip_addresses::isIpv6Unicast(gateway)) {
                   throw remote::BadIPv6Address(arguments.text(1));
                 } else {
                   ipv6.gateway = gateway;
                 }
                 return none();
               }));
  commands.add("IPv6.GetGateway", onIpv6(1, [](ModelState&, Ipv6Model& ipv6, const ArgumentReader&) {
                 return textValue(ipv6.gateway ? ip_addresses::ipv6Text(*ipv6.gateway) : "");
               }));
}

}  // namespace

// Creates the configuration as a child object of the port and registers it with LayerState under
// the same id. A port that already has an IPv6 child fails with ProtocolInUse before anything is
// created. The reply is the packed new id.
void Ipv6Commands::install(CommandSet& commands) {
  commands.add("IPv6.AddIPv6Protocol", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const rpc::RemoteId port = state.port(arguments.id(0)).id();
    if (command_helpers::hasChild(state, port, kIpv6)) {
      throw remote::ProtocolInUse(kIpv6);
    }
    const rpc::RemoteId id = state.addObject(kIpv6, port);
    state.layers().addIpv6(id, port);
    return id.pack();
  });
  installAddresses(commands);
  // These three reply at a later model time, hence addLater.
  commands.addLater("IPv6.StatelessAutoconfiguration", autoconfigure);
  commands.addLater("IPv6.NeighborDiscovery", neighbour(false));
  commands.addLater("IPv6.Resolve", neighbour(true));
  commands.add("IPv6.SelectSourceAddress", onIpv6(2, selectSource));
}

}  // namespace sim
