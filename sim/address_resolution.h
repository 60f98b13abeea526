#ifndef TRELLIMOND_SIM_ADDRESS_RESOLUTION_H_
#define TRELLIMOND_SIM_ADDRESS_RESOLUTION_H_

// An address resolution (ARP or neighbour discovery) of a port's IP
// configuration on the virtual switch, as a real server answers it: from
// the configuration's cache at once when asked to use it and the entry
// lives; else, when some host holds the address, its MAC address one round
// trip later (and the cache holds it from then on); else
// AddressResolutionFailed once the resolution timeout has passed. Who holds
// the address is decided when the resolution starts. A configuration that
// is gone by the time of the answer gets InvalidConfig.
//
// Thread-safety: stateless; the model's mutex guards what it touches.

#include <optional>
#include <string>

#include "rpc/remote_errors.h"
#include "rpc/remote_id.h"
#include "sim/command_helpers.h"
#include "sim/command_set.h"
#include "sim/neighbour_cache.h"
#include "sim/virtual_switch.h"

namespace sim {

template <class Address>
CommandSet::Answer resolveAddress(ModelState& state, const Quorvane::RPC::RemoteId& configuration,
                                  const std::string& kind, NeighbourCache<Address>& cache, const Address& target,
                                  const std::string& target_text, bool use_cache,
                                  const std::optional<VirtualSwitch::MacAddress>& holder) {
  const NetworkServices& services = state.layers().services();
  const int64_t now = state.now();
  if (use_cache) {
    if (const auto cached = cache.lookup(target, now)) return command_helpers::textValue(VirtualSwitch::macText(*cached));
  }
  if (holder) {
    const int64_t due = now + services.roundTrip;
    cache.learn(target, *holder, due, due + services.cacheLifetime);
    const std::string mac = VirtualSwitch::macText(*holder);
    return LaterAnswer{due, [configuration, kind, mac](ModelState& later) {
                         later.object(configuration, kind);
                         return command_helpers::textValue(mac);
                       }};
  }
  const std::string message = "No host answered for " + target_text;
  return LaterAnswer{now + services.resolutionTimeout,
                     [configuration, kind, message](ModelState& later) -> Quorvane::RPC::RecursiveAttribute {
                       later.object(configuration, kind);
                       throw Quorvane::Communication::AddressResolutionFailed(message);
                     }};
}

}  // namespace sim

#endif  // TRELLIMOND_SIM_ADDRESS_RESOLUTION_H_
