#ifndef TRELLIMOND_SIM_CONTROL_CHANNEL_H_
#define TRELLIMOND_SIM_CONTROL_CHANNEL_H_

// The commands through which a test steers a virtual test server, on the
// same connections and in the same protocol as every other command. The
// arguments are LIST[...] as always; "done" is the empty INT32 node:
//
//   "VirtualServer.SetCommands"   [STRING[names...]] -> done
//       The names that "RPC.Server.GetCommands" reports to connections made
//       from now on; an empty STRING node goes back to all of them. What is
//       served does not change.
//   "VirtualServer.Script"        [STRING[command], STRING[kind], value,
//                                  INT32[count]] -> done
//       Answers `command` as the kind says (ReplyScript: value, error, code,
//       withhold, delay, drop) for the next `count` requests, or for every
//       one when `count` is 0, in place of the model; it replaces an earlier
//       script of the command. The kind "normal" (value and count may be
//       left out) removes the script. Any command may be scripted, also one
//       that is not served and "RPC.Server.GetCommands", but not these.
//   "VirtualServer.Requests"      [] -> LIST of LIST[INT64[position],
//                                  INT64[connection], STRING[command],
//                                  STRING[arguments as text]] (RequestLog)
//       Every request other than these since the log was last cleared.
//   "VirtualServer.ClearRequests" [] -> done
//   "VirtualServer.Connections"   [] -> INT64[connections open, this one
//                                  included]; a connection counts until the
//                                  requests it sent before closing are served.
//   "VirtualServer.Reset"         [] -> done
//       The model as it started (ServerModel::reset), no scripts, every
//       command reported, an empty log.
//   "VirtualServer.Advance"       [INT64[ns]] -> INT64[the model's time]
//       Moves a manual clock forward, answering the requests that waited
//       for a time it passes; refused on a steady clock.
//   "VirtualServer.SetNetwork"    [STRING[setting], INT64[value]] -> done
//       Switches the services host of the switch (NetworkServices) for what
//       starts from then on, until Reset: "dhcpv4.leases" and
//       "dhcpv6.leases" (addresses a DHCP server hands out; 0: no server),
//       "router" and "pppoe.concentrator" (1: present, 0: absent),
//       "round.trip" (ns from a request on the switch to its answer, 0 to an
//       hour; 0 answers DHCP, PPPoE, autoconfiguration without duplicate
//       address detection and resolutions of held addresses at once, so a
//       client that blocks on them needs no Advance); and the switch's
//       "link.delay" and "link.jitter" (ns, 0 to a second: each frame
//       arrives the delay plus up to the jitter after it was sent), for
//       what arrives from then on.
//   "VirtualServer.SetImpairment" [STRING[kind], INT32[sender],
//                                  INT32[receiver], INT64[every]] -> done
//       Impairs the frames that the streams of test interface `sender`
//       send to test interface `receiver` (indices in layout order, from
//       0), counted per run of each stream from 1: "loss" drops frames
//       every, 2 x every, ...; "reorder" makes each of them arrive just
//       after the frame that follows it; "duplicate" delivers each of them
//       twice. Every 0 clears the kind; the kinds combine (LinkImpairments),
//       until Reset. Every is at most 2^20 (2 or more for "reorder"), and so
//       is the lcm of one pair's periods.
//
// Bad arguments are refused with the server's InvalidConfig error.
//
// Thread-safety: the handlers and the interceptor it installs may run on
// any thread at once; one mutex guards the scripts, the log has its own.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "sim/argument_reader.h"
#include "sim/reply_script.h"
#include "sim/request_log.h"
#include "sim/server_model.h"
#include "sim/stand_in_server.h"

namespace sim {

class ControlChannel {
 public:
  static constexpr char kPrefix[] = "VirtualServer.";
  // The most commands scripted at once, and named in one SetCommands.
  static constexpr size_t kMaximumScripts = 1024;
  static constexpr size_t kMaximumCommands = 4096;
  static constexpr size_t kMaximumCommandLength = 256;

  // `model` is the model served and must outlive the channel.
  // `served_commands` are the names a server reports by default; with
  // `listed`, the control commands are reported too.
  ControlChannel(ServerModel& model, std::vector<std::string> served_commands, bool listed);
  ControlChannel(const ControlChannel&) = delete;
  ControlChannel& operator=(const ControlChannel&) = delete;

  // Serves the control commands on `server`, logs and scripts every other
  // request, and makes it report the default names. The channel must
  // outlive the server's threads. Call once, before clients connect.
  void install(StandInServer& server);

  // The names of the control commands.
  static std::vector<std::string> commandNames();
  // The names reported unless SetCommands chose others.
  const std::vector<std::string>& defaultCommands() const { return default_commands_; }

 private:
  using Command = Quorvane::RPC::RecursiveAttribute (ControlChannel::*)(const ArgumentReader&);

  bool intercept(const Request& request, Reply& reply);
  // Runs `command`, answering with its value or the error it throws.
  void serve(Command command, const Request& request, Reply& reply);

  Quorvane::RPC::RecursiveAttribute setCommands(const ArgumentReader& arguments);
  Quorvane::RPC::RecursiveAttribute script(const ArgumentReader& arguments);
  Quorvane::RPC::RecursiveAttribute requests(const ArgumentReader& arguments);
  Quorvane::RPC::RecursiveAttribute clearRequests(const ArgumentReader& arguments);
  Quorvane::RPC::RecursiveAttribute reset(const ArgumentReader& arguments);
  Quorvane::RPC::RecursiveAttribute advance(const ArgumentReader& arguments);
  Quorvane::RPC::RecursiveAttribute setNetwork(const ArgumentReader& arguments);
  Quorvane::RPC::RecursiveAttribute setImpairment(const ArgumentReader& arguments);
  Quorvane::RPC::RecursiveAttribute connections(const ArgumentReader& arguments);

  ServerModel& model_;
  StandInServer* server_ = nullptr;  // set by install()
  std::vector<std::string> default_commands_;
  RequestLog log_;

  std::mutex mutex_;  // guards scripts_
  std::map<std::string, ReplyScript, std::less<>> scripts_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_CONTROL_CHANNEL_H_
