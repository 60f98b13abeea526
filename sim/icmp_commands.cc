/*
 * Registers the ICMPv4 and ICMPv6 echo-session commands by running the same installers once per
 * kFamilies entry. Each entry supplies the command prefix, object kind, setting names, header
 * size, and function pointers for parsing destinations and looking up round trips. Session
 * commands go through onSession, which checks the argument count and the object's kind and then
 * hands the body the EchoSessionModel from state.multicast(). Setters check ranges before storing.
 * Send and loop actions resolve the round trip from the layer state at the current time, and
 * results read counts at that time.
 */
#include "sim/icmp_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "rpc/remote_errors.h"
#include "sim/command_helpers.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using command_helpers::int64Value;
using command_helpers::none;
using rpc::RecursiveAttribute;

namespace {

// What tells the two echo families apart.
struct Family {
  // For example, "ICMPv4", so the commands are named "ICMPv4.CreateSession" and so on.
  const char* prefix;         // of the command names
  const char* kind;           // of the session objects
  const char* configuration;  // the kind of the port's layer-3 configuration
  // The family's own name for the hop-limit setter, appended to the prefix.
  const char* hopLimit;       // command names of the two byte settings
  const char* trafficClass;
  // 14 + 20 + 8 = 42 for IPv4 and 14 + 40 + 8 = 62 for IPv6. It is subtracted from the port's
  // mdl() to give the largest data size.
  uint32_t headerBytes;  // Ethernet, IP and ICMP headers around the data
  // The canonical text of a destination; throws the family's address
  // errors.
  std::string (*destination)(const std::string& text);
  // The round trip of a request from `port` to `destination` at the
  // state's time, none when nothing answers; IncompleteConfig when the
  // port has no address to send from.
  std::optional<int64_t> (*roundTrip)(ModelState& state, const rpc::RemoteId& port, const std::string& destination);
};

// The configuration of `kind` on `port`; IncompleteConfig without one.
rpc::RemoteId configurationOf(const ModelState& state, const rpc::RemoteId& port, const char* kind) {
  // Scans every object in the model for one whose parent is `port` and whose kind matches, and
  // returns the first one found.
  for (const auto& [id, object] : state.objects()) {
    if (object.parent == port && object.kind == kind) return id;
  }
  throw remote::IncompleteConfig("The port " + port.toString() + " has no " + kind + " configuration");
}

// From a port: there and back over the switch; from the services host: its
// own round trip.
std::optional<int64_t> roundTripTo(const ModelState& state, const std::optional<LayerState::MacAddress>& holder) {
  // No holder means no host owns the destination, so the request goes unanswered.
  if (!holder) return std::nullopt;
  // The services host answers with its own configured round trip instead of crossing the switch.
  if (*holder == LayerState::kServicesMac) return state.layers().services().roundTrip;
  // Out and back over the link, so a link delay of 500 ns gives 1000.
  return 2 * state.network().linkDelay();
}

std::string ipv4Destination(const std::string& text) {
  const std::optional<ip_addresses::Ipv4> address = ip_addresses::parseIpv4(text);
  if (!address) throw remote::BadIPv4Address(text);
  if (!ip_addresses::isIpv4Host(*address)) throw remote::InvalidDestination(text + " is not a host address");
  // Stored in canonical text, so later parses of the stored destination succeed.
  return ip_addresses::ipv4Text(*address);
}

std::optional<int64_t> ipv4RoundTrip(ModelState& state, const rpc::RemoteId& port, const std::string& destination) {
  const Ipv4Model& ipv4 = state.ipv4(configurationOf(state, port, "IPv4"));
  // An address of 0 means the port's IPv4 configuration has no address at the state's time.
  if (state.layers().ipv4Settings(ipv4, state.now()).address == 0) {
    throw remote::IncompleteConfig("The port " + port.toString() + " has no IPv4 address");
  }
  // The parse is dereferenced unchecked because the destination was validated and canonicalised by
  // ipv4Destination when it was set.
  return roundTripTo(state, state.layers().ipv4Holder(*ip_addresses::parseIpv4(destination), state.now()));
}

std::string ipv6Destination(const std::string& text) {
  const std::optional<ip_addresses::Ipv6> address = ip_addresses::parseIpv6(text);
  if (!address) throw remote::BadIPv6Address(text);
  if (!ip_addresses::isIpv6Unicast(*address)) throw remote::InvalidDestination(text + " is not a host address");
  return ip_addresses::ipv6Text(*address);
}

std::optional<int64_t> ipv6RoundTrip(ModelState& state, const rpc::RemoteId& port, const std::string& destination) {
  // The result is discarded; the call only makes the port's missing IPv6 configuration throw
  // before any lookup.
  state.ipv6(configurationOf(state, port, "IPv6"));  // the link-local address to send from
  return roundTripTo(state, state.layers().ipv6Holder(*ip_addresses::parseIpv6(destination), state.now()));
}

// Commands capture these entries by reference, which holds because the array lives for the whole
// program.
const Family kFamilies[] = {
    {"ICMPv4", "ICMPv4.Session", "IPv4", "SetTTL", "SetTypeOfService", 14 + 20 + 8, ipv4Destination, ipv4RoundTrip},
    {"ICMPv6", "ICMPv6.Session", "IPv6", "SetHopLimit", "SetTrafficClass", 14 + 40 + 8, ipv6Destination,
     ipv6RoundTrip},
};

// A command of `arity` arguments on the session named by argument 0.
template <class Body>
CommandSet::Function onSession(const Family& family, size_t arity, Body body) {
  // The family is captured by reference, and the arity and body by value.
  return [&family, arity, body](ModelState& state, const ArgumentReader& arguments) -> RecursiveAttribute {
    arguments.expectCount(arity);
    const rpc::RemoteId id = arguments.id(0);
    // Called only for its check that `id` names an object of this family's kind.
    state.object(id, family.kind);
    return body(state, state.multicast().echo(id), arguments);
  };
}

// A setter of an INT32 or INT64 setting within [minimum, maximum(state,
// session)].
template <class Read, class Maximum, class Store>
CommandSet::Function setter(const Family& family, const char* what, int64_t minimum, Read read, Maximum maximum,
                            Store store) {
  return onSession(family, 2, [=](ModelState& state, EchoSessionModel& session, const ArgumentReader& arguments) {
    const int64_t value = read(arguments);
    // Evaluated on every call, so the data-size limit follows the port's mdl() at that moment.
    const int64_t most = maximum(state, session);
    // Both bounds are inclusive. With an mdl() of 1518 on an IPv4 session, data sizes 0 to 1476
    // pass.
    if (value < minimum || value > most) {
      throw remote::InvalidConfig(std::string(what) + " " + std::to_string(value) + " is outside [" +
                                  std::to_string(minimum) + ", " + std::to_string(most) + "]");
    }
    // Stored only after the check, so a refused value leaves the settings untouched.
    store(session.settings(), value);
    return none();
  });
}

RecursiveAttribute countsValue(const EchoSessionModel::Counts& counts) {
  std::vector<RecursiveAttribute> values;
  // The list order, rxRequests, rxReplies, txRequests, txReplies, is the order of the reply.
  for (int64_t value : {counts.rxRequests, counts.rxReplies, counts.txRequests, counts.txReplies}) {
    values.push_back(int64Value(value));
  }
  return rpc::makeListAttribute(std::move(values));
}

RecursiveAttribute snapshotOf(ModelState& state, const Family& family, const rpc::RemoteId& id) {
  // The kind check comes before the counts are read.
  state.object(id, family.kind);
  std::vector<RecursiveAttribute> fields;
  // A snapshot is [time, counts], both taken at the state's current time.
  fields.push_back(int64Value(state.now()));
  fields.push_back(countsValue(state.multicast().echo(id).counts(state.now())));
  return rpc::makeListAttribute(std::move(fields));
}

// The round trip of the session's next request (see the header).
std::optional<int64_t> roundTrip(const Family& family, ModelState& state, const EchoSessionModel& session) {
  // A session has no destination until SetDestinationIP succeeds, and it is refused before any
  // lookup.
  if (session.settings().destination.empty()) {
    throw remote::SessionUnavailable("The echo session has no destination");
  }
  // Can throw the family's IncompleteConfig, in which case the session is not touched.
  return family.roundTrip(state, session.port(), session.settings().destination);
}

void installSettings(CommandSet& commands, const Family& family) {
  const std::string prefix = std::string(family.prefix) + ".";
  // INT32 arguments are widened, so every setter shares one int64_t comparison.
  const auto int32 = [](const ArgumentReader& arguments) -> int64_t { return arguments.int32(1); };
  const auto int64 = [](const ArgumentReader& arguments) { return arguments.int64(1); };
  const auto byteMaximum = [](ModelState&, EchoSessionModel&) -> int64_t { return IcmpCommands::kMaximumByteSetting; };
  // No upper bound; the minimum of 1 passed below still rules out zero intervals and counts.
  const auto unbounded = [](ModelState&, EchoSessionModel&) { return INT64_MAX; };
  // When mdl() is below headerBytes, the maximum is negative and every data size is refused.
  const auto dataMaximum = [&family](ModelState& state, EchoSessionModel& session) -> int64_t {
    return static_cast<int64_t>(state.port(session.port()).mdl()) - family.headerBytes;
  };
  using Settings = EchoSessionModel::Settings;
  commands.add(prefix + "SetDataSize", setter(family, "Data size", 0, int32, dataMaximum, [](Settings& s, int64_t v) {
                 s.dataSize = static_cast<int32_t>(v);
               }));
  commands.add(prefix + family.hopLimit, setter(family, "Hop limit", 0, int32, byteMaximum, [](Settings& s, int64_t v) {
                 s.hopLimit = static_cast<int32_t>(v);
               }));
  commands.add(prefix + family.trafficClass,
               setter(family, "Traffic class", 0, int32, byteMaximum,
                      [](Settings& s, int64_t v) { s.trafficClass = static_cast<int32_t>(v); }));
  commands.add(prefix + "SetEchoLoopInterval", setter(family, "Echo loop interval", 1, int64, unbounded,
                                                      [](Settings& s, int64_t v) { s.interval = v; }));
  commands.add(prefix + "SetEchoLoopCount",
               setter(family, "Echo loop count", 1, int64, unbounded, [](Settings& s, int64_t v) { s.count = v; }));
  // Does not use setter: validation is the family's parse, and the text length is capped at
  // kMaximumAddressLength. A bad address throws before the assignment, keeping the old
  // destination.
  commands.add(prefix + "SetDestinationIP",
               onSession(family, 2, [&family](ModelState&, EchoSessionModel& session, const ArgumentReader& arguments) {
                 session.settings().destination =
                     family.destination(arguments.text(1, IcmpCommands::kMaximumAddressLength));
                 return none();
               }));
}

void installActions(CommandSet& commands, const Family& family) {
  const std::string prefix = std::string(family.prefix) + ".";
  commands.add(prefix + "SendEchoRequest",
               onSession(family, 1, [&family](ModelState& state, EchoSessionModel& session, const ArgumentReader&) {
                 // The round trip is computed at command time and handed to the session together
                 // with the time.
                 session.send(state.now(), roundTrip(family, state, session));
                 return none();
               }));
  commands.add(prefix + "StartEchoLoop",
               onSession(family, 1, [&family](ModelState& state, EchoSessionModel& session, const ArgumentReader&) {
                 session.startLoop(state.now(), roundTrip(family, state, session));
                 return none();
               }));
  commands.add(prefix + "StopEchoLoop",
               onSession(family, 1, [](ModelState& state, EchoSessionModel& session, const ArgumentReader&) {
                 // Stopping and clearing take only the time; no round trip is looked up.
                 session.stopLoop(state.now());
                 return none();
               }));
  commands.add(prefix + "ClearStats",
               onSession(family, 1, [](ModelState& state, EchoSessionModel& session, const ArgumentReader&) {
                 session.clear(state.now());
                 return none();
               }));
}

void installResults(CommandSet& commands, const Family& family) {
  const std::string prefix = std::string(family.prefix) + ".";
  commands.add(prefix + "GetStats",
               onSession(family, 1, [](ModelState& state, EchoSessionModel& session, const ArgumentReader&) {
                 // Only the counts; the snapshot commands add the time.
                 return countsValue(session.counts(state.now()));
               }));
  commands.add(prefix + "SessionInfo.GetCumulativeSnapshot",
               [&family](ModelState& state, const ArgumentReader& arguments) {
                 arguments.expectCount(1);
                 return snapshotOf(state, family, arguments.id(0));
               });
  // Nothing changes while the replies are built, so an unknown id refuses
  // the whole batch.
  commands.add(prefix + "SessionInfo.GetCumulativeSnapshot/Batch",
               [&family](ModelState& state, const ArgumentReader& arguments) {
                 arguments.expectCount(1);
                 std::vector<RecursiveAttribute> items;
                 // Replies come in the order of the ids given.
                 for (const rpc::RemoteId& id : arguments.ids(0)) items.push_back(snapshotOf(state, family, id));
                 return rpc::makeListAttribute(std::move(items));
               });
}

}  // namespace

void IcmpCommands::install(CommandSet& commands) {
  for (const Family& family : kFamilies) {
    const std::string prefix = std::string(family.prefix) + ".";
    commands.add(prefix + "CreateSession", [&family](ModelState& state, const ArgumentReader& arguments) {
      arguments.expectCount(2);
      // state.port checks argument 0 before anything is created.
      const rpc::RemoteId port = state.port(arguments.id(0)).id();
      const int32_t identifier = arguments.int32(1);
      // Both bounds are inclusive; out-of-range identifiers are refused before any object exists.
      if (identifier < 0 || identifier > kMaximumIdentifier) {
        throw remote::InvalidConfig("ICMP identifier " + std::to_string(identifier) + " is outside [0, 65535]");
      }
      // The object is created under the port first, and its id then keys the echo model.
      const rpc::RemoteId id = state.addObject(family.kind, port);
      state.multicast().addEcho(id, port, identifier);
      return id.pack();
    });
    commands.add(prefix + "DestroySession", [&family](ModelState& state, const ArgumentReader& arguments) {
      arguments.expectCount(1);
      // The same kind check as the other commands applies to the object being removed.
      state.removeObject(arguments.id(0), family.kind);
      return none();
    });
    // Each family gets its settings, actions and results under its own prefix.
    installSettings(commands, family);
    installActions(commands, family);
    installResults(commands, family);
  }
}

}  // namespace sim
