/*
 * Registers the remote commands of modelled DHCPv4 and DHCPv6 clients. Each template takes a
 * family trait, V4 or V6, which supplies the client lookup, the lease pool, the layer kind and the
 * counter names, so one code path serves both families. Create hangs a client object under the
 * port's IP layer object. Perform starts or joins an exchange on the client's DhcpClientModel and
 * answers once it ends; Release ends that exchange and returns the lease. Session information
 * objects are children of a client and are resolved back to it for stats and for the DHCPv4 lease
 * fields.
 */
#include "sim/dhcp_commands.h"

#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "rpc/remote_errors.h"
#include "sim/command_helpers.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using command_helpers::int32Value;
using command_helpers::int64Value;
using command_helpers::none;
using command_helpers::textValue;
using rpc::RecursiveAttribute;
using rpc::RemoteId;

namespace {

// Lease time is held in ns. Dividing by this gives the seconds that option 51 reports, e.g.
// 3600000000000 ns becomes "3600".
constexpr int64_t kNanosecondsPerSecond = 1000000000;
// Value of option 53 while a lease is held.
constexpr int32_t kAckMessageType = 5;
// Address text used by the lease fields when no lease is held, and by GiAddr in every case.
constexpr char kUnspecified[] = "0.0.0.0";

// What tells the two families apart.
struct V4 {
  using Client = Dhcpv4Client;
  // Serves as the command prefix, as the object kind of the family's clients, and as the base of
  // the session information kind.
  static constexpr const char* kName = "DHCPv4";
  // Compared with the kind of each of the port's child objects in layerOf.
  static constexpr const char* kLayer = "IPv4";
  // The order must match the order of the values built in currentStats, because names and values
  // are paired by position.
  static constexpr std::array<const char*, 6> kCounters = {
      "Tx", "Rx", "Discover.Timestamp.Last", "Offer.Timestamp.Last", "Request.Timestamp.Last", "Ack.Timestamp.Last"};
  static Client& client(ModelState& state, const RemoteId& id) { return state.dhcpv4(id); }
  static LeasePool& pool(ModelState& state) { return state.layers().ipv4Leases(); }
  static bool served(const NetworkServices& services) { return services.dhcpv4Leases > 0; }
  static RetransmissionSchedule unanswered(const Client& client) { return client.discovers(); }
  // True once add() has tied a client to the layer, so a second Create on the same layer is
  // refused.
  static bool hasClient(ModelState& state, const RemoteId& layer) { return state.ipv4(layer).dhcp.has_value(); }
  static void add(ModelState& state, const RemoteId& id, const RemoteId& layer) { state.layers().addDhcpv4(id, layer); }
};

// Has the same members as V4, and the templates below use every one of them.
struct V6 {
  using Client = Dhcpv6Client;
  static constexpr const char* kName = "DHCPv6";
  static constexpr const char* kLayer = "IPv6";
  static constexpr std::array<const char*, 6> kCounters = {"Tx",
                                                          "Rx",
                                                          "Solicit.Timestamp.Last",
                                                          "Advertise.Timestamp.Last",
                                                          "Request.Timestamp.Last",
                                                          "Reply.Timestamp.Last"};
  static Client& client(ModelState& state, const RemoteId& id) { return state.dhcpv6(id); }
  static LeasePool& pool(ModelState& state) { return state.layers().ipv6Leases(); }
  static bool served(const NetworkServices& services) { return services.dhcpv6Leases > 0; }
  static RetransmissionSchedule unanswered(const Client& client) { return client.solicits(); }
  static bool hasClient(ModelState& state, const RemoteId& layer) { return state.ipv6(layer).dhcp.has_value(); }
  static void add(ModelState& state, const RemoteId& id, const RemoteId& layer) { state.layers().addDhcpv6(id, layer); }
};

// For example, "DHCPv4" gives "DHCPv4.SessionInfo", which is both the information objects' kind
// and their command prefix.
std::string sessionInfoKind(const char* family) { return std::string(family) + ".SessionInfo"; }

// Returns the first child of `port` whose kind is the family's layer, or throws IncompleteConfig
// when the port has none.
template <class F>
RemoteId layerOf(ModelState& state, const RemoteId& port) {
  for (const auto& [id, object] : state.objects()) {
    if (object.parent == port && object.kind == F::kLayer) return id;
  }
  throw remote::IncompleteConfig("The port has no " + std::string(F::kLayer) + " configuration");
}

template <class F>
RecursiveAttribute create(ModelState& state, const ArgumentReader& arguments) {
  arguments.expectCount(1);
  // The port is resolved first, so the client's parent is the IP layer object and not the port
  // itself.
  const RemoteId layer = layerOf<F>(state, state.port(arguments.id(0)).id());
  if (F::hasClient(state, layer)) {
    throw remote::ProtocolInUse(F::kName);
  }
  // The object must exist before add() can register the client model under its id.
  const RemoteId id = state.addObject(F::kName, layer);
  F::add(state, id, layer);
  return id.pack();
}

// A Bound client answers at once with none. An idle client starts a new exchange, and a client
// that is Exchanging is joined without restarting it, so every caller waits for the same end. In
// both of the last two cases the answer comes at exchange.end().
template <class F>
CommandSet::Answer perform(ModelState& state, const ArgumentReader& arguments) {
  arguments.expectCount(1);
  const RemoteId id = arguments.id(0);
  typename F::Client& client = F::client(state, id);
  DhcpClientModel& exchange = client.exchange;
  const int64_t now = state.now();
  const DhcpClientModel::Phase phase = exchange.phase(now);
  if (phase == DhcpClientModel::Phase::Bound) return none();
  if (phase != DhcpClientModel::Phase::Exchanging) {
    const NetworkServices& services = state.layers().services();
    // The short-circuit takes a lease from the pool only when the family is served at all. A taken
    // lease is held from the start of the exchange, not from its end.
    const bool answered = F::served(services) && F::pool(state).take(id, now).has_value();
    // The transaction id is derived for generation() + 1, the generation number this exchange is
    // started for.
    exchange.start(now, answered, services.roundTrip, F::unanswered(client),
                   state.layers().transactionId(id, exchange.generation() + 1));
  }
  // Captured so the later callback can tell that a Release cancelled this exchange after the
  // answer was scheduled.
  const uint64_t generation = exchange.generation();
  // The callback runs against the later model state and looks the client up again by id, instead
  // of keeping a reference across the wait.
  return LaterAnswer{exchange.end(), [id, generation](ModelState& later) -> RecursiveAttribute {
                       const DhcpClientModel& ended = F::client(later, id).exchange;
                       // A cancelled exchange is checked before the answered one, so a released
                       // exchange always fails with the release message.
                       if (ended.cancelled(generation)) {
                         throw remote::DHCPFailed("The exchange was ended by a release");
                       }
                       if (!ended.answered()) throw remote::DHCPFailed("No DHCP server answered");
                       return none();
                     }};
}

template <class F>
RecursiveAttribute release(ModelState& state, const ArgumentReader& arguments) {
  arguments.expectCount(1);
  const RemoteId id = arguments.id(0);
  // The exchange is ended before the lease goes back to the pool, so a pending Perform of this
  // client sees the cancellation.
  F::client(state, id).exchange.release(state.now());
  F::pool(state).release(id);
  return none();
}

// The client that session information `id` belongs to.
template <class F>
typename F::Client& clientOfInformation(ModelState& state, const RemoteId& id) {
  // Fetches the information object by id under the family's information kind and takes its parent,
  // which CreateSessionInfo set to the client id.
  return F::client(state, state.object(id, sessionInfoKind(F::kName)).parent);
}

template <class F>
RecursiveAttribute currentStats(ModelState& state, const ArgumentReader& arguments) {
  arguments.expectCount(1);
  // The counters are computed at the model's current time, so the timestamps reflect the exchange
  // as of this call.
  const DhcpClientModel::Counters counters = clientOfInformation<F>(state, arguments.id(0)).exchange.counters(state.now());
  // The names are copied from the trait's fixed array, and the values follow in the same order.
  std::vector<std::string> names(F::kCounters.begin(), F::kCounters.end());
  std::vector<int64_t> values = {counters.sent,   counters.received, counters.first,
                                 counters.answer, counters.request,  counters.reply};
  // The outer list holds the current time, then the name and value lists.
  return rpc::makeListAttribute({int64Value(state.now()), rpc::makeListAttribute({rpc::makeStringAttribute(std::move(names)),
                                                                                  rpc::makeInt64Attribute(std::move(values))})});
}

template <class F>
void installExchange(CommandSet& commands) {
  const std::string family = F::kName;
  commands.add(family + ".Create", create<F>);
  // Registered with addLater because perform may return a LaterAnswer that completes at a future
  // model time.
  commands.addLater(family + ".Perform", perform<F>);
  commands.add(family + ".Release", release<F>);
  const std::string info = sessionInfoKind(F::kName);
  commands.add(info + ".CreateSessionInfo", [info](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const RemoteId client = arguments.id(0);
    // The result is dropped. The client is looked up by id before the information object is added
    // under it.
    F::client(state, client);
    // The new object's parent is the client, which is what clientOfInformation relies on.
    return state.addObject(info, client).pack();
  });
  commands.add(info + ".GetCurrentStats", currentStats<F>);
}

// --- Settings ------------------------------------------------------------------

template <class Client, class Value>
using FieldOf = std::function<Value&(Client&)>;

// "<family>.Set<name>" and "<family>.Get<name>" of a number in [lowest, highest].
template <class F, class Value>
void installNumber(CommandSet& commands, const std::string& name, FieldOf<typename F::Client, Value> field,
                   Value lowest, Value highest) {
  // The lambdas capture name, field and bounds by value, because they outlive this call.
  const std::string family = F::kName;
  commands.add(family + ".Set" + name, [=](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(2);
    typename F::Client& client = F::client(state, arguments.id(0));
    Value value;
    // The argument is read at the width of Value, so the INT64 settings and the INT32 settings
    // each take their own argument type.
    if constexpr (std::is_same_v<Value, int64_t>) {
      value = arguments.int64(1);
    } else {
      value = arguments.int32(1);
    }
    // Both bounds are inclusive. A timeout of 0 is refused when lowest is 1, while a retry count
    // of 0 is accepted.
    if (value < lowest || value > highest) {
      throw remote::InvalidConfig(name + " " + std::to_string(value) + " is outside [" + std::to_string(lowest) + ", " +
                                  std::to_string(highest) + "]");
    }
    // field returns a reference into the client, so this assignment changes the stored setting.
    field(client) = value;
    return none();
  });
  commands.add(family + ".Get" + name, [=](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const Value value = field(F::client(state, arguments.id(0)));
    if constexpr (std::is_same_v<Value, int64_t>) {
      return int64Value(value);
    } else {
      return int32Value(value);
    }
  });
}

template <class F>
void installFlag(CommandSet& commands, const std::string& name, FieldOf<typename F::Client, bool> field) {
  const std::string family = F::kName;
  commands.add(family + ".Set" + name, [=](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(2);
    field(F::client(state, arguments.id(0))) = arguments.flag(1);
    return none();
  });
  commands.add(family + ".Get" + name, [=](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    // The flag is reported as INT32 1 or 0.
    return int32Value(field(F::client(state, arguments.id(0))) ? 1 : 0);
  });
}

template <class F>
void installPolicy(CommandSet& commands) {
  const std::string family = F::kName;
  commands.add(family + ".SetRetransmissionPolicy", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(2);
    typename F::Client& client = F::client(state, arguments.id(0));
    const int32_t policy = arguments.int32(1);
    // Only the two DhcpPolicy constants are accepted, and any other value leaves the policy
    // unchanged.
    if (policy != DhcpPolicy::kRfcSuggested && policy != DhcpPolicy::kFixedTiming) {
      throw remote::InvalidConfig("Retransmission policy " + std::to_string(policy) + " is neither 110 nor 120");
    }
    client.policy = policy;
    return none();
  });
  commands.add(family + ".GetRetransmissionPolicy", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    return int32Value(F::client(state, arguments.id(0)).policy);
  });
  // Registered here, inside installPolicy, so both families get the ReleaseEnabled pair.
  installFlag<F>(commands, "ReleaseEnabled", [](typename F::Client& client) -> bool& { return client.releaseOnDestroy; });
}

void installV4Settings(CommandSet& commands) {
  installPolicy<V4>(commands);
  installFlag<V4>(commands, "BroadcastFlag", [](Dhcpv4Client& client) -> bool& { return client.broadcast; });
  // Member pointers let one helper serve the Discover and Request settings. Timeouts start at 1
  // and retry counts at 0.
  const auto timeout = [&](const std::string& name, int64_t Dhcpv4Client::*member) {
    installNumber<V4, int64_t>(commands, name, [member](Dhcpv4Client& client) -> int64_t& { return client.*member; },
                               1, DhcpPolicy::kMaximumTime);
  };
  const auto retries = [&](const std::string& name, int32_t Dhcpv4Client::*member) {
    installNumber<V4, int32_t>(commands, name, [member](Dhcpv4Client& client) -> int32_t& { return client.*member; },
                               0, DhcpPolicy::kMaximumRetries);
  };
  timeout("InitialDiscoverTimeout", &Dhcpv4Client::discoverTimeout);
  retries("MaximumDiscoverRetries", &Dhcpv4Client::discoverRetries);
  timeout("InitialRequestTimeout", &Dhcpv4Client::requestTimeout);
  retries("MaximumRequestRetries", &Dhcpv4Client::requestRetries);
}

void installV6Settings(CommandSet& commands) {
  installPolicy<V6>(commands);
  // The names are indexed by stage, so their order must match the order of client.stages.
  const char* stages[Dhcpv6Client::kStageCount] = {"Solicit", "Request", "Confirm", "Renew", "Inform"};
  using Timing = Dhcpv6Client::Timing;
  // For example, stage 0 with "InitialTimeout" registers "DHCPv6.SetSolicitInitialTimeout" and
  // "DHCPv6.GetSolicitInitialTimeout".
  for (size_t stage = 0; stage < Dhcpv6Client::kStageCount; ++stage) {
    const std::string prefix = stages[stage];
    // Captures prefix by reference, which holds only because it is called inside this iteration.
    // The registered accessor captures stage and member by value.
    const auto time = [&](const std::string& name, int64_t Timing::*member, int64_t lowest) {
      installNumber<V6, int64_t>(
          commands, prefix + name,
          [stage, member](Dhcpv6Client& client) -> int64_t& { return client.stages[stage].*member; }, lowest,
          DhcpPolicy::kMaximumTime);
    };
    // InitialTimeout must be at least 1, while MaxTimeout and MaxDuration may be 0.
    time("InitialTimeout", &Timing::initialTimeout, 1);
    time("MaxTimeout", &Timing::maxTimeout, 0);
    time("MaxDuration", &Timing::maxDuration, 0);
    installNumber<V6, int32_t>(
        commands, prefix + "MaxRetries",
        [stage](Dhcpv6Client& client) -> int32_t& { return client.stages[stage].maxRetries; }, 0,
        DhcpPolicy::kMaximumRetries);
  }
}

// --- The DHCPv4 lease's fields ------------------------------------------------------

// Whether the client of information `id` holds its lease at `now`.
bool holdsLease(ModelState& state, const RemoteId& id) {
  // Uses the phase at the model's current time, so a lease counts as held only while the client is
  // Bound.
  return clientOfInformation<V4>(state, id).exchange.phase(state.now()) == DhcpClientModel::Phase::Bound;
}

template <class Reply>
void installLeaseField(CommandSet& commands, const std::string& name, Reply reply) {
  // Each command computes holdsLease once and passes the result to its reply, which may ignore it.
  commands.add("DHCPv4.SessionInfo." + name, [reply](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const RemoteId id = arguments.id(0);
    return reply(state, id, holdsLease(state, id));
  });
}

// Without a lease both lists are empty. With one, the numbers and values pair up by position.
RecursiveAttribute options(ModelState& state, bool held) {
  std::vector<int64_t> numbers;
  std::vector<std::string> values;
  if (held) {
    const std::string server = ip_addresses::ipv4Text(LayerState::kServicesIpv4);
    // Each number pairs with the value at the same position below.
    numbers = {1, 3, 6, 51, 53, 54};
    values = {ip_addresses::ipv4Text(LayerState::kLeaseNetmask), server, server,
              std::to_string(state.layers().services().leaseTime / kNanosecondsPerSecond),
              std::to_string(kAckMessageType), server};
  }
  return rpc::makeListAttribute({rpc::makeInt64Attribute(std::move(numbers)), rpc::makeStringAttribute(std::move(values))});
}

void installLeaseFields(CommandSet& commands) {
  // The server's text is computed once, at install time, and captured by value by the replies
  // below.
  const std::string server = ip_addresses::ipv4Text(LayerState::kServicesIpv4);
  installLeaseField(commands, "GetDHCPOptions",
                    [](ModelState& state, const RemoteId&, bool held) { return options(state, held); });
  installLeaseField(commands, "GetSiAddr", [server](ModelState&, const RemoteId&, bool held) {
    return textValue(held ? server : kUnspecified);
  });
  installLeaseField(commands, "GetGiAddr",
                    [](ModelState&, const RemoteId&, bool) { return textValue(kUnspecified); });
  installLeaseField(commands, "GetDHCPServerAddr", [server](ModelState&, const RemoteId&, bool held) {
    return textValue(held ? server : kUnspecified);
  });
  installLeaseField(commands, "GetLeaseTime", [](ModelState& state, const RemoteId&, bool held) {
    return int64Value(held ? state.layers().services().leaseTime : 0);
  });
  installLeaseField(commands, "GetTransactionID", [](ModelState& state, const RemoteId& id, bool) {
    // Reported whether or not a lease is held; the value is cast to INT32.
    return int32Value(static_cast<int32_t>(clientOfInformation<V4>(state, id).exchange.transactionId()));
  });
}

}  // namespace

// Registers the exchange and session information commands of both families, then the settings of
// each family, then the DHCPv4 lease fields.
void DhcpCommands::install(CommandSet& commands) {
  installExchange<V4>(commands);
  installExchange<V6>(commands);
  installV4Settings(commands);
  installV6Settings(commands);
  installLeaseFields(commands);
}

}  // namespace sim
