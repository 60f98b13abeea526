#ifndef TRELLIMOND_TESTS_SUPPORT_LAYER_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_LAYER_FIXTURE_H_

// A modelled test server that also answers the commands of the layer
// configurations, which the model does not serve: each with a fixed answer
// (done for setters and actions, a fixed id for creating commands, a fixed
// value for getters) that a test replaces with Answer, Refuse or its own
// handler. The command set is fixed when the server connects (on first use):
// a test that needs a command to be missing calls ConnectWithout first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "api/commands/dhcpv6_stage_settings.h"
#include "api/layers/ethernet_configuration.h"
#include "rpc/recursive_attribute.h"
#include "sim/reply.h"
#include "sim/request.h"
#include "tests/support/model_server_fixture.h"

namespace testing_support {

using Quorvane::RPC::makeInt64Attribute;
using Quorvane::RPC::makeIntAttribute;
using Quorvane::RPC::makeListAttribute;
using Quorvane::RPC::makeStringAttribute;

// The ids the creating commands answer with (both kinds of id).
constexpr int64_t kPppId = 7100;
constexpr int64_t kDhcpv4Id = 7200;
constexpr char kDhcpv6Id[] = "dhcpv6-1";
constexpr int64_t kIgmpId = 7300;
constexpr char kMldId[] = "mld-1";
constexpr int64_t kDhcpv4SessionId = 7400;
constexpr int64_t kDhcpv6SessionId = 7500;

// A statistics reply: LIST[INT64[time stamp], LIST[STRING names, INT64 values]].
inline RecursiveAttribute Stats(int64_t timestamp, std::vector<std::string> names, std::vector<int64_t> values) {
  return makeListAttribute({makeInt64Attribute({timestamp}),
                            makeListAttribute({makeStringAttribute(std::move(names)),
                                               makeInt64Attribute(std::move(values))})});
}

class LayerFixture : public ModelServerFixture {
 protected:
  LayerFixture() {
    for (const char* command : kDone) Done(command);
    Answer("PPP.CreateOnTopOfPPPoE", makeInt64Attribute({kPppId}));
    Answer("DHCPv4.Create", makeInt64Attribute({kDhcpv4Id}));
    Answer("DHCPv6.Create", makeStringAttribute({kDhcpv6Id}));
    Answer("IGMP.Create", makeInt64Attribute({kIgmpId}));
    Answer("MLD.Create", makeStringAttribute({kMldId}));
    Answer("DHCPv4.SessionInfo.CreateSessionInfo", makeInt64Attribute({kDhcpv4SessionId}));
    Answer("DHCPv6.SessionInfo.CreateSessionInfo", makeInt64Attribute({kDhcpv6SessionId}));
    for (const char* command : kStats) Answer(command, Stats(1000, {"Rx", "Tx"}, {3, 4}));
    for (const char* command : kTexts) Answer(command, makeStringAttribute({"text"}));
    for (const char* command : kIntegers) Answer(command, makeIntAttribute({1}));
    for (const char* command : kInt64s) Answer(command, makeInt64Attribute({1}));
    for (const char* command : kLists) Answer(command, makeStringAttribute({}));
    Answer("DHCPv4.SessionInfo.GetDHCPOptions", makeListAttribute({makeInt64Attribute({}), makeStringAttribute({})}));
#define TRELLIMOND_ANSWER_DHCPV6_SETTING(Stage, Setting, Type) \
  Done("DHCPv6.Set" #Stage #Setting);                           \
  Answer("DHCPv6.Get" #Stage #Setting, SettingValue<Type>(1));
    TRELLIMOND_DHCPV6_STAGE_SETTINGS(TRELLIMOND_ANSWER_DHCPV6_SETTING)
#undef TRELLIMOND_ANSWER_DHCPV6_SETTING
  }

  // A one-element node of the kind that carries a `Type` value.
  template <class Type>
  static RecursiveAttribute SettingValue(Type value) {
    if constexpr (sizeof(Type) == sizeof(int64_t)) {
      return makeInt64Attribute({value});
    } else {
      return makeIntAttribute({value});
    }
  }
  // noexcept: the members' destructors may throw, the fixture's must not.
  ~LayerFixture() noexcept override {}

  // Connects to a server whose command set lacks `absent`. REQUIRES: not
  // connected yet.
  API::TrellimondServer* ConnectWithout(const std::vector<std::string>& absent) {
    std::vector<std::string> names = model_.commandNames();
    for (const std::string& name : handled_) names.push_back(name);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) {
                                 return std::find(absent.begin(), absent.end(), name) != absent.end();
                               }),
                names.end());
    stand_in_.setCommands(std::move(names));
    return Server();
  }

  // A new port on trunk-1-1 with its Ethernet configuration; the requests
  // so far are forgotten.
  API::TrellimondPort* EthernetPort() {
    API::TrellimondPort* port = NewPort();
    port->Layer2EthIISet();
    stand_in_.clearRequests();
    return port;
  }

  // Answers `command` with code 100 and `value` from now on.
  void Answer(const std::string& command, const RecursiveAttribute& value) {
    Handle(command, [value](const sim::Request&, sim::Reply& reply) { reply.value(value); });
  }
  // Answers `command` with code 100 and no value from now on.
  void Done(const std::string& command) {
    Handle(command, [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  }
  // Answers `command` with the remote error `type_names`, `message`.
  void Refuse(const std::string& command, std::vector<std::string> type_names, std::string message = "refused") {
    Handle(command, [type_names, message](const sim::Request&, sim::Reply& reply) {
      reply.error(type_names, message);
    });
  }
  void Handle(const std::string& command, sim::StandInServer::Handler handler) {
    stand_in_.handle(command, std::move(handler));
    if (std::find(handled_.begin(), handled_.end(), command) == handled_.end()) handled_.push_back(command);
  }

  // The argument text "LIST[<id>, <rest>]" of a command for `object`.
  static std::string On(const Quorvane::RPC::RemoteIdGetter& object, const std::string& rest = "") {
    return "LIST[" + IdText(object.getRemoteId()) + (rest.empty() ? "" : ", " + rest) + "]";
  }

 private:
  static constexpr const char* kDone[] = {
      "VLAN.SetId", "VLAN.SetPriority", "VLAN.SetDropEligible", "VLAN.SetIdByIndex", "VLAN.SetPriorityByIndex",
      "VLAN.SetDropEligibleByIndex", "VLAN.SetProtocolIdByIndex", "PPPoE.Client.SetServiceName",
      "PPPoE.Client.Terminate", "PPP.PAP.SetConfig", "PPP.CHAP.SetSecret", "PPP.IPv4CP.SetLocalIPAddress",
      "PPP.IPv4CP.SetLocalIPAddressPeerProvided", "PPP.IPv4CP.Open", "PPP.IPv4CP.Close", "PPP.IPv6CP.Open",
      "PPP.IPv6CP.Close", "IPv4.SetIP", "IPv4.SetNetmask", "IPv4.SetGateway", "IPv4.SendGratuitousARPRequest",
      "IPv4.SendGratuitousARPReply", "IPv6.AddManualIP", "IPv6.RemoveManualIP", "IPv6.ClearManualIPs",
      "IPv6.SetGateway", "IPv6.StatelessAutoconfiguration", "DHCPv4.Perform", "DHCPv4.Release",
      "DHCPv4.SetBroadcastFlag", "DHCPv4.SetReleaseEnabled", "DHCPv4.SetRetransmissionPolicy",
      "DHCPv4.SetInitialDiscoverTimeout", "DHCPv4.SetMaximumDiscoverRetries", "DHCPv4.SetInitialRequestTimeout",
      "DHCPv4.SetMaximumRequestRetries", "DHCPv6.Perform", "DHCPv6.Release", "DHCPv6.SetReleaseEnabled",
      "DHCPv6.SetRetransmissionPolicy"};
  static constexpr const char* kStats[] = {"DHCPv4.SessionInfo.GetCurrentStats",
                                           "DHCPv6.SessionInfo.GetCurrentStats"};
  static constexpr const char* kTexts[] = {
      "PPP.IPv4CP.GetLocalIPAddress", "PPP.IPv4CP.GetRemoteIPAddress", "PPP.IPv6CP.GetLocalInterfaceId",
      "PPP.IPv6CP.GetRemoteInterfaceId", "IPv4.GetIP", "IPv4.GetNetmask", "IPv4.GetGateway", "IPv4.ResolveIP",
      "IPv6.GetLinkLocalIP", "IPv6.GetGateway", "IPv6.NeighborDiscovery", "IPv6.Resolve",
      "IPv6.SelectSourceAddress", "DHCPv4.SessionInfo.GetSiAddr", "DHCPv4.SessionInfo.GetGiAddr",
      "DHCPv4.SessionInfo.GetDHCPServerAddr"};
  static constexpr const char* kIntegers[] = {
      "VLAN.GetId", "VLAN.GetPriority", "VLAN.GetDropEligible", "VLAN.GetIdByIndex", "VLAN.GetPriorityByIndex",
      "VLAN.GetDropEligibleByIndex", "VLAN.GetProtocolIdByIndex", "PPPoE.Client.Start", "PPPoE.Client.GetStatus",
      "DHCPv4.GetBroadcastFlag", "DHCPv4.GetReleaseEnabled", "DHCPv4.GetRetransmissionPolicy",
      "DHCPv4.GetMaximumDiscoverRetries", "DHCPv4.GetMaximumRequestRetries", "DHCPv6.GetReleaseEnabled",
      "DHCPv6.GetRetransmissionPolicy", "DHCPv4.SessionInfo.GetTransactionID"};
  static constexpr const char* kInt64s[] = {"DHCPv4.GetInitialDiscoverTimeout", "DHCPv4.GetInitialRequestTimeout",
                                            "DHCPv4.SessionInfo.GetLeaseTime"};
  static constexpr const char* kLists[] = {"IPv6.GetManualIPs", "IPv6.GetStatelessIPs", "IPv6.GetDHCPIPs",
                                           "IPv6.GetRouters"};

  std::vector<std::string> handled_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_LAYER_FIXTURE_H_
