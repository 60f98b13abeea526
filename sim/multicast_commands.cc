/*
 * Registers the IGMP and MLD command handlers on a CommandSet from one table, families(), which
 * holds what differs between the two protocols: command names, object kinds, address checks,
 * version range and counter layouts. For each family, install() adds four groups of handlers:
 * protocols under an IPv4 or IPv6 configuration, group sessions under a protocol with join, leave
 * and listen, information objects that return counter snapshots, and schedules that act on a
 * session. Handlers check ids through ModelState look-ups, which throw InvalidConfig on a wrong
 * kind, and then act on MulticastState. A protocol destroyed while it still has children stays as
 * a closing record, and removeChild() removes it along with its last child.
 */
#include "sim/multicast_commands.h"

#include <algorithm>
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
using rpc::AttributeKind;
using rpc::RecursiveAttribute;
using Action = MulticastState::ScheduleAction;
using Counts = GroupSessionModel::Counts;

namespace {

// What a counter id of an information counts.
enum class Field { Zero, Queries, Sent, Reports, Report1, Report2, Report3, Leaves };

// Pairs a counter id sent to the client with the Field that supplies its value. Several ids may
// share a field, and Zero fills ids that the model does not count.
struct Counter {
  int32_t id;
  Field field;
};

// What tells IGMP and MLD apart.
struct Family {
  // Selects the session behaviour in GroupSessionModel, and listenSchedule compares it to refuse
  // schedules of the other family.
  GroupSessionModel::Family family;
  // Both the protocol's object kind and the start of every command name and kind() built from it.
  std::string prefix;
  const char* configuration;  // the kind of the layer-3 configuration under the protocol
  // CreateSession accepts versions from 1 up to this: 3 for IGMP, 2 for MLD.
  int32_t maximumVersion;
  std::string join, leave, listen;  // commands of the sessions
  std::string sessionInfoCreate;
  std::string joinSchedule, leaveSchedule;
  // The order here is the order of ids and values in a snapshot record.
  std::vector<Counter> sessionCounters, protocolCounters;
  // Canonical texts; each throws the family's errors.
  std::string (*group)(const std::string& text);
  // Each of these checks the text and returns it canonical, so that equal addresses written
  // differently compare equal afterwards.
  std::string (*source)(const std::string& text);
  // The configuration's protocol slot.
  std::optional<rpc::RemoteId>& (*slot)(ModelState& state, const rpc::RemoteId& configuration);

  // For example, prefix "IGMP" and suffix ".Session" give "IGMP.Session".
  std::string kind(const char* suffix) const { return prefix + suffix; }
};

std::string ipv4Group(const std::string& text) {
  const std::optional<ip_addresses::Ipv4> address = ip_addresses::parseIpv4(text);
  if (!address) throw remote::BadIPv4Address(text);
  if ((*address >> 28) != 0xe) throw remote::InvalidConfig(text + " is not a multicast address");
  return ip_addresses::ipv4Text(*address);
}

// Source addresses must pass isIpv4Host, and an unparsable text throws BadIPv4Address before that
// test.
std::string ipv4Source(const std::string& text) {
  const std::optional<ip_addresses::Ipv4> address = ip_addresses::parseIpv4(text);
  if (!address) throw remote::BadIPv4Address(text);
  if (!ip_addresses::isIpv4Host(*address)) throw remote::InvalidConfig(text + " is not a source address");
  return ip_addresses::ipv4Text(*address);
}

std::string ipv6Group(const std::string& text) {
  const std::optional<ip_addresses::Ipv6> address = ip_addresses::parseIpv6(text);
  if (!address) throw remote::BadIPv6Address(text);
  // IPv6 multicast addresses are those in ff00::/8, so only the first byte is checked.
  if ((*address)[0] != 0xff) throw remote::InvalidConfig(text + " is not a multicast address");
  return ip_addresses::ipv6Text(*address);
}

std::string ipv6Source(const std::string& text) {
  const std::optional<ip_addresses::Ipv6> address = ip_addresses::parseIpv6(text);
  if (!address) throw remote::BadIPv6Address(text);
  if (!ip_addresses::isIpv6Unicast(*address)) throw remote::InvalidConfig(text + " is not a source address");
  return ip_addresses::ipv6Text(*address);
}

// A function-local static, built once on the first call. The handlers capture entries of this
// vector by reference, which relies on it living until the program ends.
const std::vector<Family>& families() {
  static const std::vector<Family> all = {
      {GroupSessionModel::Family::Igmp, "IGMP", "IPv4", 3, "IGMP.Join", "IGMP.Leave", "IGMP.IPMulticastListen",
       "IGMP.SessionInfo.CreateMemberInfo", "IGMP.CreateJoinSchedule", "IGMP.CreateLeaveSchedule",
       {{100, Field::Queries}, {101, Field::Queries}, {102, Field::Zero}, {103, Field::Zero}, {200, Field::Sent},
        {201, Field::Report1}, {202, Field::Report2}, {203, Field::Leaves}, {204, Field::Report3}},
       {{100, Field::Queries}, {101, Field::Queries}, {102, Field::Zero}, {103, Field::Zero}, {104, Field::Zero},
        {105, Field::Zero}, {106, Field::Zero}, {107, Field::Zero}, {108, Field::Queries}, {109, Field::Zero},
        {200, Field::Sent}, {201, Field::Reports}, {202, Field::Report1}, {203, Field::Report2},
        {204, Field::Leaves}, {205, Field::Report3}},
       ipv4Group, ipv4Source,
       [](ModelState& state, const rpc::RemoteId& id) -> std::optional<rpc::RemoteId>& { return state.ipv4(id).igmp; }},
      {GroupSessionModel::Family::Mld, "MLD", "IPv6", 2, "MLD.StartListening", "MLD.StopListening",
       "MLD.IPv6MulticastListen", "MLD.SessionInfo.CreateSessionInfo", "MLD.CreateStartSchedule",
       "MLD.CreateStopSchedule",
       {{100, Field::Queries}, {101, Field::Queries}, {102, Field::Zero}, {200, Field::Sent}, {201, Field::Report1},
        {202, Field::Leaves}, {203, Field::Report2}},
       {{100, Field::Queries}, {101, Field::Queries}, {102, Field::Zero}, {103, Field::Zero}, {104, Field::Zero},
        {105, Field::Zero}, {106, Field::Queries}, {107, Field::Zero}, {200, Field::Sent}, {201, Field::Reports},
        {202, Field::Report1}, {203, Field::Leaves}, {204, Field::Report2}},
       ipv6Group, ipv6Source,
       [](ModelState& state, const rpc::RemoteId& id) -> std::optional<rpc::RemoteId>& { return state.ipv6(id).mld; }},
  };
  return all;
}

// Report1 to Report3 read txReports at indexes 1, 2 and 3. Sent and Reports are totals that
// GroupSessionModel::Counts computes.
int64_t valueOf(const Counts& counts, Field field) {
  switch (field) {
    case Field::Zero:
      return 0;
    case Field::Queries:
      return counts.rxQueries;
    case Field::Sent:
      return counts.sent();
    case Field::Reports:
      return counts.reports();
    case Field::Report1:
      return counts.txReports[1];
    case Field::Report2:
      return counts.txReports[2];
    case Field::Report3:
      return counts.txReports[3];
    case Field::Leaves:
      return counts.txLeaves;
  }
  // Reached only for a value that is none of the enumerators.
  return 0;
}

// Builds LIST[now, LIST[INT ids, INT64 values]]. The two inner lists are parallel and follow the
// order of `counters`.
RecursiveAttribute record(int64_t now, const Counts& counts, const std::vector<Counter>& counters) {
  std::vector<int> ids;
  std::vector<int64_t> values;
  for (const Counter& counter : counters) {
    ids.push_back(counter.id);
    values.push_back(valueOf(counts, counter.field));
  }
  std::vector<RecursiveAttribute> pair;
  pair.push_back(rpc::makeIntAttribute(std::move(ids)));
  pair.push_back(rpc::makeInt64Attribute(std::move(values)));
  std::vector<RecursiveAttribute> fields;
  fields.push_back(int64Value(now));
  fields.push_back(rpc::makeListAttribute(std::move(pair)));
  return rpc::makeListAttribute(std::move(fields));
}

// The counter record of information `id` (of a session or a protocol).
RecursiveAttribute snapshotOf(ModelState& state, const Family& family, const rpc::RemoteId& id, bool protocol) {
  // The kind check throws InvalidConfig when `id` names no information of this family. info.parent
  // is the session or protocol whose counts are read.
  const ModelObject& info = state.object(id, family.kind(protocol ? ".ProtocolInfo" : ".SessionInfo"));
  MulticastState& multicast = state.multicast();
  if (protocol) {
    return record(state.now(), multicast.protocolCounts(info.parent, state.now()), family.protocolCounters);
  }
  // Session counts are worked out at now() and also depend on the multicast querier.
  return record(state.now(), multicast.session(info.parent).counts(state.now(), multicast.querier()),
                family.sessionCounters);
}

// Sources: a LIST of one-text STRING nodes, as the client sends them, or
// one STRING node of them all; canonical, sorted, without duplicates.
std::vector<std::string> sourcesArgument(const Family& family, const ArgumentReader& arguments, size_t index) {
  std::vector<std::string> texts;
  const RecursiveAttribute& node = arguments.node(index);
  if (node.kind() == AttributeKind::List) {
    const auto& items = node.elements<RecursiveAttribute>();
    // The count is checked before any item is read, so an oversized list fails without being
    // parsed.
    if (items.size() > MulticastCommands::kMaximumSources) arguments.fail("too many sources");
    for (const RecursiveAttribute& item : items) {
      // Each list item must be a STRING node holding exactly one text; anything else fails the
      // whole argument.
      if (item.kind() != AttributeKind::String || item.elements<std::string>().size() != 1) {
        arguments.fail("argument " + std::to_string(index) + " must be a LIST of STRING nodes of one text");
      }
      texts.push_back(item.elements<std::string>()[0]);
    }
  } else {
    texts = arguments.texts(index, MulticastCommands::kMaximumSources, MulticastCommands::kMaximumAddressLength);
  }
  std::vector<std::string> out;
  for (const std::string& text : texts) {
    // In the LIST branch the lengths have not been checked yet. In the other branch texts()
    // already enforced the same limit.
    if (text.size() > MulticastCommands::kMaximumAddressLength) arguments.fail("a source text is too long");
    out.push_back(family.source(text));
  }
  // Sorting and de-duplicating after canonicalisation merges two spellings of one address into a
  // single entry.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The session named by argument 0, which must be of a version that
// `listens` (or not).
GroupSessionModel& sessionArgument(ModelState& state, const Family& family, const ArgumentReader& arguments,
                                   bool listens) {
  // The kind check comes before the MulticastState look-up, so an id of the wrong kind throws
  // InvalidConfig.
  const rpc::RemoteId id = arguments.id(0);
  state.object(id, family.kind(".Session"));
  GroupSessionModel& session = state.multicast().session(id);
  // Join and leave apply only to sessions whose version does not listen, and listen applies only
  // to those that do. A mismatch throws UnsupportedConfig naming the session's version.
  if (session.listens() != listens) {
    throw remote::UnsupportedConfig(arguments.command() + " does not apply to a version " +
                                    std::to_string(session.version()) + " session");
  }
  return session;
}

// Whether protocol `id` has sessions or an information left.
bool hasChildren(const ModelState& state, const Family& family, const rpc::RemoteId& id) {
  // Only sessions and protocol informations count here.
  return command_helpers::hasChild(state, id, family.kind(".Session")) ||
         command_helpers::hasChild(state, id, family.kind(".ProtocolInfo"));
}

// The record of protocol `id`, which must not be destroyed.
MulticastState::Protocol& liveProtocol(ModelState& state, const Family& family, const rpc::RemoteId& id) {
  // A closing protocol still exists as an object for its children, but this refuses new sessions,
  // informations through this path and a second Destroy.
  state.object(id, family.prefix);
  MulticastState::Protocol& protocol = state.multicast().protocol(id);
  if (protocol.closing) {
    throw remote::InvalidConfig("The " + family.prefix + " object " + id.toString() + " is destroyed");
  }
  return protocol;
}

// Removes the object `id` of `kind`; a protocol destroyed before it goes
// with its last child.
void removeChild(ModelState& state, const Family& family, const rpc::RemoteId& id, const std::string& kind) {
  // The parent is read before removal, because the object is gone afterwards.
  const rpc::RemoteId parent = state.object(id, kind).parent;
  state.removeObject(id, kind);
  const MulticastState::Protocol* protocol = state.multicast().findProtocol(parent);
  // The closing protocol goes only once its last session or information is removed. A protocol
  // that is not closing stays.
  if (protocol && protocol->closing && !hasChildren(state, family, parent)) state.removeObject(parent, family.prefix);
}

void installProtocol(CommandSet& commands, const Family& family) {
  // The configuration must be of the family's kind ("IPv4" or "IPv6") and its slot must be empty,
  // so it holds at most one protocol at a time.
  commands.add(family.prefix + ".Create", [&family](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const rpc::RemoteId configuration = arguments.id(0);
    state.object(configuration, family.configuration);
    std::optional<rpc::RemoteId>& slot = family.slot(state, configuration);
    if (slot) throw remote::ProtocolInUse(family.prefix);
    // The object is added before the slot is set. If addObject throws at the object limit, the
    // slot stays empty.
    const rpc::RemoteId id = state.addObject(family.prefix, configuration);
    state.multicast().addProtocol(id, family.family, state.now());
    slot = id;
    return id.pack();
  });
  commands.add(family.prefix + ".Destroy", [&family](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const rpc::RemoteId id = arguments.id(0);
    MulticastState::Protocol& record = liveProtocol(state, family, id);
    // With children left, the object is kept and only marked closing.
    if (hasChildren(state, family, id)) {
      // Gone for its configuration, which may make a new one; it stays for
      // its children until the last is destroyed.
      record.closing = true;
      // Clearing the slot lets the configuration take a new protocol at once, while this one waits
      // for removeChild().
      family.slot(state, state.object(id).parent).reset();
    } else {
      state.removeObject(id, family.prefix);
    }
    return none();
  });
  commands.add(family.prefix + ".CreateSession", [&family](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(3);
    const rpc::RemoteId protocol = arguments.id(0);
    liveProtocol(state, family, protocol);
    const int32_t version = arguments.int32(1);
    // For example, version 3 on MLD is rejected, because its maximumVersion is 2.
    if (version < 1 || version > family.maximumVersion) {
      throw remote::InvalidConfig(family.prefix + " version " + std::to_string(version) + " is outside [1, " +
                                  std::to_string(family.maximumVersion) + "]");
    }
    const std::string group = family.group(arguments.text(2, MulticastCommands::kMaximumAddressLength));
    // Only one session per group under a protocol is allowed. Groups are canonical, so different
    // spellings of one address still collide.
    for (const GroupSessionModel* session : state.multicast().sessionsOf(protocol)) {
      if (session->group() == group) throw remote::SessionAlreadyExists("A session of " + group + " exists");
    }
    const rpc::RemoteId id = state.addObject(family.kind(".Session"), protocol);
    state.multicast().addSession(id, GroupSessionModel(family.family, version, protocol, group, state.now()));
    return id.pack();
  });
  commands.add(family.prefix + ".DestroySession", [&family](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    removeChild(state, family, arguments.id(0), family.kind(".Session"));
    return none();
  });
}

void installSessions(CommandSet& commands, const Family& family) {
  // Join and leave share one handler shape: both methods take the time and the querier, so a
  // member pointer picks between them.
  const struct {
    const std::string* name;
    void (GroupSessionModel::*change)(int64_t, const Querier&);
  } changes[] = {{&family.join, &GroupSessionModel::join}, {&family.leave, &GroupSessionModel::leave}};
  for (const auto& change : changes) {
    const auto method = change.change;
    // The method is copied into the lambda because `changes` is local. The name is dereferenced
    // here, while `family` is alive.
    commands.add(*change.name, [&family, method](ModelState& state, const ArgumentReader& arguments) {
      arguments.expectCount(1);
      (sessionArgument(state, family, arguments, false).*method)(state.now(), state.multicast().querier());
      return none();
    });
  }
  // Argument 1 is the include flag and argument 2 the sources, which are made canonical, sorted
  // and unique.
  commands.add(family.listen, [&family](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(3);
    GroupSessionModel& session = sessionArgument(state, family, arguments, true);
    const bool include = arguments.flag(1);
    session.listen(state.now(), state.multicast().querier(), include, sourcesArgument(family, arguments, 2));
    return none();
  });
}

void installInformations(CommandSet& commands, const Family& family) {
  // An information of `kind` under the object of `owner_kind` named by
  // argument 0.
  const auto create = [](std::string owner_kind, std::string kind) {
    // The kinds are captured by value because the outer lambda's arguments end with each call.
    // Only the owner's kind is checked; any number of informations may be made under one owner.
    return [owner_kind, kind](ModelState& state, const ArgumentReader& arguments) {
      arguments.expectCount(1);
      const rpc::RemoteId owner = arguments.id(0);
      state.object(owner, owner_kind);
      return state.addObject(kind, owner).pack();
    };
  };
  commands.add(family.sessionInfoCreate, create(family.kind(".Session"), family.kind(".SessionInfo")));
  commands.add(family.prefix + ".ProtocolInfo.Create", create(family.prefix, family.kind(".ProtocolInfo")));
  // Registers the same three commands for session informations (false) and protocol informations
  // (true).
  for (const bool protocol : {false, true}) {
    const std::string kind = family.kind(protocol ? ".ProtocolInfo" : ".SessionInfo");
    commands.add(kind + ".GetCumulativeSnapshot",
                 [&family, protocol](ModelState& state, const ArgumentReader& arguments) {
                   arguments.expectCount(1);
                   return snapshotOf(state, family, arguments.id(0), protocol);
                 });
    // Nothing changes while the records are built: an unknown id refuses
    // the whole batch.
    commands.add(kind + ".GetCumulativeSnapshot/Batch",
                 [&family, protocol](ModelState& state, const ArgumentReader& arguments) {
                   arguments.expectCount(1);
                   std::vector<RecursiveAttribute> items;
                   // Any id that is not an information of this family throws out of the loop, so
                   // the batch returns no partial list.
                   for (const rpc::RemoteId& id : arguments.ids(0)) {
                     items.push_back(snapshotOf(state, family, id, protocol));
                   }
                   return rpc::makeListAttribute(std::move(items));
                 });
    // `kind` is captured by value because it is a loop local.
    commands.add(kind + ".Destroy", [&family, kind](ModelState& state, const ArgumentReader& arguments) {
      arguments.expectCount(1);
      removeChild(state, family, arguments.id(0), kind);
      return none();
    });
  }
}

void installSchedules(CommandSet& commands, const Family& family) {
  // The names are copied here, since the listen schedule's name is a temporary built from prefix.
  const struct {
    const std::string name;
    Action::Kind kind;
    bool listens;
  } creators[] = {{family.joinSchedule, Action::Kind::Join, false},
                  {family.leaveSchedule, Action::Kind::Leave, false},
                  {family.prefix + ".CreateIPMulticastListenSchedule", Action::Kind::Listen, true}};
  for (const auto& creator : creators) {
    const Action::Kind kind = creator.kind;
    const bool listens = creator.listens;
    commands.add(creator.name, [&family, kind, listens](ModelState& state, const ArgumentReader& arguments) {
      arguments.expectCount(1);
      // The session must exist and must suit the action: a listening version for Listen, otherwise
      // not.
      sessionArgument(state, family, arguments, listens);
      const rpc::RemoteId id = state.addObject("Schedule", arguments.id(0));
      // The schedule's parent is the session. It starts with include false and no sources.
      state.multicast().addAction(id, Action{arguments.id(0), kind, false, {}, std::nullopt});
      return id.pack();
    });
  }
  // A listen schedule of the family, named by argument 0.
  const auto listenSchedule = [&family](ModelState& state, const ArgumentReader& arguments) -> Action& {
    const rpc::RemoteId id = arguments.id(0);
    state.object(id, "Schedule");
    Action* action = state.multicast().action(id);
    if (!action || action->kind != Action::Kind::Listen ||
        state.multicast().session(action->session).family() != family.family) {
      throw remote::InvalidConfig("Schedule " + id.toString() + " is no " + family.prefix + " listen schedule");
    }
    return *action;
  };
  commands.add(family.prefix + ".Schedule.SetFilterMode", [listenSchedule](ModelState& state,
                                                                          const ArgumentReader& arguments) {
    arguments.expectCount(2);
    listenSchedule(state, arguments).include = arguments.flag(1);
    return none();
  });
  // Only MLD registers SetSourceList. IGMP listen schedules keep the empty source list they were
  // created with.
  if (family.family == GroupSessionModel::Family::Mld) {
    commands.add(family.prefix + ".Schedule.SetSourceList", [&family, listenSchedule](ModelState& state,
                                                                                     const ArgumentReader& arguments) {
      arguments.expectCount(2);
      Action& action = listenSchedule(state, arguments);
      action.sources = sourcesArgument(family, arguments, 1);
      return none();
    });
  }
}

}  // namespace

// Installs every command group for each family in families(), IGMP first and then MLD.
void MulticastCommands::install(CommandSet& commands) {
  for (const Family& family : families()) {
    installProtocol(commands, family);
    installSessions(commands, family);
    installInformations(commands, family);
    installSchedules(commands, family);
  }
}

}  // namespace sim
