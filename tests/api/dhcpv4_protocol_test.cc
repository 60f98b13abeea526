/*
 * Tests DHCPv4Protocol's commands against replies set in the fixture. HeldReplies keeps
 * DHCPv4.Perform replies back, so a test decides when a background exchange started by
 * PerformAsync ends. Perform collects such an exchange once and reports its error, and otherwise
 * runs a blocking exchange of its own. Further tests check how policies and booleans are encoded,
 * that setters send values unchecked and getters ask each time, the description, the fallback
 * without the broadcast commands, and that session info creation is retried after a failure.
 */
#include "api/layers/dhcpv4_protocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/layers/dhcpv4_session_info.h"
#include "api/layers/ipv4_configuration.h"
#include "rpc/interruption.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"
#include "tests/support/layer_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeIntAttribute;

class DHCPv4ProtocolTest : public testing_support::LayerFixture {
 protected:
  // Clearing after the get means CommandsReceived and Arguments show only the test's own commands.
  DHCPv4Protocol* Dhcp() {
    DHCPv4Protocol* dhcp = EthernetPort()->Layer3IPv4Set()->ProtocolDhcpGet();
    stand_in_.clearRequests();
    return dhcp;
  }
  // From here on, DHCPv4.Perform requests are held unanswered until a Release call.
  void HoldPerforms() { held_.Hold(stand_in_, "DHCPv4.Perform"); }
  void ReleaseDone() {
    // Answers the held requests with success.
    held_.Release([](const sim::Request&, sim::Reply& reply) { reply.done(); });
  }
  void ReleaseFailed() {
    // Answers the held requests with an error that Perform reports as DHCPFailed.
    held_.Release([](const sim::Request&, sim::Reply& reply) {
      reply.error({"DomainError", "InitializationError", "DHCPFailed"}, "no offer");
    });
  }
  // The number of Perform requests the server has received.
  size_t Performs() const { return Arguments("DHCPv4.Perform").size(); }

  testing_support::HeldReplies held_;
};

TEST_F(DHCPv4ProtocolTest, PerformCollectsTheOneUncollectedBackgroundExchange) {
  HoldPerforms();
  DHCPv4Protocol* dhcp = Dhcp();
  dhcp->PerformAsync();
  // The first exchange is still outstanding, so this call sends nothing; Performs() stays 1.
  dhcp->PerformAsync();
  ASSERT_TRUE(held_.WaitFor(1));
  ReleaseDone();
  // A synchronous call after the release makes sure the reply has been received before the next
  // PerformAsync.
  Server()->TimestampGet();  // the reply has arrived
  dhcp->PerformAsync();      // arrived but uncollected: nothing sent
  // Collects the finished background exchange without sending.
  dhcp->Perform();
  EXPECT_EQ(Performs(), 1u);
  EXPECT_EQ(Arguments("DHCPv4.Perform"), std::vector<std::string>{On(*dhcp)});

  // Collected: the next Perform is a blocking exchange of its own, and a
  // new PerformAsync starts one.
  bool released = false;
  // The callback runs while Perform waits; releasing the held request from inside it is what lets
  // the blocking Perform finish.
  Quorvane::RPC::ScopedInterruptCheck release_while_waiting([&] {
    if (!released) ReleaseDone();
    released = true;
  });
  dhcp->Perform();
  EXPECT_TRUE(released);
  dhcp->PerformAsync();
  ASSERT_TRUE(held_.WaitFor(1));
  ReleaseDone();
  dhcp->Perform();
  // One background exchange, one blocking exchange and one new background exchange.
  EXPECT_EQ(Performs(), 3u);
}

TEST_F(DHCPv4ProtocolTest, AFailedExchangeIsReportedOnceByTheCollectingPerform) {
  HoldPerforms();
  DHCPv4Protocol* dhcp = Dhcp();
  dhcp->PerformAsync();
  ASSERT_TRUE(held_.WaitFor(1));
  ReleaseFailed();
  const auto error = catchAs<DHCPFailed>([&] { dhcp->Perform(); });
  ASSERT_TRUE(error);
  // The remote message follows the "DHCP failed: " prefix.
  EXPECT_EQ(std::string(error->what()), "DHCP failed: no offer");
  EXPECT_EQ(error->getPublicName(), "DHCPFailed");
  bool released = false;
  Quorvane::RPC::ScopedInterruptCheck release_while_waiting([&] {
    if (!released) ReleaseDone();
    released = true;
  });
  dhcp->Perform();
  // The error was reported once; this Perform ran its own exchange, which was the second request.
  EXPECT_EQ(Performs(), 2u);
}

TEST_F(DHCPv4ProtocolTest, FinalisingWithAnUncollectedExchangeDropsItsReply) {
  HoldPerforms();
  DHCPv4Protocol* dhcp = Dhcp();
  dhcp->PerformAsync();
  ASSERT_TRUE(held_.WaitFor(1));
  TrellimondPort* port = dynamic_cast<IPv4Configuration*>(dhcp->ParentGet())->GetTrellimondPort();
  // The port is destroyed while the Perform reply is still held, and the reply is released only
  // afterwards.
  port->GetTrellimondInterface()->PortDestroy(*port);
  ReleaseDone();
  Server()->TimestampGet();  // the connection is unharmed
}

TEST_F(DHCPv4ProtocolTest, TheRetransmissionPolicyTravelsAsItsCode) {
  DHCPv4Protocol* dhcp = Dhcp();
  dhcp->RetransmissionPolicySet(RetransmissionPolicy_FixedTiming);
  dhcp->RetransmissionPolicySet(RetransmissionPolicy_RfcSuggested);
  // FixedTiming travels as 120 and RfcSuggested as 110.
  EXPECT_EQ(Arguments("DHCPv4.SetRetransmissionPolicy"),
            (std::vector<std::string>{On(*dhcp, "INT32[120]"), On(*dhcp, "INT32[110]")}));
  stand_in_.clearRequests();
  struct Refusal {
    int policy;
    const char* info;
  };
  // Unknown has its own message, and any value outside the enum, such as 3 or -1, gets the generic
  // one; each is refused before anything is sent.
  for (const Refusal& r : {Refusal{RetransmissionPolicy_Unknown, "Unknown policy cannot be set"},
                           Refusal{3, "Unknown policy!"}, Refusal{-1, "Unknown policy!"}}) {
    SCOPED_TRACE(r.policy);
    const auto error = catchAs<PrivateExceptions::InvalidArgumentException>(
        [&] { dhcp->RetransmissionPolicySet(static_cast<RetransmissionPolicy>(r.policy)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), r.info);
    EXPECT_EQ(std::string(error->what()), std::string("Invalid argument: ") + r.info);
    EXPECT_EQ(error->getPublicName(), "ConfigError");
  }
  EXPECT_TRUE(CommandsReceived().empty());
  // Only 110 and 120 map to named policies; any other code read, such as 0, 100 or 130, becomes
  // Unknown.
  const std::pair<int, RetransmissionPolicy> codes[] = {{100, RetransmissionPolicy_Unknown},
                                                        {130, RetransmissionPolicy_Unknown},
                                                        {0, RetransmissionPolicy_Unknown},
                                                        {110, RetransmissionPolicy_RfcSuggested},
                                                        {120, RetransmissionPolicy_FixedTiming}};
  for (const auto& [code, policy] : codes) {
    Answer("DHCPv4.GetRetransmissionPolicy", makeIntAttribute({code}));
    EXPECT_EQ(dhcp->RetransmissionPolicyGet(), policy) << code;
  }
}

TEST_F(DHCPv4ProtocolTest, WithoutTheBroadcastCommandsTheFlagIsAlwaysOnAndCannotBeSet) {
  // The server is connected without both broadcast commands.
  ConnectWithout({"DHCPv4.SetBroadcastFlag", "DHCPv4.GetBroadcastFlag"});
  DHCPv4Protocol* dhcp = Dhcp();
  for (bool enable : {false, true}) {
    const auto error = catchAs<UnsupportedFeature>([&] { dhcp->BroadcastFlagEnable(enable); });
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()),
              "Feature not supported by Trellimond server: Unable to configure the Broadcast flag in DHCP.  Please "
              "update your server.");
  }
  // Without the get command the flag reads as enabled, and the server is not asked.
  EXPECT_TRUE(dhcp->BroadcastFlagIsEnabled());
  EXPECT_TRUE(CommandsReceived().empty());
  EXPECT_NE(dhcp->DescriptionGet().find("  BroadcastFlag.Enabled: 1\n"), std::string::npos);
  EXPECT_TRUE(Arguments("DHCPv4.GetBroadcastFlag").empty());
}

TEST_F(DHCPv4ProtocolTest, BooleansTravelAsOneOrZeroAndReadAsNotZero) {
  DHCPv4Protocol* dhcp = Dhcp();
  dhcp->BroadcastFlagEnable(true);
  dhcp->ReleaseEnable(false);
  EXPECT_EQ(Arguments("DHCPv4.SetBroadcastFlag"), std::vector<std::string>{On(*dhcp, "INT32[1]")});
  EXPECT_EQ(Arguments("DHCPv4.SetReleaseEnabled"), std::vector<std::string>{On(*dhcp, "INT32[0]")});
  // A reply of 2 counts as enabled: any value other than zero is true.
  Answer("DHCPv4.GetBroadcastFlag", makeIntAttribute({2}));
  Answer("DHCPv4.GetReleaseEnabled", makeIntAttribute({0}));
  EXPECT_TRUE(dhcp->BroadcastFlagIsEnabled());
  EXPECT_FALSE(dhcp->ReleaseIsEnabled());
}

TEST_F(DHCPv4ProtocolTest, TimeoutsAndRetriesAreSentUncheckedAndAskedEveryTime) {
  DHCPv4Protocol* dhcp = Dhcp();
  struct Setting {
    const char* set;
    const char* get;
    const char* sent;
    std::function<void()> call_set;
    std::function<int64_t()> call_get;
  };
  const Setting settings[] = {
      {"DHCPv4.SetInitialDiscoverTimeout", "DHCPv4.GetInitialDiscoverTimeout", "INT64[-1]",
       [&] { dhcp->DiscoverInitialTimeoutSet(-1); }, [&] { return dhcp->DiscoverInitialTimeoutGet(); }},
      {"DHCPv4.SetMaximumDiscoverRetries", "DHCPv4.GetMaximumDiscoverRetries", "INT32[3]",
       [&] { dhcp->DiscoverMaxRetriesSet(3); }, [&] { return int64_t{dhcp->DiscoverMaxRetriesGet()}; }},
      {"DHCPv4.SetInitialRequestTimeout", "DHCPv4.GetInitialRequestTimeout", "INT64[0]",
       [&] { dhcp->RequestInitialTimeoutSet(0); }, [&] { return dhcp->RequestInitialTimeoutGet(); }},
      {"DHCPv4.SetMaximumRequestRetries", "DHCPv4.GetMaximumRequestRetries", "INT32[2147483647]",
       [&] { dhcp->RequestMaxRetriesSet(2147483647); }, [&] { return int64_t{dhcp->RequestMaxRetriesGet()}; }},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.set);
    // The sent text's prefix picks the reply width: INT64 settings are answered with an int64, the
    // others with an int.
    const bool wide = std::string(s.sent).rfind("INT64", 0) == 0;
    Answer(s.get, wide ? makeInt64Attribute({77}) : makeIntAttribute({77}));
    s.call_set();
    EXPECT_EQ(s.call_get(), 77) << "the server's value, not a remembered one";
    EXPECT_EQ(s.call_get(), 77);
    // Values such as -1, 0 and 2147483647 are sent as given, with no range check.
    EXPECT_EQ(Arguments(s.set), std::vector<std::string>{On(*dhcp, s.sent)});
    EXPECT_EQ(Arguments(s.get).size(), 2u);
  }
  dhcp->Release();
  // Release sends only the protocol's own id.
  EXPECT_EQ(Arguments("DHCPv4.Release"), std::vector<std::string>{On(*dhcp)});
}

TEST_F(DHCPv4ProtocolTest, TheDescriptionAsksEverySettingAndPrintsTimesAsDurations) {
  DHCPv4Protocol* dhcp = Dhcp();
  // Times are in nanoseconds: 3000000000 prints as 3.00s and 1500000 as 1.50ms.
  Answer("DHCPv4.GetInitialDiscoverTimeout", makeInt64Attribute({3000000000}));
  Answer("DHCPv4.GetInitialRequestTimeout", makeInt64Attribute({1500000}));
  // Code 120 prints as FixedTiming.
  Answer("DHCPv4.GetRetransmissionPolicy", makeIntAttribute({120}));
  Answer("DHCPv4.GetMaximumDiscoverRetries", makeIntAttribute({4}));
  Answer("DHCPv4.GetMaximumRequestRetries", makeIntAttribute({5}));
  Answer("DHCPv4.GetBroadcastFlag", makeIntAttribute({0}));
  Answer("DHCPv4.GetReleaseEnabled", makeIntAttribute({1}));
  EXPECT_EQ(dhcp->DescriptionGet(),
            "DHCPv4: {\n  BroadcastFlag.Enabled: 0\n  InitialDiscoverTimeout: 3.00s\n"
            "  InitialRequestTimeout: 1.50ms\n  MaximumDiscoverRetries: 4\n  MaximumRequestRetries: 5\n"
            "  Release.Enabled: 1\n  RetransmissionPolicy: FixedTiming\n}\n");
  // One request per setting: the description asks all seven getters each time.
  EXPECT_EQ(CommandsReceived().size(), 7u);
}

TEST_F(DHCPv4ProtocolTest, TheSessionInformationIsCreatedOnceAndRetriedAfterAFailure) {
  DHCPv4Protocol* dhcp = Dhcp();
  // The refusal reaches the client as ConfigError, and no session info is kept.
  Refuse("DHCPv4.SessionInfo.CreateSessionInfo", {"DomainError", "ConfigError", "NotAllowed"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { dhcp->DHCPv4SessionInfoGet(); }));
  Answer("DHCPv4.SessionInfo.CreateSessionInfo", makeInt64Attribute({testing_support::kDhcpv4SessionId}));
  stand_in_.clearRequests();
  DHCPv4SessionInfo* info = dhcp->DHCPv4SessionInfoGet();
  EXPECT_EQ(dhcp->DHCPv4SessionInfoGet(), info);
  // After one successful creation and its statistics read, the second get sends nothing.
  EXPECT_EQ(CommandsReceived(), (std::vector<std::string>{"DHCPv4.SessionInfo.CreateSessionInfo",
                                                          "DHCPv4.SessionInfo.GetCurrentStats"}));
  EXPECT_EQ(Arguments("DHCPv4.SessionInfo.CreateSessionInfo"), std::vector<std::string>{On(*dhcp)});
  EXPECT_EQ(Arguments("DHCPv4.SessionInfo.GetCurrentStats"), std::vector<std::string>{On(*info)});
  EXPECT_EQ(info->MetaParentGet(), dhcp);
  EXPECT_EQ(info->MetaNameGet(), "DHCPv4SessionInfo");
}

}  // namespace
}  // namespace API
