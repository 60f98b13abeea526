/*
 * Tests how IPv6Configuration turns calls into server commands: which texts it refuses before
 * sending, which it passes on unchecked, how it reads lists and the gateway back, and how it makes
 * its protocol objects. Each test works on the fixture's IPv6 layer on an Ethernet port, presets
 * replies with Answer and compares the recorded command arguments. Background and blocking
 * autoconfiguration share one pending request, which the test holds and releases by hand.
 * IsValidLayer3Address is checked on its own, without the fixture.
 */
#include "api/layers/ipv6_configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/layers/dhcpv6_protocol.h"
#include "api/multicast/icmpv6_protocol.h"
#include "api/multicast/mld_protocol.h"
#include "rpc/interruption.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"
#include "tests/support/layer_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeStringAttribute;

class IPv6ConfigurationTest : public testing_support::LayerFixture {
 protected:
  // ipv6_ comes from Configuration(), which clears the recorded requests afterwards, so the
  // commands that set up the layer never show in a test's CommandsReceived.
  IPv6ConfigurationTest() : ipv6_(Configuration()) {}

  // Sets IPv6 as layer 3 of the fixture's Ethernet port, then forgets the requests that doing so
  // sent.
  IPv6Configuration* Configuration() {
    IPv6Configuration* ipv6 = EthernetPort()->Layer3IPv6Set();
    stand_in_.clearRequests();
    return ipv6;
  }
  // Expected arguments of a command that takes one string after the layer, for example
  // Text("FE80::1") is On(*ipv6_, "STRING[\"FE80::1\"]").
  std::string Text(const std::string& text) const { return On(*ipv6_, "STRING[\"" + text + "\"]"); }
  // Number of StatelessAutoconfiguration requests received so far, used to tell a collected
  // background request from a new one.
  size_t Autoconfigurations() const { return Arguments("IPv6.StatelessAutoconfiguration").size(); }

  IPv6Configuration* ipv6_;
  // Keeps chosen requests unanswered until the test releases them, so a background call can be
  // left pending.
  testing_support::HeldReplies held_;
};

// A valid text is sent split into the address as typed and an INT32 prefix length; a bare address
// gets 64; a bad prefix is refused locally.
TEST_F(IPv6ConfigurationTest, AManualAddressIsSentWithItsPrefixLength) {
  struct Case {
    const char* text;
    const char* address;  // null: refused before anything is sent
    int prefix_length;
  };
  // Lengths 0 to 128 pass and "/09" reads as 9, yet "/0128" is refused although its value is 128;
  // the address keeps its case, as "2001:DB8::A" shows.
  const Case cases[] = {
      {"2001:db8::5/48", "2001:db8::5", 48},
      {"2001:db8::5", "2001:db8::5", 64},
      {"2001:DB8::A/64", "2001:DB8::A", 64},
      {"2001:db8::5/128", "2001:db8::5", 128},
      {"2001:db8::5/0", "2001:db8::5", 0},
      {"2001:db8::5/7", "2001:db8::5", 7},
      {"2001:db8::5/09", "2001:db8::5", 9},
      {"::ffff:10.0.0.1/96", "::ffff:10.0.0.1", 96},
      {"::ffff:10.0.0.1", "::ffff:10.0.0.1", 64},
      {"fe80::1%eth0/64", "fe80::1%eth0/64", 64},  // not the form: the server judges it whole
      {"2001:db8::5/129", nullptr, 0},
      {"2001:db8::5/1280", nullptr, 0},
      {"2001:db8::5/0128", nullptr, 0},
      {"/48", nullptr, 0},
  };
  // Cleared per case so each case's expectations see only its own command.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    stand_in_.clearRequests();
    // A refused text appears whole in the exception message, and no command reaches the server.
    if (c.address == nullptr) {
      const auto error = catchAs<PrivateExceptions::BadIPAddress>([&] { ipv6_->IpManualAdd(c.text); });
      ASSERT_TRUE(error);
      EXPECT_EQ(std::string(error->what()), std::string("Bad IP address: ") + c.text);
      EXPECT_TRUE(CommandsReceived().empty());
      continue;
    }
    ipv6_->IpManualAdd(c.text);
    // For "2001:db8::5/48" this is STRING["2001:db8::5"], INT32[48] after the layer.
    const std::string sent = std::string("STRING[\"") + c.address + "\"], INT32[" + std::to_string(c.prefix_length) + "]";
    EXPECT_EQ(Arguments("IPv6.AddManualIP"), std::vector<std::string>{On(*ipv6_, sent)});
  }
}

TEST_F(IPv6ConfigurationTest, TheGatewayMustBeAnIPv6AddressOtherTextsGoUnchecked) {
  for (const char* text : {"10.0.0.1", "", "fe80::1/64", "::g"}) {
    SCOPED_TRACE(text);
    const auto error = catchAs<PrivateExceptions::BadIPAddress>([&] { ipv6_->GatewaySet(text); });
    ASSERT_TRUE(error);
    // getInfo carries the rejected text exactly as passed.
    EXPECT_EQ(error->getInfo(), text);
  }
  // Checked after the loop: none of the four refusals sent anything.
  EXPECT_TRUE(CommandsReceived().empty());
  // Accepted in upper case and sent unchanged, not normalised.
  ipv6_->GatewaySet("FE80::1");
  ipv6_->IpManualRemove("10.0.0.1");
  ipv6_->IpManualClear();
  EXPECT_EQ(Arguments("IPv6.SetGateway"), std::vector<std::string>{Text("FE80::1")});
  EXPECT_EQ(Arguments("IPv6.RemoveManualIP"), std::vector<std::string>{Text("10.0.0.1")});
  // ClearManualIPs carries nothing beyond the layer itself.
  EXPECT_EQ(Arguments("IPv6.ClearManualIPs"), std::vector<std::string>{On(*ipv6_)});
}

// Only an empty reply is replaced by the all-zero address written out in full; any other reply
// comes back as the server sent it.
TEST_F(IPv6ConfigurationTest, AnEmptyGatewayReadsAsTheAllZeroAddress) {
  Answer("IPv6.GetGateway", makeStringAttribute({""}));
  EXPECT_EQ(ipv6_->GatewayGet(), "0000:0000:0000:0000:0000:0000:0000:0000");
  Answer("IPv6.GetGateway", makeStringAttribute({"fe80::1"}));
  EXPECT_EQ(ipv6_->GatewayGet(), "fe80::1");
}

// Lists come back as sent, leading zeros and prefixes included; DescriptionGet prints the fields
// in the order shown, joins lists with ", ", writes an empty list as "(empty)" and shows the empty
// gateway in its all-zero form.
TEST_F(IPv6ConfigurationTest, AddressListsComeAsTheServerSendsThemAndPrintJoined) {
  Answer("IPv6.GetManualIPs", makeStringAttribute({"2001:0db8::5/48", "2001:0db8::6/64"}));
  Answer("IPv6.GetStatelessIPs", makeStringAttribute({}));
  Answer("IPv6.GetDHCPIPs", makeStringAttribute({"2001:0db8::7/128"}));
  Answer("IPv6.GetRouters", makeStringAttribute({"fe80::1"}));
  Answer("IPv6.GetLinkLocalIP", makeStringAttribute({"fe80::2"}));
  Answer("IPv6.GetGateway", makeStringAttribute({""}));
  EXPECT_EQ(ipv6_->IpManualGet(), (std::vector<std::string>{"2001:0db8::5/48", "2001:0db8::6/64"}));
  EXPECT_TRUE(ipv6_->IpStatelessGet().empty());
  EXPECT_EQ(ipv6_->IpDhcpGet(), std::vector<std::string>{"2001:0db8::7/128"});
  EXPECT_EQ(ipv6_->GatewayAdvertisedGet(), std::vector<std::string>{"fe80::1"});
  EXPECT_EQ(ipv6_->DescriptionGet(),
            "IPv6Configuration: {\n  AdvertisedGateways: fe80::1\n  DHCPIP: 2001:0db8::7/128\n"
            "  LinkLocalIP: fe80::2\n  ManualGateway: 0000:0000:0000:0000:0000:0000:0000:0000\n"
            "  ManualIP: 2001:0db8::5/48, 2001:0db8::6/64\n  StatelessIP: (empty)\n}\n");
}

// The three calls parse nothing, so "no address" or a text with a prefix is sent as is, and each
// returns the reply string.
TEST_F(IPv6ConfigurationTest, ResolutionAndSourceSelectionSendTheirTextUnchecked) {
  Answer("IPv6.NeighborDiscovery", makeStringAttribute({"mac-nd"}));
  Answer("IPv6.Resolve", makeStringAttribute({"mac-cache"}));
  Answer("IPv6.SelectSourceAddress", makeStringAttribute({"fe80::2"}));
  EXPECT_EQ(ipv6_->NeighborDiscovery("no address"), "mac-nd");
  EXPECT_EQ(ipv6_->Resolve("fe80::9/64"), "mac-cache");
  EXPECT_EQ(ipv6_->SelectSourceAddressFor("2001:db8::1"), "fe80::2");
  EXPECT_EQ(Arguments("IPv6.NeighborDiscovery"), std::vector<std::string>{Text("no address")});
  EXPECT_EQ(Arguments("IPv6.Resolve"), std::vector<std::string>{Text("fe80::9/64")});
  EXPECT_EQ(Arguments("IPv6.SelectSourceAddress"), std::vector<std::string>{Text("2001:db8::1")});
}

// Both background calls and the blocking call end up with one request; the blocking call collects
// the pending reply and raises its error there.
TEST_F(IPv6ConfigurationTest, BlockingAutoconfigurationCollectsTheBackgroundOne) {
  held_.Hold(stand_in_, "IPv6.StatelessAutoconfiguration");
  ipv6_->StatelessAutoconfigurationAsync();
  // Issued while the first is still held; the count of one checked later shows it added no
  // request.
  ipv6_->StatelessAutoconfigurationAsync();
  ASSERT_TRUE(held_.WaitFor(1));
  // The remote error's path ends in RouterSolicitationFailed, and that is the exception type the
  // blocking call throws.
  held_.Release([](const sim::Request&, sim::Reply& reply) {
    reply.error({"DomainError", "InitializationError", "RouterSolicitationFailed"}, "no router");
  });
  const auto error = catchAs<RouterSolicitationFailed>([&] { ipv6_->StatelessAutoconfiguration(); });
  ASSERT_TRUE(error);
  // One request in all: neither the second background call nor the blocking call sent its own.
  EXPECT_EQ(Autoconfigurations(), 1u);

  // Collected: the next blocking call sends its own request and waits.
  bool released = false;
  // Runs while the next blocking call waits, answering the held request from inside that wait;
  // released being true afterwards shows the call did wait.
  Quorvane::RPC::ScopedInterruptCheck release_while_waiting([&] {
    if (!released) held_.Release([](const sim::Request&, sim::Reply& reply) { reply.done(); });
    released = true;
  });
  ipv6_->StatelessAutoconfiguration();
  EXPECT_TRUE(released);
  EXPECT_EQ(Autoconfigurations(), 2u);
  // The new request carries only the layer reference.
  EXPECT_EQ(Arguments("IPv6.StatelessAutoconfiguration").back(), On(*ipv6_));
}

// ICMPv6 is made locally with no command; DHCPv6 and MLD each send one Create on first use and
// return the same object afterwards.
TEST_F(IPv6ConfigurationTest, ProtocolsAreCreatedOnceOnFirstUse) {
  TrellimondPort* port = ipv6_->PortGet();
  ICMPv6Protocol* icmp = ipv6_->ProtocolIcmpGet();
  EXPECT_EQ(ipv6_->ProtocolIcmpGet(), icmp);
  EXPECT_EQ(icmp->MetaNameGet(), "ICMPv6Protocol");
  EXPECT_TRUE(CommandsReceived().empty());

  DHCPv6Protocol* dhcp = ipv6_->ProtocolDhcpGet();
  EXPECT_EQ(ipv6_->ProtocolDhcpGet(), dhcp);
  // DHCPv6 is created on the port, yet its parent is the IPv6 layer, as checked below.
  EXPECT_EQ(Arguments("DHCPv6.Create"), std::vector<std::string>{On(*port)});
  EXPECT_EQ(dhcp->getRemoteId().toString(), testing_support::kDhcpv6Id);
  EXPECT_EQ(dhcp->MetaNameGet(), "DHCPv6");
  EXPECT_EQ(dhcp->MetaParentGet(), ipv6_);

  MLDProtocol* mld = ipv6_->ProtocolMldGet();
  EXPECT_EQ(ipv6_->ProtocolMldGet(), mld);
  // MLD, unlike DHCPv6, is created on the layer rather than on the port.
  EXPECT_EQ(Arguments("MLD.Create"), std::vector<std::string>{On(*ipv6_)});
  EXPECT_EQ(mld->MetaNameGet(), "MLDProtocol");
}

// Compressed, full, upper-case and IPv4-mapped forms are valid; IPv4, a prefix suffix, empty text
// and non-hex digits are not.
TEST(IPv6ConfigurationAddress, OnlyIPv6TextsAreValid) {
  for (const char* text : {"fe80::1", "::", "::ffff:10.0.0.1", "2001:DB8:0:0:0:0:0:1"}) {
    EXPECT_TRUE(IPv6Configuration::IsValidLayer3Address(text)) << text;
  }
  for (const char* text : {"10.0.0.1", "2001:db8::1/64", "", "fe80::g"}) {
    EXPECT_FALSE(IPv6Configuration::IsValidLayer3Address(text)) << text;
  }
}

}  // namespace
}  // namespace API
