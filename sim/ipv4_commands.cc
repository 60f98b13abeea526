/*
 * Registers the IPv4 commands of a port's IPv4 object: adding it, setting and reading its address,
 * netmask and gateway, resolving a destination over ARP, and sending gratuitous ARP. Setters write
 * the Ipv4Model and validate only their own argument. Getters, resolve and announce read the
 * settings in force from state.layers() at state.now(). Each command checks its argument count
 * before reading argument 0 as the object's id, which state.ipv4() looks up.
 */
#include "sim/ipv4_commands.h"

#include <string>

#include "rpc/remote_errors.h"
#include "sim/address_resolution.h"
#include "sim/command_helpers.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using command_helpers::none;
using command_helpers::textValue;
using ip_addresses::Ipv4;
using rpc::RecursiveAttribute;

namespace {

constexpr char kIpv4[] = "IPv4";

// Argument `index` as an IPv4 address; `host`: 0.0.0.0 or a host address.
Ipv4 addressArgument(const ArgumentReader& arguments, size_t index, bool host) {
  const std::string text = arguments.text(index, Ipv4Commands::kMaximumAddressLength);
  const std::optional<Ipv4> address = ip_addresses::parseIpv4(text);
  if (!address || (host && *address != 0 && !ip_addresses::isIpv4Host(*address))) {
    throw remote::BadIPv4Address(text);
  }
  return *address;
}

// A command of `arity` arguments on the configuration named by argument 0.
template <class Body>
CommandSet::Function onIpv4(size_t arity, Body body) {
  return [arity, body](ModelState& state, const ArgumentReader& arguments) -> RecursiveAttribute {
    arguments.expectCount(arity);
    return body(state, state.ipv4(arguments.id(0)), arguments);
  };
}

// A getter of one of the settings in force.
template <class Pick>
CommandSet::Function getter(Pick pick) {
  return onIpv4(1, [pick](ModelState& state, Ipv4Model& ipv4, const ArgumentReader&) {
    return textValue(ip_addresses::ipv4Text(pick(state.layers().ipv4Settings(ipv4, state.now()))));
  });
}

// Refuses a destination that no ARP can reach from `ipv4`.
void checkDestination(const LayerState::Ipv4Settings& own, Ipv4 target, const std::string& text) {
  if (!ip_addresses::isIpv4Host(target)) throw remote::InvalidDestination(text + " is not a host address");
  // Without an address or a netmask in force there is no network to check against, so any host
  // address passes.
  if (own.address == 0 || own.netmask == 0) return;
  const bool broadcast = own.netmask != 0xffffffffu && (target | own.netmask) == 0xffffffffu;
  if (((target ^ own.address) & own.netmask) != 0 || broadcast) {
    // value_or(0) keeps the message well formed if the mask in force is not contiguous.
    const std::optional<int> length = ip_addresses::prefixOfNetmask(own.netmask);
    throw remote::InvalidDestination(text + " is not a host of the network " +
                                     ip_addresses::ipv4Text(own.address & own.netmask) + "/" +
                                     std::to_string(length.value_or(0)));
  }
}

CommandSet::Answer resolve(ModelState& state, const ArgumentReader& arguments) {
  arguments.expectCount(3);
  const rpc::RemoteId id = arguments.id(0);
  Ipv4Model& ipv4 = state.ipv4(id);
  // The raw text is kept for error messages; the address is parsed with host false, so a non-host
  // target is refused by checkDestination as InvalidDestination.
  const std::string text = arguments.text(1, Ipv4Commands::kMaximumAddressLength);
  const Ipv4 target = addressArgument(arguments, 1, false);
  // Argument 2 tells resolveAddress whether it may use ipv4.cache.
  const bool use_cache = arguments.flag(2);
  checkDestination(state.layers().ipv4Settings(ipv4, state.now()), target, text);
  return resolveAddress(state, id, kIpv4, ipv4.cache, target, ip_addresses::ipv4Text(target), use_cache,
                        state.layers().ipv4Holder(target, state.now()));
}

CommandSet::Function announce() {
  return onIpv4(1, [](ModelState& state, Ipv4Model& ipv4, const ArgumentReader&) {
    const Ipv4 address = state.layers().ipv4Settings(ipv4, state.now()).address;
    // Refused when the address in force is 0.0.0.0.
    if (address == 0) throw remote::IncompleteConfig("The IPv4 configuration has no address to announce");
    state.layers().announce(ipv4, address, state.now());
    return none();
  });
}

void installSettings(CommandSet& commands) {
  commands.add("IPv4.SetIP", onIpv4(2, [](ModelState&, Ipv4Model& ipv4, const ArgumentReader& arguments) {
                 ipv4.address = addressArgument(arguments, 1, true);
                 return none();
               }));
  commands.add("IPv4.SetNetmask", onIpv4(2, [](ModelState&, Ipv4Model& ipv4, const ArgumentReader& arguments) {
                 const Ipv4 netmask = addressArgument(arguments, 1, false);
                 if (!ip_addresses::prefixOfNetmask(netmask)) {
                   throw remote::InvalidConfig("Not a netmask: " + ip_addresses::ipv4Text(netmask));
                 }
                 ipv4.netmask = netmask;
                 return none();
               }));
  commands.add("IPv4.SetGateway", onIpv4(2, [](ModelState&, Ipv4Model& ipv4, const ArgumentReader& arguments) {
                 ipv4.gateway = addressArgument(arguments, 1, true);
                 return none();
               }));
  commands.add("IPv4.GetIP", getter([](const LayerState::Ipv4Settings& in_force) { return in_force.address; }));
  commands.add("IPv4.GetNetmask",
               getter([](const LayerState::Ipv4Settings& in_force) { return in_force.netmask; }));
  commands.add("IPv4.GetGateway",
               getter([](const LayerState::Ipv4Settings& in_force) { return in_force.gateway; }));
}

}  // namespace

void Ipv4Commands::install(CommandSet& commands) {
  commands.add("IPv4.AddIPv4Protocol", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const rpc::RemoteId port = state.port(arguments.id(0)).id();
    // Each port carries at most one IPv4 object, so a second AddIPv4Protocol fails with
    // ProtocolInUse.
    if (command_helpers::hasChild(state, port, kIpv4)) {
      throw remote::ProtocolInUse(kIpv4);
    }
    const rpc::RemoteId id = state.addObject(kIpv4, port);
    // The id that addObject made is the one the layer state registers for the port.
    state.layers().addIpv4(id, port);
    return id.pack();
  });
  installSettings(commands);
  // ResolveIP is the only command here added through addLater.
  commands.addLater("IPv4.ResolveIP", resolve);
  // Request and reply share one body: both announce the address in force.
  commands.add("IPv4.SendGratuitousARPRequest", announce());
  commands.add("IPv4.SendGratuitousARPReply", announce());
}

}  // namespace sim
