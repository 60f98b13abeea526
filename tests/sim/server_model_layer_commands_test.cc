// The layer commands of the server model through a real client: ids of the
// configured form, strict arguments, the server's errors, and the values
// it keeps.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "tests/support/layer_bench.h"

namespace {

using Quorvane::RPC::AttributeKind;
using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using sim::IdForm;
using sim::ServerLayout;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::LayerBench;
using testing_support::listOf;
using testing_support::textNode;
using testing_support::textOf;

using Names = std::vector<std::string>;
// Error chains are compared whole: each list runs from DomainError down to the specific name,
// which some tests also read alone with back(); this one answers wrong argument kinds or counts,
// stale ids and values out of range.
const Names kInvalidConfig{"DomainError", "ConfigError", "InvalidConfig"};
// Both address chains share BadIPAddress and differ only in their last name, so a refused IPv4
// text and a refused IPv6 text can be told apart by back() alone.
const Names kBadIpv4{"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"};
const Names kBadIpv6{"DomainError", "ConfigError", "BadIPAddress", "BadIPv6Address"};
// Refusal for a second protocol where one is already held; its message carries only the protocol's
// name.
const Names kProtocolInUse{"DomainError", "ConfigError", "ProtocolInUse"};

// Interface index whose port the VLAN test expects to refuse even its first tag with
// MaxVLANCountExceeded.
constexpr size_t kUsbInterface = 5;

// Reads a LIST of STRING nodes as plain texts, the form in which GetManualIPs answers; an empty
// list gives an empty vector.
std::vector<std::string> texts(const RecursiveAttribute& node) { return node.elements<std::string>(); }

// One object of every layer kind, on ports of their own.
struct Objects {
  // Creation order matters: each object is made on one made before it, and ipv4 and ipv6 come
  // before DHCPv4.Create and DHCPv6.Create because the protocol test below expects those to be
  // refused with IncompleteConfig on a port without them.
  explicit Objects(LayerBench& bench) {
    port = bench.port();
    ipv4 = bench.create("IPv4.AddIPv4Protocol", port);
    ipv6 = bench.create("IPv6.AddIPv6Protocol", port);
    dhcpv4 = bench.create("DHCPv4.Create", port);
    dhcpv6 = bench.create("DHCPv6.Create", port);
    // The session information objects are made on the DHCP clients, not on the port.
    info4 = bench.create("DHCPv4.SessionInfo.CreateSessionInfo", dhcpv4);
    info6 = bench.create("DHCPv6.SessionInfo.CreateSessionInfo", dhcpv6);
    pppoe = bench.create("PPPoE.Client.Create", port);
    // The PPP object is made on the PPPoE client; the protocol test expects a second one on the
    // same client to be refused.
    ppp = bench.create("PPP.CreateOnTopOfPPPoE", pppoe);
    igmp = bench.create("IGMP.Create", ipv4);
    mld = bench.create("MLD.Create", ipv6);
  }
  // Looks a member up by the short name used in the test tables and in the argument notation; the
  // map is rebuilt on each call and points into this object, so the returned reference lives as
  // long as the Objects.
  const RemoteId& named(const std::string& name) const {
    const std::map<std::string, const RemoteId*> all = {
        {"port", &port},   {"ipv4", &ipv4},   {"ipv6", &ipv6}, {"dhcpv4", &dhcpv4}, {"dhcpv6", &dhcpv6},
        {"info4", &info4}, {"info6", &info6}, {"pppoe", &pppoe}, {"ppp", &ppp},     {"igmp", &igmp},
        {"mld", &mld}};
    // at() throws std::out_of_range for a name not in the map, so a misspelt name fails the
    // calling test instead of reading a wrong id.
    return *all.at(name);
  }
  RemoteId port, ipv4, ipv6, dhcpv4, dhcpv6, info4, info6, pppoe, ppp, igmp, mld;
};

// Suffix gtest appends to each instantiated test name, so a failure shows IntegerIds or TextIds.
std::string formName(const testing::TestParamInfo<IdForm>& info) {
  return info.param == IdForm::Integer ? "IntegerIds" : "TextIds";
}

class LayerIdFormTest : public testing::TestWithParam<IdForm> {
 protected:
  // GetParam() is static in gtest, so the layout can be built while bench_ is being initialised,
  // before the test body runs.
  static ServerLayout layout() {
    ServerLayout layout;
    layout.idForm = GetParam();
    return layout;
  }
  // A fresh bench for each test, so no object or setting carries over between the integer and text
  // runs.
  LayerBench bench_{layout()};
};

INSTANTIATE_TEST_SUITE_P(BothForms, LayerIdFormTest, testing::Values(IdForm::Integer, IdForm::Text), formName);

TEST_P(LayerIdFormTest, LayerObjectsHangUnderWhatCreatedThemWithIdsOfTheConfiguredForm) {
  const Objects objects(bench_);
  const struct {
    const char* name;
    const char* kind;
    const char* parent;
  } expected[] = {
      {"ipv4", "IPv4", "port"},    {"ipv6", "IPv6", "port"},
      {"dhcpv4", "DHCPv4", "ipv4"}, {"dhcpv6", "DHCPv6", "ipv6"},
      {"info4", "DHCPv4.SessionInfo", "dhcpv4"}, {"info6", "DHCPv6.SessionInfo", "dhcpv6"},
      {"pppoe", "PPPoE.Client", "port"}, {"ppp", "PPP", "pppoe"},
      {"igmp", "IGMP", "ipv4"},    {"mld", "MLD", "ipv6"},
  };
  // With integer ids every packed id is expected to be an INT64 node, with text ids a STRING node.
  const AttributeKind kind = GetParam() == IdForm::Integer ? AttributeKind::Int64 : AttributeKind::String;
  // Collects the ten ids; the size check after the loop fails if any two objects share an id.
  std::set<RemoteId> distinct;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    const RemoteId& id = objects.named(e.name);
    EXPECT_EQ(id.pack().kind(), kind);
    distinct.insert(id);
    // The model's own record of the object, read without going through the client, gives its kind
    // and parent.
    const auto object = bench_.model().object(id);
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->kind, e.kind);
    // The parent is looked up by its short name in the same Objects, so this compares ids, not
    // kinds.
    EXPECT_EQ(object->parent, objects.named(e.parent));
  }
  EXPECT_EQ(distinct.size(), std::size(expected));

  // The port takes everything with it, and what was under it names nothing.
  bench_.ask("Port.Destroy", {objects.port.pack()});
  // Destroying the port removes every object below it however deep, so the PPP object under the
  // PPPoE client and the session information under the DHCP clients are gone too.
  for (const auto& e : expected) EXPECT_FALSE(bench_.model().object(objects.named(e.name)).has_value()) << e.name;
  // A stale id is refused like any unknown one, with InvalidConfig, both by a getter and by a
  // command with a further argument.
  EXPECT_EQ(bench_.refusal("IPv4.GetIP", {objects.ipv4.pack()}).typeNames(), kInvalidConfig);
  EXPECT_EQ(bench_.refusal("PPP.CHAP.SetSecret", {objects.ppp.pack(), textNode("s")}).typeNames(), kInvalidConfig);
}

// The arguments of every layer command, in a small notation: object names
// (Objects), "i:N" an INT32, "l:N" an INT64, "s:TEXT" a STRING.
const std::map<std::string, std::string> kValidArguments = {
    {"VLAN.AddVLANTag", "port"},
    {"VLAN.GetCount", "port"},
    {"VLAN.GetIdByIndex", "port i:0"},
    {"VLAN.SetIdByIndex", "port i:0 i:7"},
    {"VLAN.GetPriorityByIndex", "port i:0"},
    {"VLAN.SetPriorityByIndex", "port i:0 i:3"},
    {"VLAN.GetDropEligibleByIndex", "port i:0"},
    {"VLAN.SetDropEligibleByIndex", "port i:0 i:1"},
    {"VLAN.GetProtocolIdByIndex", "port i:0"},
    {"VLAN.SetProtocolIdByIndex", "port i:0 i:34984"},
    {"VLAN.GetId", "port"},
    {"VLAN.SetId", "port i:7"},
    {"VLAN.GetPriority", "port"},
    {"VLAN.SetPriority", "port i:3"},
    {"VLAN.GetDropEligible", "port"},
    {"VLAN.SetDropEligible", "port i:1"},
    {"IPv4.AddIPv4Protocol", "port"},
    {"IPv4.SetIP", "ipv4 s:10.0.0.5"},
    {"IPv4.GetIP", "ipv4"},
    {"IPv4.SetNetmask", "ipv4 s:255.255.255.0"},
    {"IPv4.GetNetmask", "ipv4"},
    {"IPv4.SetGateway", "ipv4 s:10.0.0.1"},
    {"IPv4.GetGateway", "ipv4"},
    {"IPv4.ResolveIP", "ipv4 s:10.0.0.1 i:1"},
    {"IPv4.SendGratuitousARPRequest", "ipv4"},
    {"IPv4.SendGratuitousARPReply", "ipv4"},
    {"IGMP.Create", "ipv4"},
    {"IGMP.Destroy", "igmp"},
    {"IPv6.AddIPv6Protocol", "port"},
    {"IPv6.AddManualIP", "ipv6 s:2001:db8::5 i:64"},
    {"IPv6.RemoveManualIP", "ipv6 s:2001:db8::5"},
    {"IPv6.ClearManualIPs", "ipv6"},
    {"IPv6.GetManualIPs", "ipv6"},
    {"IPv6.GetStatelessIPs", "ipv6"},
    {"IPv6.GetDHCPIPs", "ipv6"},
    {"IPv6.GetLinkLocalIP", "ipv6"},
    {"IPv6.SetGateway", "ipv6 s:fe80::1"},
    {"IPv6.GetGateway", "ipv6"},
    {"IPv6.GetRouters", "ipv6"},
    {"IPv6.StatelessAutoconfiguration", "ipv6"},
    {"IPv6.NeighborDiscovery", "ipv6 s:fe80::1"},
    {"IPv6.Resolve", "ipv6 s:fe80::1"},
    {"IPv6.SelectSourceAddress", "ipv6 s:2001:db8::9"},
    {"MLD.Create", "ipv6"},
    {"MLD.Destroy", "mld"},
    {"DHCPv4.Create", "port"},
    {"DHCPv4.Perform", "dhcpv4"},
    {"DHCPv4.Release", "dhcpv4"},
    {"DHCPv4.SetBroadcastFlag", "dhcpv4 i:0"},
    {"DHCPv4.GetBroadcastFlag", "dhcpv4"},
    {"DHCPv4.SetReleaseEnabled", "dhcpv4 i:0"},
    {"DHCPv4.GetReleaseEnabled", "dhcpv4"},
    {"DHCPv4.SetRetransmissionPolicy", "dhcpv4 i:120"},
    {"DHCPv4.GetRetransmissionPolicy", "dhcpv4"},
    {"DHCPv4.SetInitialDiscoverTimeout", "dhcpv4 l:2000000000"},
    {"DHCPv4.GetInitialDiscoverTimeout", "dhcpv4"},
    {"DHCPv4.SetMaximumDiscoverRetries", "dhcpv4 i:5"},
    {"DHCPv4.GetMaximumDiscoverRetries", "dhcpv4"},
    {"DHCPv4.SetInitialRequestTimeout", "dhcpv4 l:2000000000"},
    {"DHCPv4.GetInitialRequestTimeout", "dhcpv4"},
    {"DHCPv4.SetMaximumRequestRetries", "dhcpv4 i:5"},
    {"DHCPv4.GetMaximumRequestRetries", "dhcpv4"},
    {"DHCPv4.SessionInfo.CreateSessionInfo", "dhcpv4"},
    {"DHCPv4.SessionInfo.GetCurrentStats", "info4"},
    {"DHCPv4.SessionInfo.GetDHCPOptions", "info4"},
    {"DHCPv4.SessionInfo.GetSiAddr", "info4"},
    {"DHCPv4.SessionInfo.GetGiAddr", "info4"},
    {"DHCPv4.SessionInfo.GetDHCPServerAddr", "info4"},
    {"DHCPv4.SessionInfo.GetLeaseTime", "info4"},
    {"DHCPv4.SessionInfo.GetTransactionID", "info4"},
    {"DHCPv6.Create", "port"},
    {"DHCPv6.Perform", "dhcpv6"},
    {"DHCPv6.Release", "dhcpv6"},
    {"DHCPv6.SetReleaseEnabled", "dhcpv6 i:0"},
    {"DHCPv6.GetReleaseEnabled", "dhcpv6"},
    {"DHCPv6.SetRetransmissionPolicy", "dhcpv6 i:120"},
    {"DHCPv6.GetRetransmissionPolicy", "dhcpv6"},
    {"DHCPv6.SessionInfo.CreateSessionInfo", "dhcpv6"},
    {"DHCPv6.SessionInfo.GetCurrentStats", "info6"},
    {"PPPoE.Client.Create", "port"},
    {"PPPoE.Client.SetServiceName", "pppoe s:internet"},
    {"PPPoE.Client.Start", "pppoe"},
    {"PPPoE.Client.Terminate", "pppoe"},
    {"PPPoE.Client.GetStatus", "pppoe"},
    {"PPP.CreateOnTopOfPPPoE", "pppoe"},
    {"PPP.PAP.SetConfig", "ppp s:peer s:password"},
    {"PPP.CHAP.SetSecret", "ppp s:secret"},
    {"PPP.IPv4CP.GetLocalIPAddress", "ppp"},
    {"PPP.IPv4CP.SetLocalIPAddress", "ppp s:10.1.0.9"},
    {"PPP.IPv4CP.GetRemoteIPAddress", "ppp"},
    {"PPP.IPv4CP.SetLocalIPAddressPeerProvided", "ppp"},
    {"PPP.IPv4CP.Open", "ppp"},
    {"PPP.IPv4CP.Close", "ppp"},
    {"PPP.IPv6CP.GetLocalInterfaceId", "ppp"},
    {"PPP.IPv6CP.GetRemoteInterfaceId", "ppp"},
    {"PPP.IPv6CP.Open", "ppp"},
    {"PPP.IPv6CP.Close", "ppp"},
};

// The twenty stage settings of DHCPv6, with a valid value each.
std::map<std::string, std::string> withDhcpv6Stages(std::map<std::string, std::string> all) {
  // Five stages times four settings give the twenty settings, each with a setter and a getter, so
  // forty entries are added; assignment with [] overwrites an entry of the same name instead of
  // duplicating it.
  for (const char* stage : {"Solicit", "Request", "Confirm", "Renew", "Inform"}) {
    for (const char* setting : {"InitialTimeout", "MaxTimeout", "MaxDuration"}) {
      // Timeouts and durations take an INT64; 5000000000 is above the INT32 range, so the value
      // only fits the wider kind.
      all[std::string("DHCPv6.Set") + stage + setting] = "dhcpv6 l:5000000000";
      all[std::string("DHCPv6.Get") + stage + setting] = "dhcpv6";
    }
    // The retry count takes an INT32 instead.
    all[std::string("DHCPv6.Set") + stage + "MaxRetries"] = "dhcpv6 i:4";
    all[std::string("DHCPv6.Get") + stage + "MaxRetries"] = "dhcpv6";
  }
  return all;
}

// Turns one notation string into the argument nodes of a call: tokens split on whitespace, so no
// text argument may hold a space, and a two-character prefix picks the node kind.
std::vector<RecursiveAttribute> argumentsOf(const std::string& notation, const Objects& objects) {
  std::vector<RecursiveAttribute> out;
  std::istringstream in(notation);
  std::string token;
  while (in >> token) {
    // The part after a two-character prefix; tokens of two characters or fewer give an empty text,
    // and for object names the value is computed but not used.
    const std::string value = token.size() > 2 ? token.substr(2) : "";
    // rfind at position 0 can only match at the start, so this is a starts-with test; "i:0" gives
    // int32Node(0).
    if (token.rfind("i:", 0) == 0) {
      out.push_back(int32Node(std::stoi(value)));
    } else if (token.rfind("l:", 0) == 0) {
      // std::stoll keeps values beyond the INT32 range, e.g. l:5000000000 from the DHCPv6 stage
      // rows.
      out.push_back(int64Node(std::stoll(value)));
    } else if (token.rfind("s:", 0) == 0) {
      out.push_back(textNode(value));
    } else {
      // Any other token is an object name; a misspelt one throws from Objects::named.
      out.push_back(objects.named(token).pack());
    }
  }
  return out;
}

// A node of another kind than `node`: a STRING for numbers, an INT32 for
// texts (an id of the text form included), a LIST for INT64 ids.
RecursiveAttribute otherKind(const RecursiveAttribute& node) {
  // With text ids an object id is a STRING and turns into INT32 1 here; with integer ids it falls
  // to the default case, as do INT64 values such as l:2000000000, which become a one-element LIST.
  switch (node.kind()) {
    case AttributeKind::Int32: return textNode("1");
    case AttributeKind::String: return int32Node(1);
    default: return Quorvane::RPC::makeListAttribute({node});
  }
}

TEST_P(LayerIdFormTest, EveryLayerCommandRefusesArgumentsOfAnotherKindOrNumber) {
  // The table with the forty DHCPv6 stage entries merged in; withDhcpv6Stages takes its map by
  // value, so kValidArguments itself stays unchanged.
  const std::map<std::string, std::string> valid = withDhcpv6Stages(kValidArguments);
  // Every layer command the model serves is in the table (the IGMP and MLD
  // commands beyond creating and destroying the protocol have a test of
  // their own).
  const std::set<std::string> protocols = {"IGMP.Create", "IGMP.Destroy", "MLD.Create", "MLD.Destroy"};
  // Coverage check: each served command whose name starts with a listed family prefix, or is one
  // of the four protocol commands, must have an entry, so a new command without one fails here.
  for (const std::string& name : bench_.model().commandNames()) {
    if (protocols.count(name)) {
      // IGMP and MLD names start with none of the family prefixes below, so only these four are
      // required from those families.
      EXPECT_EQ(valid.count(name), 1u) << name << " is not checked here";
    }
    for (const char* family : {"VLAN.", "IPv4.", "IPv6.", "DHCPv4.", "DHCPv6.", "PPPoE.", "PPP."}) {
      if (name.rfind(family, 0) == 0) {
        EXPECT_EQ(valid.count(name), 1u) << name << " is not checked here";
      }
    }
  }
  // Objects are made once and shared by every command below; only refused calls follow, so none of
  // them is expected to change or destroy anything.
  const Objects objects(bench_);
  // The ByIndex entries name tag 0, which exists only after a tag is added to the port.
  bench_.ask("VLAN.AddVLANTag", {objects.port.pack()});
  // std::map iterates in name order, so the commands run alphabetically, each with its own
  // malformed variants.
  for (const auto& [command, notation] : valid) {
    SCOPED_TRACE(command);
    const std::vector<RecursiveAttribute> good = argumentsOf(notation, objects);
    std::vector<std::vector<RecursiveAttribute>> bad;
    // Every notation has at least one token, so good.end() - 1 is valid; for a one-argument
    // command this variant is an empty argument list.
    bad.emplace_back(good.begin(), good.end() - 1);  // one too few
    bad.push_back(good);
    bad.back().push_back(int32Node(0));  // one too many
    // One variant per position with only that argument of another kind; e.g. "port i:0 i:7" yields
    // five variants in all, two count errors and three kind errors.
    for (size_t i = 0; i < good.size(); ++i) {
      bad.push_back(good);
      bad.back()[i] = otherKind(good[i]);
    }
    for (size_t i = 0; i < bad.size(); ++i) {
      SCOPED_TRACE(i);
      const Quorvane::RPC::Exception error = bench_.refusal(command, bad[i]);
      // Every malformed call must get exactly the InvalidConfig chain; the server's message is
      // printed on failure to show which check answered.
      EXPECT_EQ(error.typeNames(), kInvalidConfig) << error.message();
    }
  }
  // After all these refusals the model is expected to hold no reply still waiting.
  EXPECT_EQ(bench_.model().waitingReplies(), 0u);
}

TEST(LayerCommandsTest, VlanTagsKeepTheirFieldsWithinTheirRanges) {
  LayerBench bench;
  const RemoteId port = bench.port();
  // Reads one field of the tag at index through its ByIndex getter, as an INT32.
  const auto field = [&](const std::string& name, int index) {
    return int32Of(bench.ask("VLAN.Get" + name + "ByIndex", {port.pack(), int32Node(index)}));
  };
  // Before any tag is added even the unindexed getter is refused, with this exact message.
  EXPECT_EQ(bench.refusal("VLAN.GetId", {port.pack()}).message(), "The port has no VLAN tag");
  bench.ask("VLAN.AddVLANTag", {port.pack()});
  bench.ask("VLAN.AddVLANTag", {port.pack()});
  // The count follows the calls: two AddVLANTag, two tags.
  EXPECT_EQ(int32Of(bench.ask("VLAN.GetCount", {port.pack()})), 2);
  EXPECT_EQ(bench.refusal("VLAN.AddVLANTag", {port.pack()}).typeNames(),
            (Names{"DomainError", "ConfigError", "MaxVLANCountExceeded"}))
      << "a trunk interface stacks two tags";
  // A new tag starts with id, priority and drop eligible flag at 0 and protocol id 0x8100.
  for (int index : {0, 1}) {
    EXPECT_EQ(field("Id", index), 0);
    EXPECT_EQ(field("Priority", index), 0);
    EXPECT_EQ(field("DropEligible", index), 0);
    EXPECT_EQ(field("ProtocolId", index), 0x8100);
  }
  const struct {
    const char* name;
    int accepted;
    int refused;
    const char* message;
  } cases[] = {
      {"Id", 4095, 4096, "VLAN id 4096 is outside [0, 4095]"},
      {"Priority", 7, 8, "Priority 8 is outside [0, 7]"},
      {"DropEligible", 1, 2, "Drop eligible flag 2 is outside [0, 1]"},
      {"ProtocolId", 0x88a8, 0x05ff, "Protocol id 1535 is outside [1536, 65535]"},
      {"Id", 0, -1, "VLAN id -1 is outside [0, 4095]"},
  };
  // For each field an accepted bound is set on tag 1, then the first value past it is refused with
  // a message naming the range; e.g. Id accepts 4095 and refuses 4096 with "VLAN id 4096 is
  // outside [0, 4095]", keeping 4095.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bench.ask(std::string("VLAN.Set") + c.name + "ByIndex", {port.pack(), int32Node(1), int32Node(c.accepted)});
    const auto error =
        bench.refusal(std::string("VLAN.Set") + c.name + "ByIndex", {port.pack(), int32Node(1), int32Node(c.refused)});
    EXPECT_EQ(error.typeNames(), kInvalidConfig);
    // The protocol id refused as 0x05ff is printed in decimal, 1535, one below the lower bound
    // 1536.
    EXPECT_EQ(error.message(), c.message);
    EXPECT_EQ(field(c.name, 1), c.accepted);
    // Tag 0 is never written in this loop, so it keeps its defaults: 0x8100 for the protocol id, 0
    // for the other fields.
    EXPECT_EQ(field(c.name, 0), c.name == std::string("ProtocolId") ? 0x8100 : 0) << "the other tag keeps its value";
  }
  // Without an index the commands address tag 0, as on a server that stacks none.
  bench.ask("VLAN.SetId", {port.pack(), int32Node(100)});
  bench.ask("VLAN.SetPriority", {port.pack(), int32Node(5)});
  bench.ask("VLAN.SetDropEligible", {port.pack(), int32Node(1)});
  // SetId without an index wrote tag 0, which its ByIndex getter reads back too.
  EXPECT_EQ(field("Id", 0), 100);
  EXPECT_EQ(int32Of(bench.ask("VLAN.GetPriority", {port.pack()})), 5);
  EXPECT_EQ(int32Of(bench.ask("VLAN.GetDropEligible", {port.pack()})), 1);
  // Index 2 is past the two tags; the message gives the index asked for and the count held.
  const auto error = bench.refusal("VLAN.GetIdByIndex", {port.pack(), int32Node(2)});
  EXPECT_EQ(error.message(), "The port has no VLAN tag 2 (it has 2)");
  // A fresh port on interface kUsbInterface refuses its very first tag; only the last name of the
  // chain is checked.
  EXPECT_EQ(bench.refusal("VLAN.AddVLANTag", {bench.port(kUsbInterface).pack()}).typeNames().back(),
            "MaxVLANCountExceeded");
  // The model's port record keeps the tags in index order, with the id set through the unindexed
  // command at index 0.
  const auto kept = bench.model().port(port)->vlanTags();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].id, 100);
}

TEST(LayerCommandsTest, Ipv4SettingsAreCheckedAndReadBackCanonically) {
  LayerBench bench;
  const RemoteId ipv4 = bench.ipv4();
  for (const char* getter : {"IPv4.GetIP", "IPv4.GetNetmask", "IPv4.GetGateway"}) {
    EXPECT_EQ(bench.text(getter, ipv4), "0.0.0.0") << getter;
  }
  // Valid values are set first, so the refused attempts below can be checked not to change them.
  bench.ask("IPv4.SetIP", {ipv4.pack(), textNode("10.1.1.2")});
  bench.ask("IPv4.SetNetmask", {ipv4.pack(), textNode("255.255.240.0")});
  bench.ask("IPv4.SetGateway", {ipv4.pack(), textNode("10.1.0.1")});
  // Leading zeros, a prefix length, an empty text, a leading space, multicast, broadcast, loopback
  // and an IPv6 text are all refused as bad IPv4 addresses, while a well-formed netmask with
  // non-contiguous ones gets InvalidConfig.
  const struct {
    const char* command;
    const char* text;
    Names names;
  } refused[] = {
      {"IPv4.SetIP", "10.1.1.256", kBadIpv4},      {"IPv4.SetIP", "010.1.1.2", kBadIpv4},
      {"IPv4.SetIP", "10.1.1.2/24", kBadIpv4},     {"IPv4.SetIP", "", kBadIpv4},
      {"IPv4.SetIP", " 10.1.1.2", kBadIpv4},       {"IPv4.SetIP", "224.0.0.1", kBadIpv4},
      {"IPv4.SetIP", "255.255.255.255", kBadIpv4}, {"IPv4.SetIP", "127.0.0.1", kBadIpv4},
      {"IPv4.SetIP", "::1", kBadIpv4},             {"IPv4.SetGateway", "10.1.0", kBadIpv4},
      {"IPv4.SetGateway", "239.1.1.1", kBadIpv4},  {"IPv4.SetNetmask", "255.255.255", kBadIpv4},
      {"IPv4.SetNetmask", "255.0.255.0", kInvalidConfig},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.command) + " " + c.text);
    const auto error = bench.refusal(c.command, {ipv4.pack(), textNode(c.text)});
    EXPECT_EQ(error.typeNames(), c.names);
    // Only for bad addresses is the message the refused text itself; the netmask refusal's message
    // is not checked.
    if (c.names == kBadIpv4) {
      EXPECT_EQ(error.message(), c.text) << "the server names the refused text";
    }
  }
  // None of the refusals changed a stored value.
  EXPECT_EQ(bench.text("IPv4.GetIP", ipv4), "10.1.1.2");
  EXPECT_EQ(bench.text("IPv4.GetNetmask", ipv4), "255.255.240.0");
  EXPECT_EQ(bench.text("IPv4.GetGateway", ipv4), "10.1.0.1");
  bench.ask("IPv4.SetNetmask", {ipv4.pack(), textNode("0.0.0.0")});
  bench.ask("IPv4.SetIP", {ipv4.pack(), textNode("0.0.0.0")});
  EXPECT_EQ(bench.text("IPv4.GetIP", ipv4), "0.0.0.0") << "0.0.0.0 takes the address away";
}

TEST(LayerCommandsTest, ManualIpv6AddressesAreKeptCanonicallyAndNeverTwiceOnTheSwitch) {
  LayerBench bench;
  const RemoteId ipv6 = bench.ipv6();
  // A new IPv6 object has no manual addresses.
  EXPECT_TRUE(texts(bench.ask("IPv6.GetManualIPs", {ipv6.pack()})).empty());
  // Upper case and written zero groups are stored in the canonical short form, so 2001:DB8:0:0::5
  // reads back as 2001:db8::5.
  bench.ask("IPv6.AddManualIP", {ipv6.pack(), textNode("2001:DB8:0:0::5"), int32Node(48)});
  bench.ask("IPv6.AddManualIP", {ipv6.pack(), textNode("2001:0db8:0000:0000:0000:0000:0000:0006"), int32Node(64)});
  // Adding an address already held, even with another prefix length, adds nothing: the list still
  // has two entries.
  bench.ask("IPv6.AddManualIP", {ipv6.pack(), textNode("2001:db8::5"), int32Node(128)});  // the known one
  EXPECT_EQ(texts(bench.ask("IPv6.GetManualIPs", {ipv6.pack()})), (std::vector<std::string>{"2001:db8::5", "2001:db8::6"}));
  // Besides bad texts, the prefix length must lie in [0, 128]: 129 and -1 get InvalidConfig
  // instead of a bad-address chain.
  const struct {
    const char* text;
    int prefix;
    Names names;
  } refused[] = {
      {"2001:db8::7/64", 64, kBadIpv6}, {"::", 64, kBadIpv6},     {"::1", 64, kBadIpv6},
      {"ff02::1", 64, kBadIpv6},        {"10.0.0.1", 64, kBadIpv6}, {"", 64, kBadIpv6},
      {"2001:db8::7", 129, kInvalidConfig}, {"2001:db8::7", -1, kInvalidConfig},
      {"2001:db8::1", 64, {"DomainError", "ConfigError", "DuplicateAddressDetected"}},  // the services host's
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(bench.refusal("IPv6.AddManualIP", {ipv6.pack(), textNode(c.text), int32Node(c.prefix)}).typeNames(),
              c.names);
  }
  // A second IPv6 object on interface 1 is refused an address the first one holds, and the message
  // names that address.
  const RemoteId other = bench.ipv6(1);
  const auto duplicate = bench.refusal("IPv6.AddManualIP", {other.pack(), textNode("2001:db8::6"), int32Node(64)});
  EXPECT_EQ(duplicate.typeNames().back(), "DuplicateAddressDetected");
  EXPECT_EQ(duplicate.message(), "2001:db8::6");

  // Removing an address not held is refused, while removal matches the canonical form, so
  // 2001:db8:0::5 removes 2001:db8::5.
  EXPECT_EQ(bench.refusal("IPv6.RemoveManualIP", {ipv6.pack(), textNode("2001:db8::9")}).typeNames(), kInvalidConfig);
  bench.ask("IPv6.RemoveManualIP", {ipv6.pack(), textNode("2001:db8:0::5")});
  EXPECT_EQ(texts(bench.ask("IPv6.GetManualIPs", {ipv6.pack()})), (std::vector<std::string>{"2001:db8::6"}));
  bench.ask("IPv6.ClearManualIPs", {ipv6.pack()});
  EXPECT_TRUE(texts(bench.ask("IPv6.GetManualIPs", {ipv6.pack()})).empty());
  // Once cleared from the first object, the address is free, so the second object may now take it.
  bench.ask("IPv6.AddManualIP", {other.pack(), textNode("2001:db8::6"), int32Node(64)});

  EXPECT_EQ(bench.text("IPv6.GetGateway", ipv6), "") << "no gateway until one is set";
  // The gateway is read back canonically too, FE80:0::1 as fe80::1.
  bench.ask("IPv6.SetGateway", {ipv6.pack(), textNode("FE80:0::1")});
  EXPECT_EQ(bench.text("IPv6.GetGateway", ipv6), "fe80::1");
  // A multicast gateway is refused and leaves the stored gateway as it was.
  EXPECT_EQ(bench.refusal("IPv6.SetGateway", {ipv6.pack(), textNode("ff02::2")}).typeNames(), kBadIpv6);
  EXPECT_EQ(bench.text("IPv6.GetGateway", ipv6), "fe80::1");
  // Setting :: clears the gateway back to the empty text.
  bench.ask("IPv6.SetGateway", {ipv6.pack(), textNode("::")});
  EXPECT_EQ(bench.text("IPv6.GetGateway", ipv6), "");
}

TEST(LayerCommandsTest, ProtocolObjectsNeedTheirConfigurationAndComeOncePerConfiguration) {
  LayerBench bench;
  const RemoteId bare = bench.port();
  const Names incomplete{"DomainError", "ConfigError", "IncompleteConfig"};
  // DHCPv4 needs an IPv4 configuration on the port and DHCPv6 an IPv6 one; until then Create is
  // refused with IncompleteConfig.
  EXPECT_EQ(bench.refusal("DHCPv4.Create", {bare.pack()}).typeNames(), incomplete);
  EXPECT_EQ(bench.refusal("DHCPv6.Create", {bare.pack()}).typeNames(), incomplete);
  const RemoteId ipv4 = bench.create("IPv4.AddIPv4Protocol", bare);
  // An IPv4 configuration alone does not let DHCPv6 be created.
  EXPECT_EQ(bench.refusal("DHCPv6.Create", {bare.pack()}).typeNames(), incomplete);
  const RemoteId ipv6 = bench.create("IPv6.AddIPv6Protocol", bare);
  // The information of a refusal is the protocol's name alone: clients
  // complete their own message with it ("Protocol IPv4 is in use").
  const auto inUse = [&](const char* command, const RemoteId& on, const std::string& protocol) {
    SCOPED_TRACE(command);
    const auto refusal = bench.refusal(command, {on.pack()});
    EXPECT_EQ(refusal.typeNames(), kProtocolInUse);
    EXPECT_EQ(refusal.message(), protocol);
  };
  // A second IPv4 or IPv6 configuration on the same port is refused.
  inUse("IPv4.AddIPv4Protocol", bare, "IPv4");
  inUse("IPv6.AddIPv6Protocol", bare, "IPv6");
  // DHCPv4 is also limited to one per port.
  bench.create("DHCPv4.Create", bare);
  inUse("DHCPv4.Create", bare, "DHCPv4");
  const RemoteId igmp = bench.create("IGMP.Create", ipv4);
  inUse("IGMP.Create", ipv4, "IGMP");
  // Destroying the IGMP object frees its place: a second destroy is refused as a stale id, and a
  // new IGMP object gets a different id.
  bench.ask("IGMP.Destroy", {igmp.pack()});
  EXPECT_FALSE(bench.model().object(igmp).has_value());
  EXPECT_EQ(bench.refusal("IGMP.Destroy", {igmp.pack()}).typeNames(), kInvalidConfig);
  EXPECT_NE(bench.create("IGMP.Create", ipv4), igmp) << "a destroyed IGMP object makes room for a new one";
  const RemoteId mld = bench.create("MLD.Create", ipv6);
  inUse("MLD.Create", ipv6, "MLD");
  EXPECT_EQ(bench.refusal("IGMP.Destroy", {mld.pack()}).typeNames(), kInvalidConfig) << "an MLD object is no IGMP";
  bench.ask("MLD.Destroy", {mld.pack()});
  const RemoteId pppoe = bench.create("PPPoE.Client.Create", bare);
  EXPECT_NE(bench.create("PPPoE.Client.Create", bare), pppoe) << "a port may hold several PPPoE clients";
  bench.create("PPP.CreateOnTopOfPPPoE", pppoe);
  // Only one PPP object per PPPoE client, refused with the same ProtocolInUse chain.
  EXPECT_EQ(bench.refusal("PPP.CreateOnTopOfPPPoE", {pppoe.pack()}).typeNames(), kProtocolInUse);
}

// The settings of the DHCP clients: their defaults, values kept, values refused.
TEST(LayerCommandsTest, DhcpSettingsStartAtTheirDefaultsAndStayWithinTheirRanges) {
  LayerBench bench;
  const RemoteId port = bench.port();
  bench.create("IPv4.AddIPv4Protocol", port);
  bench.create("IPv6.AddIPv6Protocol", port);
  const RemoteId v4 = bench.create("DHCPv4.Create", port);
  const RemoteId v6 = bench.create("DHCPv6.Create", port);
  // One setting of the table: its name with # where Get or Set goes, whether it travels as INT64,
  // its default, one value accepted and the values refused.
  struct Setting {
    std::string name;
    bool wide;  // INT64
    int64_t initial;
    int64_t accepted;
    std::vector<int64_t> refused;
  };
  // Upper bound of the timeouts in the clock's units: InitialRequestTimeout accepts exactly day,
  // while InitialDiscoverTimeout and the DHCPv6 initial timeouts refuse day + 1.
  const int64_t day = 86400 * testing_support::kSecond;
  // RetransmissionPolicy defaults to 110, accepts 120 and refuses 100, 130 and 0; the retry counts
  // accept 0 and 1000 and refuse -1 and 1001.
  std::vector<std::pair<RemoteId, Setting>> settings = {
      {v4, {"DHCPv4.#BroadcastFlag", false, 1, 0, {2, -1}}},
      {v4, {"DHCPv4.#ReleaseEnabled", false, 1, 0, {2}}},
      {v4, {"DHCPv4.#RetransmissionPolicy", false, 110, 120, {100, 130, 0}}},
      {v4, {"DHCPv4.#InitialDiscoverTimeout", true, 4 * testing_support::kSecond, 1, {0, -1, day + 1}}},
      {v4, {"DHCPv4.#MaximumDiscoverRetries", false, 3, 0, {-1, 1001}}},
      {v4, {"DHCPv4.#InitialRequestTimeout", true, 4 * testing_support::kSecond, day, {0}}},
      {v4, {"DHCPv4.#MaximumRequestRetries", false, 3, 1000, {-1}}},
      {v6, {"DHCPv6.#ReleaseEnabled", false, 1, 0, {-1}}},
      {v6, {"DHCPv6.#RetransmissionPolicy", false, 110, 120, {100}}},
  };
  // RFC 8415, section 7.6.
  const struct {
    const char* stage;
    int64_t irt, mrt, mrc, mrd;
  } stages[] = {{"Solicit", 1, 3600, 0, 0},
                {"Request", 1, 30, 10, 0},
                {"Confirm", 1, 4, 0, 10},
                {"Renew", 10, 600, 0, 0},
                {"Inform", 1, 3600, 0, 0}};
  // Each stage adds four settings; the times in the table are whole seconds scaled by kSecond,
  // while the retry count stays a plain number, e.g. Renew's InitialTimeout starts at 10 *
  // kSecond.
  for (const auto& s : stages) {
    const std::string prefix = std::string("DHCPv6.#") + s.stage;
    settings.push_back({v6, {prefix + "InitialTimeout", true, s.irt * testing_support::kSecond, 7, {0, day + 1}}});
    // A maximum timeout or duration of 0 is accepted; only negative values are refused there.
    settings.push_back({v6, {prefix + "MaxTimeout", true, s.mrt * testing_support::kSecond, 0, {-1}}});
    settings.push_back({v6, {prefix + "MaxRetries", false, s.mrc, 1000, {-1, 1001}}});
    settings.push_back({v6, {prefix + "MaxDuration", true, s.mrd * testing_support::kSecond, day, {-1}}});
  }
  for (const auto& [id, s] : settings) {
    SCOPED_TRACE(s.name);
    // Replaces the # by Get or Set, e.g. DHCPv4.#BroadcastFlag becomes DHCPv4.SetBroadcastFlag; a
    // copy is changed and returned, so s.name keeps its #.
    const auto named = [&](const char* verb) {
      std::string name = s.name;
      return name.replace(name.find('#'), 1, verb);
    };
    // Reads the setting widened to int64_t whatever its wire kind, so one comparison serves both
    // kinds.
    const auto read = [&] {
      const RecursiveAttribute value = bench.ask(named("Get"), {id.pack()});
      return s.wide ? int64Of(value) : int64_t{int32Of(value)};
    };
    // Builds a node of the setting's wire kind; every narrow value in the table fits in an int, so
    // the cast drops nothing.
    const auto node = [&](int64_t value) { return s.wide ? int64Node(value) : int32Node(static_cast<int>(value)); };
    // Default first, then the accepted value, then each refused value must leave the accepted one
    // in place.
    EXPECT_EQ(read(), s.initial);
    bench.ask(named("Set"), {id.pack(), node(s.accepted)});
    EXPECT_EQ(read(), s.accepted);
    for (int64_t value : s.refused) {
      EXPECT_EQ(bench.refusal(named("Set"), {id.pack(), node(value)}).typeNames(), kInvalidConfig) << value;
    }
    EXPECT_EQ(read(), s.accepted);
  }
}

}  // namespace
