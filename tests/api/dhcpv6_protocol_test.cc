/*
 * Tests DHCPv6Protocol against the fixture's simulated server. Answer, Done and Handle set what
 * the server replies, and Arguments and CommandsReceived show what the library sent. The cases
 * cover five behaviours: background exchanges replacing one another, the retransmission policy and
 * its wire codes, stage settings sent without checks and read again on every get, the description,
 * and the boolean release settings. Each test starts from a protocol object reached through the
 * Ethernet port's IPv6 layer, with the requests made while reaching it already cleared.
 */
#include "api/layers/dhcpv6_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/layers/ipv6_configuration.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"
#include "tests/support/layer_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeIntAttribute;

class DHCPv6ProtocolTest : public testing_support::LayerFixture {
 protected:
  // Building dhcp_ through Dhcp() in the constructor means the requests needed to create the layer
  // and the protocol are cleared before any test body counts commands.
  DHCPv6ProtocolTest() : dhcp_(Dhcp()) {}

  DHCPv6Protocol* Dhcp() {
    DHCPv6Protocol* dhcp = EthernetPort()->Layer3IPv6Set()->ProtocolDhcpGet();
    // Clearing after the lookup is what lets later exact comparisons of CommandsReceived and
    // Arguments hold.
    stand_in_.clearRequests();
    return dhcp;
  }

  DHCPv6Protocol* dhcp_;
  testing_support::HeldReplies held_;
};

TEST_F(DHCPv6ProtocolTest, EachBackgroundExchangeReplacesAnUncollectedOne) {
  // Holding keeps each DHCPv6.Perform request unanswered until Release, so both background
  // exchanges are in flight at once.
  held_.Hold(stand_in_, "DHCPv6.Perform");
  dhcp_->PerformAsync();
  dhcp_->PerformAsync();
  // Waiting for two held requests makes sure the second PerformAsync has reached the server before
  // either is answered.
  ASSERT_TRUE(held_.WaitFor(2));
  int answered = 0;
  held_.Release([&](const sim::Request&, sim::Reply& reply) {
    // The first fails, the second succeeds: only the second is reported.
    if (++answered == 1) {
      reply.error({"DomainError", "InitializationError", "DHCPFailed"}, "first");
    } else {
      reply.done();
    }
  });
  // Perform here only collects the pending background result and sends nothing. The second
  // exchange replaced the first, so the earlier failure is never thrown.
  dhcp_->Perform();
  EXPECT_EQ(Arguments("DHCPv6.Perform"), (std::vector<std::string>{On(*dhcp_), On(*dhcp_)}));

  // A third background exchange is started. Its failure must surface exactly once through the next
  // Perform.
  dhcp_->PerformAsync();
  ASSERT_TRUE(held_.WaitFor(1));
  held_.Release([](const sim::Request&, sim::Reply& reply) {
    reply.error({"DomainError", "InitializationError", "DHCPFailed"}, "no answer");
  });
  // Collecting a failed background exchange throws it as DHCPFailed, the public class named last
  // in the reply's error list.
  EXPECT_TRUE(catchAs<DHCPFailed>([&] { dhcp_->Perform(); }));
  Done("DHCPv6.Perform");
  // With nothing left to collect, this Perform sends a fresh request, which Done answers with
  // success.
  dhcp_->Perform();
  // The four requests are the two first background ones, the third one and the fresh one. The
  // fresh Perform succeeding shows the collected failure was not kept around.
  EXPECT_EQ(Arguments("DHCPv6.Perform").size(), 4u) << "the failure was reported once";
}

TEST_F(DHCPv6ProtocolTest, ThePolicyIsRefusedAsTheDHCPv4ClientRefusesIt) {
  dhcp_->RetransmissionPolicySet(RetransmissionPolicy_FixedTiming);
  // FixedTiming travels as the code 120 in a 32-bit integer.
  EXPECT_EQ(Arguments("DHCPv6.SetRetransmissionPolicy"), std::vector<std::string>{On(*dhcp_, "INT32[120]")});
  stand_in_.clearRequests();
  // Unknown is refused locally with its own message, before anything is sent.
  const auto unknown = catchAs<PrivateExceptions::InvalidArgumentException>(
      [&] { dhcp_->RetransmissionPolicySet(RetransmissionPolicy_Unknown); });
  ASSERT_TRUE(unknown);
  EXPECT_EQ(std::string(unknown->what()), "Invalid argument: Unknown policy cannot be set");
  // A number outside the enumeration gets a different message from the Unknown case, and the empty
  // command list below shows neither refusal reached the server.
  const auto other = catchAs<PrivateExceptions::InvalidArgumentException>(
      [&] { dhcp_->RetransmissionPolicySet(static_cast<RetransmissionPolicy>(7)); });
  ASSERT_TRUE(other);
  EXPECT_EQ(std::string(other->what()), "Invalid argument: Unknown policy!");
  EXPECT_TRUE(CommandsReceived().empty());
  // Reading the policy maps 110 and 120 back to their values. Any other code, such as 100 or 999,
  // reads as Unknown rather than throwing.
  for (const auto& [code, policy] : {std::pair<int, RetransmissionPolicy>{100, RetransmissionPolicy_Unknown},
                                     {999, RetransmissionPolicy_Unknown},
                                     {110, RetransmissionPolicy_RfcSuggested},
                                     {120, RetransmissionPolicy_FixedTiming}}) {
    Answer("DHCPv6.GetRetransmissionPolicy", makeIntAttribute({code}));
    EXPECT_EQ(dhcp_->RetransmissionPolicyGet(), policy) << code;
  }
}

// One stage setting, through its two operations.
struct StageSetting {
  // Set and get command names are built by prefixing this with "DHCPv6.Set" and "DHCPv6.Get".
  std::string name;  // <Stage><Setting>
  bool wide;         // a 64-bit time, else a 32-bit count
  // The setter casts the test value to the setting's own type, so a wide value reaches a 64-bit
  // setter intact.
  std::function<void(DHCPv6Protocol&, int64_t)> set;
  std::function<int64_t(const DHCPv6Protocol&)> get;
};

std::vector<StageSetting> StageSettings() {
  std::vector<StageSetting> settings;
// Expanded once per entry of the settings list. Whether a setting is wide is decided only by
// whether its type is eight bytes.
#define TRELLIMOND_TEST_SETTING(Stage, Setting, Type)                                                 \
  settings.push_back({#Stage #Setting, sizeof(Type) == 8,                                             \
                      [](DHCPv6Protocol& d, int64_t v) { d.Stage##Setting##Set(static_cast<Type>(v)); }, \
                      [](const DHCPv6Protocol& d) { return int64_t{d.Stage##Setting##Get()}; }});
  TRELLIMOND_DHCPV6_STAGE_SETTINGS(TRELLIMOND_TEST_SETTING)
#undef TRELLIMOND_TEST_SETTING
  return settings;
}

TEST_F(DHCPv6ProtocolTest, EveryStageSettingIsSentUncheckedAndAskedEveryTime) {
  const std::vector<StageSetting> settings = StageSettings();
  // The list is expected to hold exactly twenty settings.
  ASSERT_EQ(settings.size(), 20u);
  for (const StageSetting& s : settings) {
    SCOPED_TRACE(s.name);
    const std::string set = "DHCPv6.Set" + s.name;
    const std::string get = "DHCPv6.Get" + s.name;
    // Negative values, and for wide settings one beyond the 32-bit range, show that nothing is
    // range-checked before sending.
    const int64_t value = s.wide ? -3000000000 : 3;
    // The server answers a value different from the one set, so the getter can only return it by
    // asking.
    Answer(get, s.wide ? makeInt64Attribute({9000000000}) : makeIntAttribute({9}));
    s.set(*dhcp_, value);
    EXPECT_EQ(s.get(*dhcp_), s.wide ? 9000000000 : 9) << "the server's value";
    // A second get returns the same server value and, as the count of two below shows, asks again
    // instead of caching.
    EXPECT_EQ(s.get(*dhcp_), s.wide ? 9000000000 : 9);
    // Wide values are sent as INT64 and counts as INT32, for example INT64[-3000000000] or
    // INT32[3].
    EXPECT_EQ(Arguments(set), std::vector<std::string>{On(*dhcp_, (s.wide ? "INT64[" : "INT32[") +
                                                                       std::to_string(value) + "]")});
    EXPECT_EQ(Arguments(get).size(), 2u);
  }
}

TEST_F(DHCPv6ProtocolTest, TheDescriptionHasThePolicyAndTheTwentyStageSettings) {
  // Only three answers are set; the other settings fall back to whatever the fixture's server
  // replies by default.
  Answer("DHCPv6.GetRetransmissionPolicy", makeIntAttribute({110}));
  Answer("DHCPv6.GetSolicitInitialTimeout", makeInt64Attribute({3000000000}));
  Answer("DHCPv6.GetRenewMaxRetries", makeIntAttribute({4}));
  const std::string description = dhcp_->DescriptionGet();
  EXPECT_EQ(std::count(description.begin(), description.end(), '\n'), 23) << description;
  EXPECT_NE(description.find("\n  RetransmissionPolicy: RfcSuggested\n"), std::string::npos);
  // A wide value of 3000000000 is written as 3.00s, that is, read as nanoseconds and shown in
  // seconds with two decimals.
  EXPECT_NE(description.find("\n  SolicitInitialTimeout: 3.00s\n"), std::string::npos);
  EXPECT_NE(description.find("\n  RenewMaxRetries: 4\n"), std::string::npos);
  // The release settings are left out of the description.
  EXPECT_EQ(description.find("Release"), std::string::npos);
  // Building the description sends twenty-one requests: one for the policy and one for each of the
  // twenty stage settings.
  EXPECT_EQ(CommandsReceived().size(), 21u);
}

TEST_F(DHCPv6ProtocolTest, ReleaseSettingsAreBooleans) {
  dhcp_->ReleaseEnable(true);
  dhcp_->Release();
  // The server's 0 reads back as false, even though true was set just before.
  Answer("DHCPv6.GetReleaseEnabled", makeIntAttribute({0}));
  EXPECT_FALSE(dhcp_->ReleaseIsEnabled());
  EXPECT_EQ(CommandsReceived(),
            (std::vector<std::string>{"DHCPv6.SetReleaseEnabled", "DHCPv6.Release", "DHCPv6.GetReleaseEnabled"}));
  // True is sent as INT32[1].
  EXPECT_EQ(Arguments("DHCPv6.SetReleaseEnabled"), std::vector<std::string>{On(*dhcp_, "INT32[1]")});
}

}  // namespace
}  // namespace API
