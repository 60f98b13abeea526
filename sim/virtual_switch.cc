/*
 * Keeps the switch's port table and its list of transmissions, and answers what reached a port.
 * attach, setMac and detach maintain a map from remote id to interface and address. send stores
 * shared transmissions after dropping those whose frames have all arrived. Delivery is judged per
 * frame: a group frame reaches every interface but its source, and an individual frame reaches an
 * interface only where a port holds its destination. arrivalsAt sums what arrived in a span, in
 * closed form for plain patterns and frame by frame otherwise.
 */
#include "sim/virtual_switch.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "sim/impaired_arrivals.h"

namespace sim {

namespace rpc = Quorvane::RPC;

namespace {

// Locally administered addresses of ports: 02:00:00:01:<interface number>.
constexpr uint8_t kPortMacKind = 0x01;

}  // namespace

// Interface 0 gives number 1, so 02:00:00:01:00:01; interface 299 gives 300 = 0x012c, so
// 02:00:00:01:01:2c. Only the low 16 bits of the number enter the address.
VirtualSwitch::MacAddress VirtualSwitch::defaultMac(size_t interface) {
  const size_t number = interface + 1;
  return {0x02, 0x00, 0x00, kPortMacKind, static_cast<uint8_t>((number >> 8) & 0xff),
          static_cast<uint8_t>(number & 0xff)};
}

std::string VirtualSwitch::macText(const MacAddress& mac) {
  // 17 characters (six two-digit groups and five colons) plus the terminator.
  char text[18];
  std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
  return text;
}

void VirtualSwitch::attach(const rpc::RemoteId& port, size_t interface, const MacAddress& mac) {
  // insert_or_assign replaces an existing entry, so a port is never listed twice.
  ports_.insert_or_assign(port, Port{interface, mac});
}

void VirtualSwitch::setMac(const rpc::RemoteId& port, const MacAddress& mac) {
  const auto found = ports_.find(port);
  // An unknown port is ignored.
  if (found != ports_.end()) found->second.mac = mac;
}

void VirtualSwitch::detach(const rpc::RemoteId& port) { ports_.erase(port); }

void VirtualSwitch::send(std::shared_ptr<const Transmission> transmission, int64_t now) {
  // Pruning runs before the push, so the new transmission always survives this call, even one
  // already finished.
  prune(now);
  transmissions_.push_back(std::move(transmission));
}

void VirtualSwitch::prune(int64_t now) {
  // Judged with the current link delay, so after setLinkTiming the new delay decides when a
  // transmission is dropped.
  const auto arrived = [&](const auto& transmission) { return transmission->finished(now, link_delay_); };
  transmissions_.erase(std::remove_if(transmissions_.begin(), transmissions_.end(), arrived), transmissions_.end());
}

void VirtualSwitch::clear() {
  impairments_.clear();
  ports_.clear();
  transmissions_.clear();
}

bool VirtualSwitch::reachingFrames(const Transmission& transmission, size_t interface,
                                   std::vector<bool>& reaching) const {
  // A transmission never reaches its own source; `reaching` is then left as it was.
  if (transmission.source() == interface) return false;
  reaching.assign(transmission.frameCount(), false);
  bool any = false;
  for (size_t f = 0; f < transmission.frameCount(); ++f) {
    const FrameContent& frame = transmission.frame(f);
    // Group frames need no lookup; otherwise the port table is scanned until a port on this
    // interface holds the destination.
    bool reaches = frame.toGroup();
    for (auto port = ports_.begin(); !reaches && port != ports_.end(); ++port) {
      reaches = port->second.interface == interface && port->second.mac == frame.destination();
    }
    reaching[f] = reaches;
    any = any || reaches;
  }
  return any;
}

ArrivalPattern VirtualSwitch::patternOf(const Transmission& transmission, size_t interface) const {
  // Impairments are chosen per pair of source and receiving interface.
  return ArrivalPattern(transmission, ArrivalPattern::Link{link_delay_, link_jitter_, seed_,
                                                           impairments_.of(transmission.source(), interface)});
}

VirtualSwitch::PortArrivals VirtualSwitch::arrivalsAt(size_t interface, const MacAddress& mac, int64_t from,
                                                      int64_t to) const {
  PortArrivals out;
  std::vector<bool> unicast;
  std::vector<bool> group;
  for (const auto& transmission : transmissions_) {
    if (transmission->source() == interface) continue;
    const ArrivalPattern pattern = patternOf(*transmission, interface);
    // The stream indices that arrived in [from, to); an empty range skips the per-frame scan.
    const Transmission::Range range = pattern.arrivedIn(from, to);
    if (range.empty()) continue;
    unicast.assign(transmission->frameCount(), false);
    group.assign(transmission->frameCount(), false);
    bool any = false;
    for (size_t f = 0; f < transmission->frameCount(); ++f) {
      const FrameContent& frame = transmission->frame(f);
      group[f] = frame.toGroup();
      // A group frame counts only under group, never under unicast, so no frame is counted twice.
      unicast[f] = !group[f] && frame.destination() == mac;
      any = any || group[f] || unicast[f];
    }
    if (!any) continue;
    // A plain pattern sums the whole range at once, masked to the chosen frames; any other is
    // walked frame by frame through ImpairedArrivals.
    if (pattern.plain()) {
      out.unicast.merge(transmission->totals(range, link_delay_, &unicast));
      out.group.merge(transmission->totals(range, link_delay_, &group));
      continue;
    }
    for (size_t f = 0; f < transmission->frameCount(); ++f) {
      if (!group[f] && !unicast[f]) continue;
      // Maps the stream range to frame f's own transmission numbers.
      const Transmission::Range k = transmission->transmissionsOf(f, range);
      if (k.empty()) continue;
      (group[f] ? out.group : out.unicast).merge(ImpairedArrivals(*transmission, f, k, pattern).totals());
    }
  }
  return out;
}

}  // namespace sim
