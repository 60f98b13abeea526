#ifndef TRELLIMOND_SIM_VIRTUAL_SWITCH_H_
#define TRELLIMOND_SIM_VIRTUAL_SWITCH_H_

// The switch on which every test interface of a virtual server sits. Ports
// are attached to it with their interface and their MAC address (by default
// one derived from the interface: defaultMac); streams put their
// transmissions on it. A frame sent from interface S reaches, `link delay`
// ns after it was sent:
//
//   - for a group destination (broadcast or multicast): every interface but
//     S, and every port on them;
//   - for an individual destination: the interfaces other than S that hold
//     a port with that address, and those ports; an address that no port
//     holds reaches nothing.
//
// The table of addresses is the one of the moment the frame arrives, as a
// port's own address filter would judge it. Each frame's delay may carry
// jitter, and a test may script loss, reordering and duplication between
// two interfaces (ArrivalPattern, LinkImpairments). Everything is read in closed
// form from the transmissions (Transmission): a receiver asks what arrived
// in a span of time, per transmission and frame of the stream, and so
// spends its work per distinct frame, not per frame (forEachDelivery,
// arrivalsAt).
//
// Thread-safety: none; the model's mutex guards it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/arrival_pattern.h"
#include "sim/link_impairments.h"
#include "sim/rx_totals.h"
#include "sim/transmission.h"

namespace sim {

class VirtualSwitch {
 public:
  using MacAddress = std::array<uint8_t, 6>;

  static constexpr int64_t kDefaultLinkDelay = 1000;  // ns

  explicit VirtualSwitch(int64_t link_delay = kDefaultLinkDelay, int64_t link_jitter = 0, uint64_t seed = 1)
      : link_delay_(link_delay), link_jitter_(link_jitter), seed_(seed) {}

  int64_t linkDelay() const { return link_delay_; }
  // The most that a frame's delay exceeds linkDelay() by.
  int64_t linkJitter() const { return link_jitter_; }
  // New delays for the frames that arrive from then on (frames under way
  // may so arrive twice or not at all; the caller brings the receivers to
  // the present first).
  void setLinkTiming(int64_t delay, int64_t jitter) {
    link_delay_ = delay;
    link_jitter_ = jitter;
  }

  // The scripted impairments between test interfaces (LinkImpairments).
  const LinkImpairments& impairments() const { return impairments_; }
  LinkImpairments& impairments() { return impairments_; }

  // The default address of a port on test interface `interface` (layout
  // order, from 0): the locally administered 02:00:00:01:HH:LL, HHLL being
  // interface + 1.
  static MacAddress defaultMac(size_t interface);
  // "xx:xx:xx:xx:xx:xx", lower case.
  static std::string macText(const MacAddress& mac);

  // Ports and their addresses. attach() of an attached port moves it.
  void attach(const Quorvane::RPC::RemoteId& port, size_t interface, const MacAddress& mac);
  void setMac(const Quorvane::RPC::RemoteId& port, const MacAddress& mac);
  void detach(const Quorvane::RPC::RemoteId& port);

  // Puts a transmission on the switch at `now`; it stays until every frame
  // of it has arrived (prune, which runs here too, so that runs changed many
  // times at one instant leave no empty transmissions behind).
  void send(std::shared_ptr<const Transmission> transmission, int64_t now);
  // Drops the transmissions whose frames have all arrived before `now`.
  void prune(int64_t now);
  // Forgets every port and transmission.
  void clear();
  size_t transmissionCount() const { return transmissions_.size(); }

  // What arrived at a port with address `mac` on `interface` in [from, to):
  // frames to its address, and frames to group addresses.
  struct PortArrivals {
    RxTotals unicast;
    RxTotals group;
  };
  PortArrivals arrivalsAt(size_t interface, const MacAddress& mac, int64_t from, int64_t to) const;

  // How the frames of `transmission` arrive at `interface`: delay, jitter
  // and impairments (ArrivalPattern).
  ArrivalPattern patternOf(const Transmission& transmission, size_t interface) const;

  // Calls visit(transmission, reaching) for every transmission with frames
  // that reach `interface`; reaching[f] tells whether frame f of the stream
  // does.
  template <class Visit>
  void forEachDelivery(size_t interface, Visit visit) const {
    std::vector<bool> reaching;
    for (const auto& transmission : transmissions_) {
      if (reachingFrames(*transmission, interface, reaching)) visit(*transmission, reaching);
    }
  }

  // Calls visit(transmission, f, transmissions, pattern) for every frame f
  // of a stream of which transmissions (a range of the frame's own
  // numbering, Transmission::transmissionsOf) arrived at `interface` in
  // [from, to) as `pattern` has them arrive (ArrivalPattern::arrivedIn);
  // transmission k of f is stream index transmission.indexOf(f, k), and
  // pattern.copies() and pattern.arrival() of it say how and when it arrived.
  template <class Visit>
  void forEachArrival(size_t interface, int64_t from, int64_t to, Visit visit) const {
    forEachDelivery(interface, [&](const Transmission& transmission, const std::vector<bool>& reaching) {
      const ArrivalPattern pattern = patternOf(transmission, interface);
      const Transmission::Range arrived = pattern.arrivedIn(from, to);
      if (arrived.empty()) return;
      for (size_t f = 0; f < reaching.size(); ++f) {
        const Transmission::Range k = transmission.transmissionsOf(f, arrived);
        if (reaching[f] && !k.empty()) visit(transmission, f, k, pattern);
      }
    });
  }

 private:
  struct Port {
    size_t interface;
    MacAddress mac;
  };

  // Fills `reaching` for the frames of `transmission` that reach
  // `interface`; false when none does.
  bool reachingFrames(const Transmission& transmission, size_t interface, std::vector<bool>& reaching) const;

  int64_t link_delay_;
  int64_t link_jitter_;
  uint64_t seed_;
  LinkImpairments impairments_;
  std::map<Quorvane::RPC::RemoteId, Port> ports_;
  std::vector<std::shared_ptr<const Transmission>> transmissions_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_VIRTUAL_SWITCH_H_
