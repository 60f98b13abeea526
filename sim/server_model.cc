/*
 * Builds a server model from a layout, installs every command family on one shared command set,
 * and offers the test's thread a locked view of the shared state. Every method takes the shared
 * mutex itself, either directly or through the CommandSet helpers. Readers of time-dependent state
 * call sync() first, while readers of ids, objects and link timing read without it. Results are
 * copies, so a caller holds nothing that the handlers change later.
 */
#include "sim/server_model.h"

#include <utility>

#include "rpc/remote_errors.h"

#include "sim/child_commands.h"
#include "sim/dhcp_commands.h"
#include "sim/frame_commands.h"
#include "sim/frame_modifier_commands.h"
#include "sim/icmp_commands.h"
#include "sim/ipv4_commands.h"
#include "sim/ipv6_commands.h"
#include "sim/multicast_commands.h"
#include "sim/packet_dump_commands.h"
#include "sim/port_commands.h"
#include "sim/pppoe_commands.h"
#include "sim/result_commands.h"
#include "sim/rx_commands.h"
#include "sim/schedule_commands.h"
#include "sim/server_commands.h"
#include "sim/stream_commands.h"
#include "sim/vlan_commands.h"

namespace sim {

namespace remote = Quorvane::Communication;

namespace {

// Collects the map's keys in its iteration order.
template <class Map>
std::vector<ServerModel::RemoteId> keysOf(const Map& map) {
  std::vector<ServerModel::RemoteId> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

// Returns a copy of the mapped value, or nullopt when the id is absent.
template <class Map>
std::optional<typename Map::mapped_type> find(const Map& map, const ServerModel::RemoteId& id) {
  const auto found = map.find(id);
  if (found == map.end()) return std::nullopt;
  return found->second;
}

}  // namespace

// shared_ is declared before commands_, so it is built first and the command set receives the live
// shared state.
ServerModel::ServerModel(ServerLayout layout)
    : shared_(std::make_shared<CommandSet::Shared>(std::move(layout))), commands_(shared_) {
  ServerCommands::install(commands_);
  PortCommands::install(commands_);
  ResultCommands::install(commands_);
  PacketDumpCommands::install(commands_);
  ChildCommands::install(commands_);
  RxCommands::install(commands_);
  ScheduleCommands::install(commands_);
  StreamCommands::install(commands_);
  FrameCommands::install(commands_);
  FrameModifierCommands::install(commands_);
  VlanCommands::install(commands_);
  Ipv4Commands::install(commands_);
  Ipv6Commands::install(commands_);
  DhcpCommands::install(commands_);
  PppoeCommands::install(commands_);
  IcmpCommands::install(commands_);
  MulticastCommands::install(commands_);
}

void ServerModel::attach(StandInServer& server) const { commands_.attach(server); }

std::vector<std::string> ServerModel::commandNames() const { return commands_.names(); }

// The layout never changes after construction, so it is read without the lock.
const ServerLayout& ServerModel::layout() const { return shared_->state.layout(); }

void ServerModel::advance(std::chrono::nanoseconds step) {
  // answerDue advances the state and then answers the replies whose time has come.
  CommandSet::answerDue(*shared_, [step](ModelState& state) { state.advance(step.count()); });
}

int64_t ServerModel::now() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.sync();
  return shared_->state.now();
}

void ServerModel::reset() {
  // Every waiting reply, due or not, is answered with the InvalidConfig error made by the last
  // lambda once the state is reset.
  CommandSet::answerAll(
      *shared_, [](ModelState& state) { state.reset(); },
      [] { return remote::InvalidConfig("The server was reset while the request was in progress"); });
}

size_t ServerModel::waitingReplies() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  size_t count = 0;
  // Waiting lists are held weakly; expired ones are skipped, and each live one adds its size to
  // the count.
  for (const auto& weak : shared_->waiting) {
    if (const auto waiting = weak.lock()) count += waiting->size();
  }
  return count;
}

NetworkServices ServerModel::network() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->state.layers().services();
}

void ServerModel::setNetwork(const NetworkServices& services) {
  // Validation runs before the lock is taken, so invalid settings throw without touching the
  // services or holding the mutex.
  services.validate();
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.sync();
  shared_->state.layers().setServices(services);
}

void ServerModel::setImpairment(const std::string& kind, size_t sender, size_t receiver, int64_t every) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.setImpairment(kind, sender, receiver, every);
}

int64_t ServerModel::linkDelay() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->state.network().linkDelay();
}

int64_t ServerModel::linkJitter() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->state.network().linkJitter();
}

void ServerModel::setLinkTiming(int64_t delay, int64_t jitter) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.setLinkTiming(delay, jitter);
}

void ServerModel::setLinkDelay(int64_t delay) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // The current jitter is read under the same lock as the write, so a concurrent change cannot
  // slip in between.
  shared_->state.setLinkTiming(delay, shared_->state.network().linkJitter());
}

void ServerModel::setLinkJitter(int64_t jitter) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.setLinkTiming(shared_->state.network().linkDelay(), jitter);
}

std::vector<ServerModel::RemoteId> ServerModel::physicalInterfaceIds() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  std::vector<RemoteId> ids;
  for (const auto& physical : shared_->state.physicalInterfaces()) ids.push_back(physical.id);
  return ids;
}

std::vector<ServerModel::RemoteId> ServerModel::interfaceIds() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->state.interfaceIds();
}

std::vector<ServerModel::RemoteId> ServerModel::portIds() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return keysOf(shared_->state.ports());
}

std::optional<PortModel> ServerModel::port(const RemoteId& id) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.sync();
  return find(shared_->state.ports(), id);
}

std::vector<ServerModel::RemoteId> ServerModel::packetDumpIds() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return keysOf(shared_->state.packetDumps());
}

std::optional<PacketDumpModel> ServerModel::packetDump(const RemoteId& id) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.sync();
  return find(shared_->state.packetDumps(), id);
}

std::vector<ServerModel::RemoteId> ServerModel::objectIds(const std::string& kind) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  std::vector<RemoteId> ids;
  for (const auto& entry : shared_->state.objects()) {
    if (entry.second.kind == kind) ids.push_back(entry.first);
  }
  return ids;
}

std::optional<ModelObject> ServerModel::object(const RemoteId& id) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return find(shared_->state.objects(), id);
}

std::optional<EchoSessionModel::Counts> ServerModel::echoCounts(const RemoteId& id) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.sync();
  // The InvalidConfig that an unknown echo session id raises becomes nullopt here.
  try {
    return shared_->state.multicast().echo(id).counts(shared_->state.now());
  } catch (const remote::InvalidConfig&) {
    return std::nullopt;
  }
}

std::map<std::string, size_t> ServerModel::multicastGroups(bool ipv6) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.sync();
  // ipv6 true selects the MLD table and false selects IGMP.
  return shared_->state.multicast().groups(ipv6 ? GroupSessionModel::Family::Mld : GroupSessionModel::Family::Igmp);
}

size_t ServerModel::transmissionsOnSwitch() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->state.network().transmissionCount();
}

void ServerModel::setPortMac(const RemoteId& port, const std::string& mac) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->state.sync();
  shared_->state.setPortMac(port, mac);
}

// No sync() runs here; the object is added at the state's current time without bringing it up to
// date.
ServerModel::RemoteId ServerModel::createObject(const std::string& kind, const RemoteId& parent) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->state.addObject(kind, parent);
}

}  // namespace sim
