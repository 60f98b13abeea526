/*
 * Owns the whole modelled server: the validated layout, the clock and the time now_ last read from
 * it, the switch with its link timing and impairments, the transmit and receive sides, the layer
 * records and the schedule side. Every object takes its id from one counter. Ports and packet
 * dumps have their own maps; other objects sit in objects_ with their kind and parent, and their
 * behaviour lives in the subsystem of that kind. advanceAll brings each subsystem to the clock's
 * time in a fixed order, and removal takes descendants first.
 */
#include "sim/model_state.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "rpc/remote_errors.h"
#include "sim/capability_report.h"

namespace sim {

namespace remote = Quorvane::Communication;

namespace {

// Locally administered addresses: 02:00:00:<kind>:<number> (ports: the
// switch's kind 0x01).
constexpr unsigned kPhysicalMacKind = 0x00;
// Source MAC given to every packet dump (settings.source).
constexpr FrameMaker::MacAddress kCapturePeerMac = {0x02, 0x00, 0x00, 0xff, 0x00, 0x01};

// Only the low 16 bits of `number` appear: kind 0 with number 1 gives 02:00:00:00:00:01, and
// number 258 gives 02:00:00:00:01:02.
std::string madeUpMac(unsigned kind, int64_t number) {
  char text[18];
  std::snprintf(text, sizeof text, "02:00:00:%02x:%02x:%02x", kind, static_cast<unsigned>((number >> 8) & 0xff),
                static_cast<unsigned>(number & 0xff));
  return text;
}

// The bytes of a "xx:xx:xx:xx:xx:xx" text; `fallback` for any other text.
FrameMaker::MacAddress macBytes(const std::string& text, FrameMaker::MacAddress fallback) {
  unsigned bytes[6];
  char rest = 0;
  // The trailing %c makes text with anything after the sixth group match 7 fields, so only exactly
  // six hex groups give 6.
  if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4],
                  &bytes[5], &rest) != 6) {
    return fallback;
  }
  FrameMaker::MacAddress out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
  return out;
}

// Validates inside the initialiser list, so layout_ is checked before clock_ and the later members
// read it.
ServerLayout validated(ServerLayout layout) {
  layout.validate();
  return layout;
}

// Object kinds as stored in ModelObject::kind, checked by object(id, kind) and used by addObject
// as id prefixes.
constexpr char kStream[] = "Stream";
constexpr char kFrame[] = "Frame";
constexpr char kFieldModifier[] = "FrameModifier";
constexpr char kIpv4[] = "IPv4";
constexpr char kIpv6[] = "IPv6";
constexpr char kDhcpv4[] = "DHCPv4";
constexpr char kDhcpv6[] = "DHCPv6";
constexpr char kPppoeClient[] = "PPPoE.Client";
constexpr char kPpp[] = "PPP";

}  // namespace

// Members initialise in order from layout_: the clock, then now_ from it; layers_ keeps the
// address of ports_, and multicast_ takes querier(), which reads layout_.
ModelState::ModelState(ServerLayout layout)
    : layout_(validated(std::move(layout))),
      clock_(layout_.clock, layout_.startTime),
      now_(clock_.now()),
      network_(layout_.linkDelay, layout_.linkJitter, layout_.seed),
      transmit_(network_, layout_.seed),
      layers_(ports_, layout_.network, layout_.seed),
      multicast_(querier()) {
  buildInterfaces();
}

// Each physical interface takes a device id, its own id and one id per test interface. An
// interface's index counts across all physical interfaces, taken as interfaces_.size() before the
// insert: counts 2 and 3 give indices 0, 1 and 2, 3, 4.
void ModelState::buildInterfaces() {
  for (size_t p = 0; p < layout_.physicalInterfaces.size(); ++p) {
    const PhysicalInterfaceLayout& physical = layout_.physicalInterfaces[p];
    PhysicalInterface entry;
    entry.otherId = newId("device");
    entry.id = newId("physical");
    for (int32_t i = 0; i < physical.testInterfaceCount; ++i) {
      entry.interfaceIds.push_back(newId("interface"));
      interfaces_.emplace(entry.interfaceIds.back(), InterfaceEntry{p, interfaces_.size()});
    }
    // The layout's MAC text, else one made up from the position counted from 1.
    entry.macAddress = physical.macAddress.empty() ? madeUpMac(kPhysicalMacKind, static_cast<int64_t>(p) + 1)
                                                   : physical.macAddress;
    physical_.push_back(std::move(entry));
  }
}

// Rebuilds the clock from the layout's start time and restarts ids at 1, so a reset model hands
// out the same ids as a new one; interfaces are rebuilt only after every map is emptied.
void ModelState::reset() {
  clock_ = ModelClock(layout_.clock, layout_.startTime);
  now_ = clock_.now();
  next_id_ = 1;
  transmit_.clear();
  rx_.clear();
  layers_.clear(layout_.network);
  multicast_.clear(querier());
  network_.clear();
  // Link timing returns to the layout's, undoing setLinkTiming.
  network_.setLinkTiming(layout_.linkDelay, layout_.linkJitter);
  physical_.clear();
  interfaces_.clear();
  ports_.clear();
  dumps_.clear();
  objects_.clear();
  buildInterfaces();
}

void ModelState::setImpairment(const std::string& kind, size_t sender, size_t receiver, int64_t every) {
  const size_t count = interfaces_.size();
  // Both indices must name test interfaces and differ; an interface paired with itself is refused.
  if (sender >= count || receiver >= count || sender == receiver) {
    throw std::invalid_argument("impairments are set between two test interfaces 0 to " +
                                std::to_string(count - 1));
  }
  // Advances everything to now before the change, so traffic up to now is worked out under the old
  // settings.
  advanceAll();
  network_.impairments().set(kind, sender, receiver, every);
}

void ModelState::setLinkTiming(int64_t delay, int64_t jitter) {
  if (delay < 0 || delay > ServerLayout::kMaximumLinkDelay || jitter < 0 || jitter > ServerLayout::kMaximumLinkDelay) {
    throw std::invalid_argument("the link delay and jitter are 0 to " +
                                std::to_string(ServerLayout::kMaximumLinkDelay) + " ns");
  }
  // Same order as setImpairment: advance under the old timing, then change it.
  advanceAll();
  network_.setLinkTiming(delay, jitter);
}

// A steady clock has moved on by itself, so everything advances to its time; a manual clock has
// not moved, and only schedules due at now_ fire.
void ModelState::sync() {
  if (clock_.mode() == ClockMode::Steady) {
    advanceAll();
  } else {
    // Schedules started with no time to wait fire before the next command.
    multicast_.fireDue(now_);
  }
}

void ModelState::advance(int64_t step) {
  // clock_.advance throws for a steady clock or a bad step before any state moves.
  clock_.advance(step);
  advanceAll();
}

// Due schedules fire first, then senders, ports, dumps and receivers advance to now_; the switch
// is pruned last, after every reader has reached now_.
void ModelState::advanceAll() {
  now_ = clock_.now();
  multicast_.fireDue(now_);
  transmit_.advanceTo(now_);
  for (auto& entry : ports_) entry.second.advanceTo(now_, &network_);
  for (auto& entry : dumps_) entry.second.advanceTo(now_, &network_, &ports_);
  rx_.advanceTo(now_, network_, ports_);
  network_.prune(now_);
}

std::vector<ModelState::RemoteId> ModelState::interfaceIds() const {
  std::vector<RemoteId> ids;
  for (const PhysicalInterface& physical : physical_) {
    ids.insert(ids.end(), physical.interfaceIds.begin(), physical.interfaceIds.end());
  }
  return ids;
}

const PhysicalInterfaceLayout& ModelState::interfaceLayout(const RemoteId& id) const {
  const auto found = interfaces_.find(id);
  if (found == interfaces_.end()) throw remote::InvalidConfig("Unknown interface " + id.toString());
  return layout_.physicalInterfaces[found->second.physical];
}

// One counter for every kind: the Integer form gives 7, the other form the prefix and number, e.g.
// port-7.
ModelState::RemoteId ModelState::newId(const std::string& prefix) {
  const int64_t number = next_id_++;
  if (layout_.idForm == IdForm::Integer) return RemoteId(number);
  return RemoteId(prefix + "-" + std::to_string(number));
}

void ModelState::checkObjectLimit() const {
  // Ports, dumps and other objects share one limit; the check comes before adding, so the count
  // never passes maximumObjects.
  if (ports_.size() + dumps_.size() + objects_.size() >= layout_.maximumObjects) {
    throw remote::NotAllowed("The server holds its limit of " + std::to_string(layout_.maximumObjects) + " objects");
  }
}

PortModel& ModelState::addPort(const RemoteId& interface, std::string user) {
  // Validates the interface (InvalidConfig) before the object limit (NotAllowed).
  const PhysicalInterfaceLayout& physical = interfaceLayout(interface);
  checkObjectLimit();
  PortModel::Settings settings;
  settings.interfaceId = interface;
  settings.interfaceIndex = interfaces_.at(interface).index;
  settings.user = std::move(user);
  settings.mac = VirtualSwitch::defaultMac(settings.interfaceIndex);
  settings.mdl = physical.defaultMdl;
  settings.maximumMdl = physical.maximumMdl;
  settings.vlanDepth = CapabilityReport(layout_.version, layout_.series, physical.type).vlanStackingDepth();
  settings.unicast = layout_.unicast;
  settings.broadcast = layout_.broadcast;
  RemoteId id = newId("port");
  PortModel& port = ports_.emplace(id, PortModel(id, std::move(settings), now_)).first->second;
  // The port joins the switch with the MAC its settings gave it.
  network_.attach(id, port.interfaceIndex(), port.macAddress());
  return port;
}

PortModel& ModelState::port(const RemoteId& id) {
  const auto found = ports_.find(id);
  if (found == ports_.end()) throw remote::InvalidConfig("Unknown port " + id.toString());
  return found->second;
}

void ModelState::removePort(const RemoteId& id) {
  // Throws for an unknown port before anything is removed; children go before the port leaves the
  // switch.
  port(id);
  removeChildren(id);
  network_.detach(id);
  ports_.erase(id);
}

void ModelState::setPortMac(const RemoteId& id, const std::string& text) {
  PortModel& changed = port(id);
  changed.setMac(text);
  // The switch takes the MAC the port ended up with, so the two agree.
  network_.setMac(id, changed.macAddress());
}

void ModelState::setPortMac(const RemoteId& id, const VirtualSwitch::MacAddress& mac) {
  PortModel& changed = port(id);
  changed.setMac(mac);
  network_.setMac(id, changed.macAddress());
}

StreamModel& ModelState::addStream(const RemoteId& port_id) {
  const PortModel& owner = port(port_id);
  const RemoteId id = addObject(kStream, port_id);
  // The link carries the port, its interface index and that interface's speed from the layout.
  StreamModel::Link link{port_id, owner.interfaceIndex(), interfaceLayout(owner.interfaceId()).speed};
  return transmit_.addStream(id, std::move(link), now_);
}

TxFrameModel& ModelState::addFrame(const RemoteId& stream_id) {
  StreamModel& owner = stream(stream_id);
  // Refused while the stream runs, before an id is taken.
  if (owner.running()) {
    throw remote::ConfigAttemptedDuringRun("The stream " + stream_id.toString() + " is running");
  }
  const RemoteId id = addObject(kFrame, stream_id);
  return transmit_.addFrame(id, owner, now_);
}

ModelState::RemoteId ModelState::addFieldModifier(const RemoteId& frame_id, FieldModifierModel::Kind kind) {
  TxFrameModel& owner = frame(frame_id);
  // A frame carries at most one field modifier.
  if (owner.fieldModifier()) throw remote::UnsupportedConfig("Multiple Frame Field Modifiers");
  RemoteId id = addObject(kFieldModifier, frame_id);
  transmit_.addFieldModifier(id, owner, kind, now_);
  return id;
}

StreamModel& ModelState::stream(const RemoteId& id) {
  // The kind check throws InvalidConfig for an id of another kind before the transmit side is
  // asked.
  object(id, kStream);
  return transmit_.stream(id);
}

TxFrameModel& ModelState::frame(const RemoteId& id) {
  object(id, kFrame);
  return transmit_.frame(id);
}

FieldModifierModel& ModelState::fieldModifier(const RemoteId& id) {
  object(id, kFieldModifier);
  return transmit_.fieldModifier(id);
}

void ModelState::startStream(const RemoteId& id) {
  // The status changes only after transmit_ accepts the start (stopStream likewise).
  transmit_.start(stream(id), now_);
  object(id).status = ModelObject::Status::Started;
}

void ModelState::stopStream(const RemoteId& id) {
  transmit_.stop(stream(id), now_);
  object(id).status = ModelObject::Status::Stopped;
}

Ipv4Model& ModelState::ipv4(const RemoteId& id) {
  object(id, kIpv4);
  return layers_.ipv4(id);
}

Ipv6Model& ModelState::ipv6(const RemoteId& id) {
  object(id, kIpv6);
  return layers_.ipv6(id);
}

Dhcpv4Client& ModelState::dhcpv4(const RemoteId& id) {
  object(id, kDhcpv4);
  return layers_.dhcpv4(id);
}

Dhcpv6Client& ModelState::dhcpv6(const RemoteId& id) {
  object(id, kDhcpv6);
  return layers_.dhcpv6(id);
}

PppoeClientModel& ModelState::pppoeClient(const RemoteId& id) {
  object(id, kPppoeClient);
  return layers_.pppoeClient(id);
}

PppModel& ModelState::ppp(const RemoteId& id) {
  object(id, kPpp);
  return layers_.ppp(id);
}

Querier ModelState::querier() const {
  Querier querier;
  querier.origin = layout_.startTime;
  querier.delay = layout_.linkDelay;
  return querier;
}

void ModelState::setScheduleStatus(const RemoteId& id, ModelObject::Status status) {
  // Started hands the schedule's initial wait to multicast_ and Stopped withdraws it; other
  // statuses are only stored.
  ModelObject& schedule = object(id, "Schedule");
  schedule.status = status;
  if (status == ModelObject::Status::Started) multicast_.scheduleStarted(id, now_, schedule.initialTimeToWait);
  if (status == ModelObject::Status::Stopped) multicast_.scheduleStopped(id);
}

PacketDumpModel& ModelState::addPacketDump(const RemoteId& interface) {
  interfaceLayout(interface);
  checkObjectLimit();
  // Dumps count against the shared object limit and their own.
  if (dumps_.size() >= layout_.maximumPacketDumps) {
    throw remote::NotAllowed("The server holds its limit of " + std::to_string(layout_.maximumPacketDumps) +
                             " packet dumps");
  }
  PacketDumpModel::Settings settings;
  settings.interfaceId = interface;
  settings.interfaceIndex = interfaces_.at(interface).index;
  settings.frames = layout_.captured;
  const size_t index = interfaces_.at(interface).physical;
  // made_up is this physical interface's made-up address as bytes; it is used when the physical
  // interface's MAC text does not parse.
  const FrameMaker::MacAddress made_up = macBytes(madeUpMac(kPhysicalMacKind, static_cast<int64_t>(index) + 1), {});
  settings.destination = macBytes(physical_[index].macAddress, made_up);
  settings.source = kCapturePeerMac;
  settings.capacity = layout_.packetDumpCapacity;
  RemoteId id = newId("dump");
  return dumps_.emplace(id, PacketDumpModel(id, std::move(settings), now_)).first->second;
}

PacketDumpModel& ModelState::packetDump(const RemoteId& id) {
  const auto found = dumps_.find(id);
  if (found == dumps_.end()) throw remote::InvalidConfig("Unknown packet dump " + id.toString());
  return found->second;
}

void ModelState::removePacketDump(const RemoteId& id) {
  packetDump(id);
  dumps_.erase(id);
}

ModelState::RemoteId ModelState::addObject(const std::string& kind, const RemoteId& parent) {
  checkObjectLimit();
  RemoteId id = newId(kind);
  // New objects start Configured with no time to wait.
  objects_.emplace(id, ModelObject{kind, parent, ModelObject::Status::Configured, 0});
  return id;
}

ModelObject& ModelState::object(const RemoteId& id) {
  const auto found = objects_.find(id);
  if (found == objects_.end()) throw remote::InvalidConfig("Unknown object " + id.toString());
  return found->second;
}

ModelObject& ModelState::object(const RemoteId& id, const std::string& kind) {
  const auto found = objects_.find(id);
  if (found == objects_.end()) throw remote::InvalidConfig("Unknown " + kind + " " + id.toString());
  // Unknown ids and ids of the wrong kind give distinct InvalidConfig errors.
  if (found->second.kind != kind) {
    throw remote::InvalidConfig("Object " + id.toString() + " is a " + found->second.kind + ", not a " + kind);
  }
  return found->second;
}

void ModelState::removeObject(const RemoteId& id, const std::string& kind) {
  object(id, kind);
  removeChildren(id);
  eraseObject(id);
}

void ModelState::eraseObject(const RemoteId& id) {
  // Each subsystem forgets the id in turn; the layer records settle DHCP leases at now_.
  transmit_.forget(id, now_);
  rx_.forget(id);
  layers_.forget(id, now_);
  multicast_.forget(id, now_);
  objects_.erase(id);
}

void ModelState::removeChildren(const RemoteId& parent) {
  // Children are collected first because erasing from objects_ while iterating it would break the
  // loop; each child's own children are removed before it.
  std::vector<RemoteId> children;
  for (const auto& entry : objects_) {
    if (entry.second.parent == parent) children.push_back(entry.first);
  }
  for (const RemoteId& child : children) {
    removeChildren(child);
    eraseObject(child);
  }
}

}  // namespace sim
