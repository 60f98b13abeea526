/*
 * Registers the PPPoE client and PPP commands on a CommandSet. Each command checks its argument
 * count, looks up the client or PPP object named by argument 0, and then reads or changes it.
 * Start is the one deferred command: planSession decides how a new session will go, the client
 * model records that plan, and a LaterAnswer turns the plan into a session id or an error at the
 * client's answer time. The Get commands report negotiated values only while the link is up and
 * the protocol is open; otherwise they report the configured values.
 */
#include "sim/pppoe_commands.h"

#include <string>

#include "rpc/remote_errors.h"
#include "sim/command_helpers.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using command_helpers::int32Value;
using command_helpers::none;
using command_helpers::textValue;
using Failure = PppoeClientModel::Failure;
using rpc::RecursiveAttribute;
using rpc::RemoteId;

namespace {

// Object kinds passed to addObject; they are also used in the ProtocolInUse error.
constexpr char kPppoeClient[] = "PPPoE.Client";
constexpr char kPpp[] = "PPP";
// Every text argument is capped at the PPP credential length, so service names and addresses share
// the credentials' limit.
constexpr size_t kMaximumTextLength = PppModel::kMaximumCredentialLength;
// Reported as the remote interface id when no session of this client has ever come up.
constexpr char kNoInterfaceId[] = "0:0:0:0";

// Wraps a command on a PPPoE client. It checks the argument count against `arity`, resolves
// argument 0 as the client, and calls body(state, client, arguments).
template <class Body>
CommandSet::Function onClient(size_t arity, Body body) {
  return [arity, body](ModelState& state, const ArgumentReader& arguments) -> RecursiveAttribute {
    arguments.expectCount(arity);
    return body(state, state.pppoeClient(arguments.id(0)), arguments);
  };
}

// A command on a PPP object; body(state, ppp, its PPPoE client, arguments).
template <class Body>
CommandSet::Function onPpp(size_t arity, Body body) {
  return [arity, body](ModelState& state, const ArgumentReader& arguments) -> RecursiveAttribute {
    arguments.expectCount(arity);
    // The client is reached through the id stored in the PPP object, not through a second
    // argument.
    PppModel& ppp = state.ppp(arguments.id(0));
    return body(state, ppp, state.layers().pppoeClient(ppp.pppoeClient), arguments);
  };
}

// An empty refusedSecret refuses nothing. Otherwise, a credential equal to it is refused, for
// example refusedSecret "x" with password "x".
bool refused(const NetworkServices& services, const std::string& credential) {
  return !services.refusedSecret.empty() && credential == services.refusedSecret;
}

// How a session that `client` starts now goes.
PppoeClientModel::Plan planSession(ModelState& state, const PppoeClientModel& client) {
  LayerState& layers = state.layers();
  const NetworkServices& services = layers.services();
  PppoeClientModel::Plan plan;
  if (!services.accessConcentrator) {
    plan.failure = Failure::NoConcentrator;
    return plan;
  }
  if (!services.refusedServiceName.empty() && client.serviceName() == services.refusedServiceName) {
    plan.failure = Failure::ServiceName;
    return plan;
  }
  const std::optional<int32_t> session = layers.nextSessionId(state.now());
  if (!session) {
    plan.failure = Failure::NoConcentrator;  // it answers no client once every session id is taken
    return plan;
  }
  plan.sessionId = *session;
  // 0 means no address was proposed, so the concentrator assigns one below.
  ip_addresses::Ipv4 proposed = 0;
  if (client.ppp()) {
    const PppModel& ppp = layers.ppp(*client.ppp());
    proposed = ppp.proposedAddress;
    // CHAP wins when a secret is set. PAP counts only when both peer id and password are set. With
    // neither, nothing can be refused.
    const bool by_chap = ppp.chapSecret.has_value();
    const bool by_pap = !by_chap && ppp.papPeerId && ppp.papPassword;
    // This does not return early, so the session id and negotiated values below are filled even
    // for a refused credential.
    if ((by_chap && refused(services, *ppp.chapSecret)) || (by_pap && refused(services, *ppp.papPassword))) {
      plan.failure = Failure::Authentication;
    }
  }
  // With no proposal, the address is derived from the session id. Session 5 gets the
  // concentrator's address plus 5, which keeps sessions of different clients on distinct
  // addresses.
  plan.negotiated.local = proposed != 0 ? proposed : LayerState::kConcentratorIpv4 + static_cast<uint32_t>(*session);
  plan.negotiated.remote = LayerState::kConcentratorIpv4;
  plan.negotiated.localId = ip_addresses::interfaceIdOf(layers.macOf(client.port()));
  plan.negotiated.remoteId = ip_addresses::interfaceIdOf(LayerState::kConcentratorMac);
  return plan;
}

// If the link is already up, the current session id is answered at once. If a start is still in
// progress, this request joins it without starting anew. Otherwise (initial, failed or terminated)
// a fresh session is planned and started, which bumps the generation.
CommandSet::Answer start(ModelState& state, const ArgumentReader& arguments) {
  arguments.expectCount(1);
  const RemoteId id = arguments.id(0);
  PppoeClientModel& client = state.pppoeClient(id);
  const int64_t now = state.now();
  if (client.up(now)) return int32Value(client.plan().sessionId);
  if (!client.starting(now)) {
    const NetworkServices& services = state.layers().services();
    client.start(now, services.roundTrip, services.discoveryTimeout, planSession(state, client));
  }
  // The generation is captured so that the deferred answer can tell whether this session was
  // terminated or replaced before its answer time.
  const uint64_t generation = client.generation();
  return LaterAnswer{client.answerTime(), [id, generation](ModelState& later) -> RecursiveAttribute {
                       const PppoeClientModel& ended = later.pppoeClient(id);
                       // Interruption is checked before the plan's failure, so a Terminate during
                       // setup always yields SessionUnavailable, even for a session planned to
                       // fail.
                       if (ended.interrupted(generation)) {
                         throw remote::SessionUnavailable("The session was terminated before it came up");
                       }
                       switch (ended.plan().failure) {
                         case Failure::NoConcentrator:
                           throw remote::PPPoEDiscoveryTimeout("No access concentrator answered");
                         case Failure::ServiceName:
                           throw remote::PPPoEServiceNameError(ended.serviceName());
                         case Failure::Authentication:
                           throw remote::InitializationError(
                               "PPP authentication failed: the access concentrator refused the credentials");
                         case Failure::None:
                           break;
                       }
                       return int32Value(ended.plan().sessionId);
                     }};
}

void installClient(CommandSet& commands) {
  commands.add("PPPoE.Client.Create", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const RemoteId port = state.port(arguments.id(0)).id();
    const RemoteId id = state.addObject(kPppoeClient, port);
    state.layers().addPppoeClient(id, port);
    return id.pack();
  });
  commands.add("PPPoE.Client.SetServiceName",
               onClient(2, [](ModelState&, PppoeClientModel& client, const ArgumentReader& arguments) {
                 client.setServiceName(arguments.text(1, kMaximumTextLength));
                 return none();
               }));
  commands.addLater("PPPoE.Client.Start", start);
  commands.add("PPPoE.Client.Terminate",
               onClient(1, [](ModelState& state, PppoeClientModel& client, const ArgumentReader&) {
                 client.terminate(state.now());
                 return none();
               }));
  commands.add("PPPoE.Client.GetStatus",
               onClient(1, [](ModelState& state, PppoeClientModel& client, const ArgumentReader&) {
                 return int32Value(static_cast<int32_t>(client.status(state.now())));
               }));
  commands.add("PPP.CreateOnTopOfPPPoE",
               onClient(1, [](ModelState& state, PppoeClientModel& client, const ArgumentReader& arguments) {
                 // Each client gets at most one PPP object; a second create is refused with
                 // ProtocolInUse.
                 if (client.ppp()) throw remote::ProtocolInUse(kPpp);
                 // The PPP object is registered under the client's id, which is how onPpp finds
                 // its client later.
                 const RemoteId id = state.addObject(kPpp, arguments.id(0));
                 state.layers().addPpp(id, arguments.id(0));
                 return id.pack();
               }));
}

void installAuthentication(CommandSet& commands) {
  commands.add("PPP.PAP.SetConfig",
               onPpp(3, [](ModelState&, PppModel& ppp, PppoeClientModel&, const ArgumentReader& arguments) {
                 // Both texts are read before either is stored, so an overlong password leaves the
                 // earlier peer id and password unchanged.
                 std::string peer = arguments.text(1, kMaximumTextLength);
                 std::string password = arguments.text(2, kMaximumTextLength);
                 ppp.papPeerId = std::move(peer);
                 ppp.papPassword = std::move(password);
                 return none();
               }));
  commands.add("PPP.CHAP.SetSecret",
               onPpp(2, [](ModelState&, PppModel& ppp, PppoeClientModel&, const ArgumentReader& arguments) {
                 // Once a secret is set, planSession checks CHAP instead of PAP at the next start.
                 ppp.chapSecret = arguments.text(1, kMaximumTextLength);
                 return none();
               }));
}

// Open and Close of a network control protocol.
void installAdministration(CommandSet& commands, const std::string& protocol, bool PppModel::*open) {
  for (const bool opening : {true, false}) {
    commands.add("PPP." + protocol + (opening ? ".Open" : ".Close"),
                 onPpp(1, [open, opening](ModelState&, PppModel& ppp, PppoeClientModel&, const ArgumentReader&) {
                   ppp.*open = opening;
                   return none();
                 }));
  }
}

void installIpcp(CommandSet& commands) {
  commands.add("PPP.IPv4CP.SetLocalIPAddress",
               onPpp(2, [](ModelState&, PppModel& ppp, PppoeClientModel&, const ArgumentReader& arguments) {
                 const std::string text = arguments.text(1, kMaximumTextLength);
                 const std::optional<ip_addresses::Ipv4> address = ip_addresses::parseIpv4(text);
                 if (!address || (*address != 0 && !ip_addresses::isIpv4Host(*address))) {
                   throw remote::BadIPv4Address(text);
                 }
                 ppp.proposedAddress = *address;
                 return none();
               }));
  commands.add("PPP.IPv4CP.SetLocalIPAddressPeerProvided",
               onPpp(1, [](ModelState&, PppModel& ppp, PppoeClientModel&, const ArgumentReader&) {
                 ppp.proposedAddress = 0;
                 return none();
               }));
  commands.add("PPP.IPv4CP.GetLocalIPAddress",
               onPpp(1, [](ModelState& state, PppModel& ppp, PppoeClientModel& client, const ArgumentReader&) {
                 const bool negotiated = ppp.ipcpOpen && client.up(state.now());
                 return textValue(
                     ip_addresses::ipv4Text(negotiated ? client.plan().negotiated.local : ppp.proposedAddress));
               }));
  commands.add("PPP.IPv4CP.GetRemoteIPAddress",
               onPpp(1, [](ModelState& state, PppModel&, PppoeClientModel& client, const ArgumentReader&) {
                 // lastNegotiated can come from an earlier session, so the remote address stays
                 // readable after Terminate until a later session comes up.
                 const auto last = client.lastNegotiated(state.now());
                 return textValue(ip_addresses::ipv4Text(last ? last->remote : 0));
               }));
  installAdministration(commands, "IPv4CP", &PppModel::ipcpOpen);
}

void installIpv6cp(CommandSet& commands) {
  commands.add("PPP.IPv6CP.GetLocalInterfaceId",
               onPpp(1, [](ModelState& state, PppModel& ppp, PppoeClientModel& client, const ArgumentReader&) {
                 // Without negotiation, the local id is still derived from the port's MAC. That is
                 // the same source the plan uses, so the value does not change when the link comes
                 // up.
                 const bool negotiated = ppp.ipv6cpOpen && client.up(state.now());
                 return textValue(ip_addresses::interfaceIdText(
                     negotiated ? client.plan().negotiated.localId
                                : ip_addresses::interfaceIdOf(state.layers().macOf(client.port()))));
               }));
  commands.add("PPP.IPv6CP.GetRemoteInterfaceId",
               onPpp(1, [](ModelState& state, PppModel&, PppoeClientModel& client, const ArgumentReader&) {
                 const auto last = client.lastNegotiated(state.now());
                 return textValue(last ? ip_addresses::interfaceIdText(last->remoteId) : kNoInterfaceId);
               }));
  installAdministration(commands, "IPv6CP", &PppModel::ipv6cpOpen);
}

}  // namespace

void PppoeCommands::install(CommandSet& commands) {
  installClient(commands);
  installAuthentication(commands);
  installIpcp(commands);
  installIpv6cp(commands);
}

}  // namespace sim
