#include "api/layers/ipv4_configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/layers/dhcpv4_protocol.h"
#include "api/multicast/icmp_protocol.h"
#include "api/multicast/igmp_protocol.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"
#include "tests/support/layer_fixture.h"
#include "tests/support/log_capture.h"
#include "rpc/interruption.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeStringAttribute;

class IPv4ConfigurationTest : public testing_support::LayerFixture {
 protected:
  IPv4ConfigurationTest() : ipv4_(Configuration()) {}

  // The recorded requests are cleared after the layer is set, so tests never see how the layer was
  // created.
  IPv4Configuration* Configuration() {
    IPv4Configuration* ipv4 = EthernetPort()->Layer3IPv4Set();
    stand_in_.clearRequests();
    return ipv4;
  }
  std::string Text(const std::string& text) const { return On(*ipv4_, "STRING[\"" + text + "\"]"); }
  // use_cache is 1 for Resolve and ResolveAsync, and 0 for ProtocolArp and ProtocolArpAsync, as
  // the expected requests below show.
  std::string Resolution(const std::string& text, int use_cache) const {
    return On(*ipv4_, "STRING[\"" + text + "\"], INT32[" + std::to_string(use_cache) + "]");
  }
  // Holds "IPv4.ResolveIP" until Release answers each with "mac-<n>", n
  // counting the requests from 1.
  void HoldResolutions() { held_.Hold(stand_in_, "IPv4.ResolveIP"); }
  // answered_ keeps counting across releases, so successive answers are "mac-1", "mac-2" and so
  // on, in the order the requests were held.
  void Release() {
    held_.Release([this](const sim::Request&, sim::Reply& reply) {
      reply.value(makeStringAttribute({"mac-" + std::to_string(++answered_)}));
    });
  }

  IPv4Configuration* ipv4_;
  int answered_ = 0;
  testing_support::HeldReplies held_;
};

TEST_F(IPv4ConfigurationTest, IpSetSendsTheAddressAndTheNetmaskOfAPrefixLength) {
  struct Case {
    const char* text;
    const char* address;  // null: refused before anything is sent
    const char* netmask;  // null: the netmask is not sent
  };
  const Case cases[] = {
      {"10.1.1.2/24", "10.1.1.2", "255.255.255.0"}, {"10.1.1.2/20", "10.1.1.2", "255.255.240.0"},
      {"10.1.1.2/0", "10.1.1.2", "0.0.0.0"},        {"10.1.1.2/32", "10.1.1.2", "255.255.255.255"},
      {"10.1.1.2/08", "10.1.1.2", "255.0.0.0"},     {"10.1.1.2", "10.1.1.2", nullptr},
      {"010.1.1.2", "010.1.1.2", nullptr},          {"10.1.1.2/33", nullptr, nullptr},
      {"010.1.1.2/24", nullptr, nullptr},           {"", nullptr, nullptr},
      {"fe80::1", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    stand_in_.clearRequests();
    // A client-side refusal throws BadIPAddress under the public name ConfigError, carrying the
    // input text, and sends nothing.
    if (c.address == nullptr) {
      const auto error = catchAs<PrivateExceptions::BadIPAddress>([&] { ipv4_->IpSet(c.text); });
      ASSERT_TRUE(error);
      EXPECT_EQ(error->getInfo(), c.text);
      EXPECT_EQ(error->getPublicName(), "ConfigError");
      EXPECT_TRUE(CommandsReceived().empty());
      continue;
    }
    ipv4_->IpSet(c.text);
    EXPECT_EQ(Arguments("IPv4.SetIP"), std::vector<std::string>{Text(c.address)});
    EXPECT_EQ(Arguments("IPv4.SetNetmask"),
              c.netmask ? std::vector<std::string>{Text(c.netmask)} : std::vector<std::string>{});
  }
  stand_in_.clearRequests();
  Refuse("IPv4.SetIP", {"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"}, "10.1.1.255");
  EXPECT_TRUE(catchAs<ConfigError>([&] { ipv4_->IpSet("10.1.1.255/24"); }));
  EXPECT_TRUE(Arguments("IPv4.SetNetmask").empty()) << "no netmask after a refused address";
}

TEST_F(IPv4ConfigurationTest, TheGatewayMustBeAnAddressTheNetmaskIsTheServersToJudge) {
  // A prefix makes the gateway text no plain address, so it is refused before anything is sent.
  const auto error = catchAs<PrivateExceptions::BadIPAddress>([&] { ipv4_->GatewaySet("10.0.0.1/24"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "10.0.0.1/24");
  EXPECT_TRUE(CommandsReceived().empty());
  // The netmask is not checked on the client at all, and the gateway goes out exactly as written.
  ipv4_->GatewaySet("10.0.0.01");
  ipv4_->NetmaskSet("no netmask");
  EXPECT_EQ(Arguments("IPv4.SetGateway"), std::vector<std::string>{Text("10.0.0.01")}) << "sent as written";
  EXPECT_EQ(Arguments("IPv4.SetNetmask"), std::vector<std::string>{Text("no netmask")});
}

TEST_F(IPv4ConfigurationTest, GettersAskEveryTimeAndTheDescriptionSurvivesAFailingOne) {
  Answer("IPv4.GetIP", makeStringAttribute({"10.1.1.2"}));
  Answer("IPv4.GetGateway", makeStringAttribute({"10.1.1.1"}));
  Answer("IPv4.GetNetmask", makeStringAttribute({"255.255.255.0"}));
  EXPECT_EQ(ipv4_->IpGet(), "10.1.1.2");
  EXPECT_EQ(ipv4_->IpGet(), "10.1.1.2");
  // Nothing is cached; each getter call is a new request.
  EXPECT_EQ(Arguments("IPv4.GetIP"), (std::vector<std::string>{On(*ipv4_), On(*ipv4_)}));
  EXPECT_EQ(ipv4_->DescriptionGet(),
            "IPv4Configuration: {\n  Gateway: 10.1.1.1\n  IP: 10.1.1.2\n  Netmask: 255.255.255.0\n}\n");
  // A failing getter makes its description line show the error instead of making DescriptionGet
  // throw.
  Refuse("IPv4.GetGateway", {"DomainError", "ConfigError", "NotAllowed"}, "no gateway");
  EXPECT_NE(ipv4_->DescriptionGet().find("  Gateway: (Error: "), std::string::npos);
}

TEST_F(IPv4ConfigurationTest, ABlockingResolutionCollectsTheBackgroundOneOfTheSameKind) {
  HoldResolutions();
  // Two background requests for the same text and kind share a single server request, which is why
  // the wait expects just one.
  ipv4_->ResolveAsync("10.0.0.9");
  ipv4_->ResolveAsync("10.0.0.9");
  ASSERT_TRUE(held_.WaitFor(1));
  Release();
  // The blocking call takes the background result instead of sending its own request.
  EXPECT_EQ(ipv4_->Resolve("10.0.0.9"), "mac-1");
  EXPECT_EQ(Arguments("IPv4.ResolveIP"), std::vector<std::string>{Resolution("10.0.0.9", 1)});

  // Collected: the next one sends its own request.
  bool released = false;
  // On its first call, the callback releases the held request that the blocking Resolve below is
  // waiting for. Without it, that Resolve would never receive a reply.
  Quorvane::RPC::ScopedInterruptCheck release_while_waiting([&] {
    if (!released) Release();
    released = true;
  });
  EXPECT_EQ(ipv4_->Resolve("10.0.0.9"), "mac-2");
  EXPECT_EQ(Arguments("IPv4.ResolveIP").size(), 2u);
}

TEST_F(IPv4ConfigurationTest, ResolutionsAreKeptByTextAndKind) {
  HoldResolutions();
  // The same text with the non-cache kind, and a different text with the cache kind, are kept as
  // two separate entries.
  ipv4_->ProtocolArpAsync("10.0.0.9");  // no cache
  ipv4_->ResolveAsync("010.0.0.9");     // another text
  ASSERT_TRUE(held_.WaitFor(2));
  Release();
  // Waits until both released replies have arrived, so each entry holds its result.
  Server()->TimestampGet();  // both replies have arrived
  Answer("IPv4.ResolveIP", makeStringAttribute({"mac-cached"}));
  EXPECT_EQ(ipv4_->Resolve("10.0.0.9"), "mac-cached") << "the arp request does not serve the cached kind";
  EXPECT_EQ(ipv4_->ProtocolArp("10.0.0.9"), "mac-1");
  EXPECT_EQ(ipv4_->Resolve("010.0.0.9"), "mac-2");
  EXPECT_EQ(Arguments("IPv4.ResolveIP"), (std::vector<std::string>{Resolution("10.0.0.9", 0),
                                                                   Resolution("010.0.0.9", 1),
                                                                   Resolution("10.0.0.9", 1)}));
}

// The collecting call rethrows the background failure. The failure is then gone, so the following
// call sends a new request.
TEST_F(IPv4ConfigurationTest, AFailedBackgroundResolutionIsReportedOnce) {
  HoldResolutions();
  ipv4_->ProtocolArpAsync("10.0.0.9");
  ASSERT_TRUE(held_.WaitFor(1));
  held_.Release([](const sim::Request&, sim::Reply& reply) {
    reply.error({"DomainError", "InitializationError", "AddressResolutionFailed"}, "no answer");
  });
  const auto error = catchAs<AddressResolutionFailed>([&] { ipv4_->ProtocolArp("10.0.0.9"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "no answer");
  Answer("IPv4.ResolveIP", makeStringAttribute({"mac"}));
  EXPECT_EQ(ipv4_->ProtocolArp("10.0.0.9"), "mac") << "the next call sends a new request";
  EXPECT_EQ(Arguments("IPv4.ResolveIP").size(), 2u);
}

TEST_F(IPv4ConfigurationTest, ResolutionsRefuseTextsThatAreNoAddress) {
  // A prefix, an IPv6 text or a host name is refused by all four resolution calls before anything
  // is sent.
  for (const char* text : {"", "10.0.0.1/24", "fe80::1", "host"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ipv4_->Resolve(text), PrivateExceptions::BadIPAddress);
    EXPECT_THROW(ipv4_->ResolveAsync(text), PrivateExceptions::BadIPAddress);
    EXPECT_THROW(ipv4_->ProtocolArp(text), PrivateExceptions::BadIPAddress);
    EXPECT_THROW(ipv4_->ProtocolArpAsync(text), PrivateExceptions::BadIPAddress);
  }
  EXPECT_TRUE(CommandsReceived().empty());
}

TEST_F(IPv4ConfigurationTest, GratuitousArpIsOneCommandEach) {
  ipv4_->ProtocolGratuitousArpRequest();
  ipv4_->ProtocolGratuitousArpReply();
  EXPECT_EQ(CommandsReceived(),
            (std::vector<std::string>{"IPv4.SendGratuitousARPRequest", "IPv4.SendGratuitousARPReply"}));
  EXPECT_EQ(Arguments("IPv4.SendGratuitousARPReply"), std::vector<std::string>{On(*ipv4_)});
}

TEST_F(IPv4ConfigurationTest, ProtocolsAreCreatedOnceOnFirstUse) {
  TrellimondPort* port = ipv4_->GetTrellimondPort();
  EXPECT_EQ(ipv4_->ServerGet(), port->ServerGet());
  ICMPProtocol* icmp = ipv4_->ProtocolIcmpGet();
  EXPECT_EQ(ipv4_->ProtocolIcmpGet(), icmp);
  // ICMP is made locally only, so its first Get sends nothing.
  EXPECT_TRUE(CommandsReceived().empty()) << "ICMP has no remote object";
  EXPECT_EQ(icmp->MetaNameGet(), "ICMPProtocol");
  EXPECT_EQ(icmp->MetaParentGet(), ipv4_);

  // A refused creation keeps nothing, so the next Get tries again; both Create commands are sent
  // on the port.
  Refuse("DHCPv4.Create", {"DomainError", "ConfigError", "NotAllowed"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { ipv4_->ProtocolDhcpGet(); }));
  Answer("DHCPv4.Create", testing_support::makeInt64Attribute({testing_support::kDhcpv4Id}));
  DHCPv4Protocol* dhcp = ipv4_->ProtocolDhcpGet();
  EXPECT_EQ(ipv4_->ProtocolDhcpGet(), dhcp);
  EXPECT_EQ(Arguments("DHCPv4.Create"), (std::vector<std::string>{On(*port), On(*port)})) << "on the port";
  EXPECT_EQ(dhcp->getRemoteId().toString(), std::to_string(testing_support::kDhcpv4Id));
  EXPECT_EQ(dhcp->MetaNameGet(), "DHCPv4");

  IGMPProtocol* igmp = ipv4_->ProtocolIgmpGet();
  EXPECT_EQ(ipv4_->ProtocolIgmpGet(), igmp);
  EXPECT_EQ(Arguments("IGMP.Create"), std::vector<std::string>{On(*ipv4_)}) << "on the layer";
  EXPECT_EQ(igmp->MetaNameGet(), "IGMPProtocol");

  // Finalising releases the resolutions, IGMP (whose own removal is its
  // one command, sent without waiting), DHCP and ICMP.
  ipv4_->ProtocolArpAsync("10.0.0.1");
  // Lets the background reply arrive before the recorded requests are cleared.
  Server()->TimestampGet();
  stand_in_.clearRequests();
  testing_support::LogCapture log(0);
  port->GetTrellimondInterface()->PortDestroy(*port);
  Server()->TimestampGet();
  std::vector<std::string> finalized;
  // The log names each object as it is finalised; only the protocol ones are kept, in log order.
  for (const std::string& text : log.texts(0, "Finalizing API::ChildObject<class API::")) {
    if (text.find("Protocol>") != std::string::npos) finalized.push_back(text);
  }
  EXPECT_EQ(finalized, (std::vector<std::string>{"Finalizing API::ChildObject<class API::IGMPProtocol>",
                                                 "Finalizing API::ChildObject<class API::DHCPv4Protocol>",
                                                 "Finalizing API::ChildObject<class API::ICMPProtocol>"}));
  // Of the protocols, only IGMP sends a removal; DHCP, ICMP and the pending resolution send
  // nothing.
  EXPECT_EQ(CommandsReceived(),
            (std::vector<std::string>{"IGMP.Destroy", "Port.Destroy", "Server.GetCurrentTimestamp"}));
}

TEST(Layer3Address, EachCheckAcceptsItsFamilies) {
  struct Case {
    const char* text;
    bool v4;
    bool v6;
  };
  const Case cases[] = {
      {"10.0.0.1", true, false},         {"192.168.1.255", true, false}, {"fe80::1", false, true},
      {"2001:db8:0:0:0:0:0:1", false, true}, {"::ffff:10.0.0.1", false, true}, {"::1", false, true},
      {"10.0.0.1/24", false, false},     {"2001:db8::1/64", false, false}, {"256.1.1.1", false, false},
      {"10.0.0", false, false},          {"", false, false},               {":::", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IPv4Configuration::IsValidLayer3Address(c.text), c.v4);
    EXPECT_EQ(Layer3Configuration::IsValidLayer3Address(c.text), c.v4 || c.v6);
  }
}

}  // namespace
}  // namespace API
