#ifndef TRELLIMOND_SIM_SERVER_MODEL_H_
#define TRELLIMOND_SIM_SERVER_MODEL_H_

// A test server as the client library sees it, behind a stand-in server:
// service texts, physical and test interfaces, ports with their settings,
// capabilities, children and receive counters, streams of frames that ports
// send to each other over a virtual switch (with tags, modifiers, counters
// and run-time status), packet dumps that record a pcap stream, schedules
// and schedule groups, and the ports' layer configurations: MAC addresses,
// VLAN tags, IPv4 and IPv6 with address resolution, DHCP, stateless
// autoconfiguration and PPPoE against a services host on the switch, ICMP
// echo sessions, and IGMP and MLD group members under a querier on the
// switch. Every request is checked before
// it is used; an invalid one gets the server's error record (type names most
// general first) and leaves the model as it was.
//
//   sim::StandInServer server;
//   sim::ServerModel model;          // the default ServerLayout
//   model.attach(server);
//   ... a client connects to server.port() and creates a port ...
//   model.advance(std::chrono::seconds(2));   // a started port counts frames
//
// Time stands still until advance() moves it (ClockMode::Manual), so tests
// can predict every counter; with ClockMode::Steady it follows the steady
// clock. Where a protocol takes time (a DHCP exchange, PPPoE discovery,
// address resolution), the command that waits for it on a real server is
// answered when the clock passes the end of the exchange: on a manual
// clock, by the advance() that gets there. The commands and their reply
// shapes are listed with the command families: ServerCommands,
// PortCommands, ResultCommands, PacketDumpCommands, ChildCommands,
// ScheduleCommands, StreamCommands, FrameCommands, FrameModifierCommands,
// VlanCommands, Ipv4Commands, Ipv6Commands, DhcpCommands, PppoeCommands,
// IcmpCommands and MulticastCommands.
//
// Thread-safety: every member may be called from any thread; one mutex
// guards the state that the handlers (on the stand-in server's thread) and
// the test's thread share.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/command_set.h"
#include "sim/echo_session_model.h"
#include "sim/model_object.h"
#include "sim/packet_dump_model.h"
#include "sim/port_model.h"
#include "sim/server_layout.h"
#include "sim/stand_in_server.h"

namespace sim {

class ServerModel {
 public:
  using RemoteId = Quorvane::RPC::RemoteId;

  // Throws std::invalid_argument for a layout that fails validate().
  explicit ServerModel(ServerLayout layout = ServerLayout());
  ServerModel(const ServerModel&) = delete;
  ServerModel& operator=(const ServerModel&) = delete;

  // Serves every command of the model on `server` (and from then on lists
  // them in its "RPC.Server.GetCommands" unless the test chose a command
  // set). Call before clients connect. Several servers may share one model;
  // the handlers keep the state alive, so the model may go before them.
  void attach(StandInServer& server) const;
  // The names of every command the model serves.
  std::vector<std::string> commandNames() const;

  const ServerLayout& layout() const;

  // Moves a manual clock forward by `step` (>= 0) and every port and packet
  // dump with it, and sends the replies that waited for a time it passes.
  // Throws std::logic_error for a steady clock and std::invalid_argument for
  // a negative step.
  void advance(std::chrono::nanoseconds step);
  // The model's time, ns since 1970 (what "Server.GetCurrentTimestamp" says).
  int64_t now() const;
  // Back to the model as it was built (ModelState::reset): what clients
  // created is gone, the clock is back at the layout's start time, and
  // replies that waited for the clock are answered with InvalidConfig.
  void reset();
  // Replies that wait for the manual clock.
  size_t waitingReplies() const;

  // The services host of the switch as it runs now (the layout's at first
  // and after reset()); setNetwork() switches it for what starts from then
  // on. Throws std::invalid_argument for settings out of range.
  NetworkServices network() const;
  void setNetwork(const NetworkServices& services);

  // Scripts an impairment of the frames that test interface `sender` sends
  // to test interface `receiver` (layout order from 0; LinkImpairments has
  // the kinds), until reset(). Throws std::invalid_argument for an unknown
  // kind, an interface out of range or a period out of range.
  void setImpairment(const std::string& kind, size_t sender, size_t receiver, int64_t every);
  // The switch's link delay and jitter in ns (the layout's at first and
  // after reset()); setLinkTiming() changes them for the frames that arrive
  // from then on and throws std::invalid_argument for values outside [0,
  // ServerLayout::kMaximumLinkDelay].
  int64_t linkDelay() const;
  int64_t linkJitter() const;
  void setLinkTiming(int64_t delay, int64_t jitter);
  // One of the two, the other as it is (atomically).
  void setLinkDelay(int64_t delay);
  void setLinkJitter(int64_t jitter);

  // --- Inspection: copies taken under the mutex -----------------------------
  std::vector<RemoteId> physicalInterfaceIds() const;
  // Test interfaces, in layout order.
  std::vector<RemoteId> interfaceIds() const;
  std::vector<RemoteId> portIds() const;
  std::optional<PortModel> port(const RemoteId& id) const;
  std::vector<RemoteId> packetDumpIds() const;
  std::optional<PacketDumpModel> packetDump(const RemoteId& id) const;
  // Objects of `kind` ("Stream", "Schedule", ...: ChildCommands).
  std::vector<RemoteId> objectIds(const std::string& kind) const;
  std::optional<ModelObject> object(const RemoteId& id) const;

  // The counts of echo session `id` at the model's time, with its lost
  // requests and round trips; none when `id` names no echo session.
  std::optional<EchoSessionModel::Counts> echoCounts(const RemoteId& id) const;
  // The querier's membership table of IGMP (`ipv6` false) or MLD: each
  // group with a member, and how many sessions are members.
  std::map<std::string, size_t> multicastGroups(bool ipv6) const;

  // Transmissions on the virtual switch whose frames have not all arrived.
  size_t transmissionsOnSwitch() const;
  // Gives a port another MAC address, as a layer-2 command does
  // (ModelState::setPortMac; throws its errors).
  void setPortMac(const RemoteId& port, const std::string& mac);

  // Creates an object of `kind` under `parent` as a command of another
  // family would (for example a schedule of a session that this model does
  // not serve), so that the model's commands accept its id. Throws the
  // server's NotAllowed error at the layout's object limit.
  RemoteId createObject(const std::string& kind, const RemoteId& parent);

 private:
  std::shared_ptr<CommandSet::Shared> shared_;
  CommandSet commands_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_SERVER_MODEL_H_
