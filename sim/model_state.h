#ifndef TRELLIMOND_SIM_MODEL_STATE_H_
#define TRELLIMOND_SIM_MODEL_STATE_H_

// Everything a modelled server knows: its interfaces (fixed by the layout),
// the ports, packet dumps and other objects that clients created, the
// transmit side (streams, frames, field modifiers: TransmitState), the
// layer 2.5 and 3 side (IP configurations, DHCP and PPPoE clients, and the
// services host on the switch: LayerState), ICMP echo and multicast
// (MulticastState), the virtual switch between the test interfaces, and its
// clock. Look-ups throw
// the server's InvalidConfig error for ids that name nothing of the wanted
// kind, so command handlers can use them directly.
//
// Time moves everything together: streams and frames count what they sent,
// then ports what reached them, packet dumps what reached their interface
// and the ports' receivers (RxState) what they judge of it, all in closed
// form from the transmissions on the switch.
//
// Thread-safety: none; ServerModel guards it with one mutex.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/layer_state.h"
#include "sim/model_clock.h"
#include "sim/model_object.h"
#include "sim/multicast_state.h"
#include "sim/packet_dump_model.h"
#include "sim/port_model.h"
#include "sim/rx_state.h"
#include "sim/server_layout.h"
#include "sim/transmit_state.h"
#include "sim/virtual_switch.h"

namespace sim {

class ModelState {
 public:
  using RemoteId = Quorvane::RPC::RemoteId;

  struct PhysicalInterface {
    RemoteId otherId;
    RemoteId id;
    std::vector<RemoteId> interfaceIds;
    std::string macAddress;
  };

  // Throws std::invalid_argument for a layout that fails validate().
  explicit ModelState(ServerLayout layout);
  // The transmit side refers to the switch: not copied.
  ModelState(const ModelState&) = delete;
  ModelState& operator=(const ModelState&) = delete;

  const ServerLayout& layout() const { return layout_; }
  ClockMode clockMode() const { return clock_.mode(); }

  // The time to which every port and dump has been brought.
  int64_t now() const { return now_; }
  // Brings everything to the clock's time (a manual clock stands still, so
  // this matters for a steady clock).
  void sync();
  // Moves a manual clock forward and everything with it (ModelClock::advance).
  void advance(int64_t step);
  // Back to the state of a new model of the same layout: no ports, dumps or
  // objects, the clock at the start time, ids handed out from the first
  // again (so the interfaces keep theirs).
  void reset();

  const std::vector<PhysicalInterface>& physicalInterfaces() const { return physical_; }
  // Test interface ids in layout order.
  std::vector<RemoteId> interfaceIds() const;
  // The layout of the physical interface of test interface `id`.
  const PhysicalInterfaceLayout& interfaceLayout(const RemoteId& id) const;

  // A new port on `interface`, its address derived from the interface
  // (VirtualSwitch::defaultMac).
  PortModel& addPort(const RemoteId& interface, std::string user);
  PortModel& port(const RemoteId& id);
  // Removes the port and every object under it.
  void removePort(const RemoteId& id);
  const std::map<RemoteId, PortModel>& ports() const { return ports_; }
  // Gives the port another MAC address, also on the switch (PortModel::setMac
  // has the rules and errors).
  void setPortMac(const RemoteId& id, const std::string& text);
  void setPortMac(const RemoteId& id, const VirtualSwitch::MacAddress& mac);

  // --- The transmit side ----------------------------------------------------
  // New objects under a port, stream or frame of the given id (checked).
  StreamModel& addStream(const RemoteId& port);
  TxFrameModel& addFrame(const RemoteId& stream);
  // The field modifier's id (UnsupportedConfig when the frame has one).
  RemoteId addFieldModifier(const RemoteId& frame, FieldModifierModel::Kind kind);
  // The object `id`, which must be of the kind.
  StreamModel& stream(const RemoteId& id);
  TxFrameModel& frame(const RemoteId& id);
  FieldModifierModel& fieldModifier(const RemoteId& id);
  // Starts or stops a stream now (its object's status follows).
  void startStream(const RemoteId& id);
  void stopStream(const RemoteId& id);
  TransmitState& transmit() { return transmit_; }
  const TransmitState& transmit() const { return transmit_; }
  const VirtualSwitch& network() const { return network_; }
  // Scripts an impairment between test interfaces `sender` and `receiver`
  // (layout order; LinkImpairments) and changes the link's delay and jitter
  // (ns), for what arrives from now on. Throw std::invalid_argument for
  // values out of range and interfaces that are not two of the layout's.
  void setImpairment(const std::string& kind, size_t sender, size_t receiver, int64_t every);
  void setLinkTiming(int64_t delay, int64_t jitter);
  // The receivers of the ports (RxState); their objects are made with
  // addObject() under the kinds that RxState names.
  RxState& rx() { return rx_; }

  // --- The layer 2.5 and 3 side --------------------------------------------
  LayerState& layers() { return layers_; }
  const LayerState& layers() const { return layers_; }
  // The record of the object `id`, which must be of the kind: "IPv4",
  // "IPv6", "DHCPv4", "DHCPv6", "PPPoE.Client", "PPP".
  Ipv4Model& ipv4(const RemoteId& id);
  Ipv6Model& ipv6(const RemoteId& id);
  Dhcpv4Client& dhcpv4(const RemoteId& id);
  Dhcpv6Client& dhcpv6(const RemoteId& id);
  PppoeClientModel& pppoeClient(const RemoteId& id);
  PppModel& ppp(const RemoteId& id);

  // --- ICMP echo and multicast ---------------------------------------------
  MulticastState& multicast() { return multicast_; }
  const MulticastState& multicast() const { return multicast_; }
  // The querier of a new model of this layout.
  Querier querier() const;
  // Sets the status of schedule `id` (which must be one), starting or
  // stopping what it does at its time (MulticastState).
  void setScheduleStatus(const RemoteId& id, ModelObject::Status status);

  PacketDumpModel& addPacketDump(const RemoteId& interface);
  PacketDumpModel& packetDump(const RemoteId& id);
  void removePacketDump(const RemoteId& id);
  const std::map<RemoteId, PacketDumpModel>& packetDumps() const { return dumps_; }

  // A new object of `kind` under `parent` (which the caller has checked).
  RemoteId addObject(const std::string& kind, const RemoteId& parent);
  // The object `id`, which must be of `kind`.
  ModelObject& object(const RemoteId& id, const std::string& kind);
  // Any object; InvalidConfig when `id` names none.
  ModelObject& object(const RemoteId& id);
  // Removes the object of `kind` and every object under it.
  void removeObject(const RemoteId& id, const std::string& kind);
  const std::map<RemoteId, ModelObject>& objects() const { return objects_; }

 private:
  struct InterfaceEntry {
    size_t physical;  // index into the layout and physical_
    size_t index;     // position among all test interfaces
  };

  RemoteId newId(const std::string& prefix);
  // Ports, dumps and objects together may not pass the layout's limit.
  void checkObjectLimit() const;
  void removeChildren(const RemoteId& parent);
  // Erases the object and what the transmit side keeps of it.
  void eraseObject(const RemoteId& id);
  void advanceAll();
  void buildInterfaces();

  ServerLayout layout_;
  ModelClock clock_;
  int64_t now_;
  int64_t next_id_ = 1;
  VirtualSwitch network_;
  TransmitState transmit_;  // uses network_
  RxState rx_;
  std::vector<PhysicalInterface> physical_;
  std::map<RemoteId, InterfaceEntry> interfaces_;
  std::map<RemoteId, PortModel> ports_;
  LayerState layers_;  // uses ports_
  MulticastState multicast_;
  std::map<RemoteId, PacketDumpModel> dumps_;
  std::map<RemoteId, ModelObject> objects_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_MODEL_STATE_H_
