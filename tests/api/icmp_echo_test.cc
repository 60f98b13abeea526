#include "api/multicast/icmp_protocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/multicast/icmp_echo_session.h"
#include "api/multicast/icmp_identifier_source.h"
#include "api/multicast/icmpv6_echo_session.h"
#include "api/multicast/icmpv6_protocol.h"
#include "api/server/trellimond_interface.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/multicast_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeListAttribute;
using testing_support::makeStringAttribute;

// Adds two helpers to the multicast fixture. Sync orders the checks after unawaited requests. Echo
// keeps only the ICMP commands, so port, timestamp and other traffic does not disturb the expected
// sequences.
class ICMPEchoTest : public testing_support::MulticastFixture {
 protected:
  // Every request sent without waiting has arrived once the reply of a later
  // request has: the connection keeps their order.
  void Sync() { Server()->TimestampGet(); }
  // Both families are matched, in arrival order, so one list can show how ICMPv4 and ICMPv6
  // commands interleave.
  std::vector<std::string> Echo() { return CommandsStartingWith({"ICMPv4.", "ICMPv6."}); }
};

// Creation is one CreateSession carrying the port id and the identifier, followed by four settings
// in a fixed order. The session's getters must agree with what was sent.
TEST_F(ICMPEchoTest, ANewSessionIsCreatedOnThePortThenSentItsInitialSettingsInOrder) {
  ICMPProtocol* icmp = Icmp();
  ICMPEchoSession* session = icmp->SessionAdd(1234);
  const std::string port = testing_support::IdText(icmp->PortGet()->getRemoteId());
  EXPECT_EQ(Arguments("ICMPv4.CreateSession"), std::vector<std::string>{"LIST[" + port + ", INT32[1234]]"});
  EXPECT_EQ(Echo(), (std::vector<std::string>{"ICMPv4.CreateSession", "ICMPv4.SetDataSize", "ICMPv4.SetEchoLoopCount",
                                              "ICMPv4.SetEchoLoopInterval", "ICMPv4.SetTTL"}));
  // The default loop count is the largest int64, as the local getter below also reports.
  EXPECT_EQ(Arguments("ICMPv4.SetEchoLoopCount"), std::vector<std::string>{On(*session, "INT64[9223372036854775807]")});
  EXPECT_EQ(Arguments("ICMPv4.SetTTL"), std::vector<std::string>{On(*session, "INT32[255]")});
  // Type of service reads 0 although creation sent no SetTypeOfService. The identifier is the one
  // passed to SessionAdd.
  EXPECT_EQ((std::vector<int64_t>{session->DataSizeGet(), session->EchoLoopIntervalGet(),
                                  session->EchoLoopCountGet(), session->TtlGet(), session->TypeOfServiceGet(),
                                  session->IdentifierGet()}),
            (std::vector<int64_t>{56, 1000000000, std::numeric_limits<int64_t>::max(), 255, 0, 1234}));
  // No destination is set until RemoteAddressSet succeeds, so the kept text starts empty.
  EXPECT_EQ(session->RemoteAddressGet(), "");
  EXPECT_EQ(session->MetaNameGet(), "ICMPSession");

  // Cleared so that Echo below lists only the ICMPv6 creation.
  stand_in_.clearRequests();
  ICMPv6EchoSession* session6 = Icmpv6()->SessionAdd(70000);  // no range check on the client
  // ICMPv6 sends a hop limit where ICMPv4 sends a TTL, and its default is 128 rather than 255.
  EXPECT_EQ(Echo(), (std::vector<std::string>{"ICMPv6.CreateSession", "ICMPv6.SetDataSize", "ICMPv6.SetEchoLoopCount",
                                              "ICMPv6.SetEchoLoopInterval", "ICMPv6.SetHopLimit"}));
  EXPECT_EQ(Arguments("ICMPv6.SetHopLimit"), std::vector<std::string>{On(*session6, "INT32[128]")});
  EXPECT_EQ(session6->IdentifierGet(), 70000);
  EXPECT_EQ(session6->HopLimitGet(), 128);
  EXPECT_EQ(session6->MetaNameGet(), "ICMPv6EchoSession");
}

// The two identifier sources are separate process-wide counters, each seeded here. ICMPv4 starts
// at 65534, so it gives 65534, then 65535, then wraps to 0. The explicit 5 does not advance it,
// and ICMPv6 independently gives 7.
TEST_F(ICMPEchoTest, AutomaticIdentifiersCountUpWrapAndKeepTheFamiliesApart) {
  ICMPProtocol* icmp = Icmp();
  ICMPv6Protocol* icmp6 = Icmpv6();
  ICMPIdentifierSource::ICMPv4().NextSet(65534);
  ICMPIdentifierSource::ICMPv6().NextSet(7);
  std::vector<int32_t> taken;
  for (int i = 0; i < 2; ++i) taken.push_back(icmp->SessionAdd()->IdentifierGet());
  taken.push_back(icmp->SessionAdd(5)->IdentifierGet());  // an explicit one takes nothing
  taken.push_back(icmp6->SessionAdd()->IdentifierGet());
  taken.push_back(icmp->SessionAdd()->IdentifierGet());
  EXPECT_EQ(taken, (std::vector<int32_t>{65534, 65535, 5, 7, 0}));

  // A failed creation uses its identifier all the same.
  Refuse("ICMPv4.CreateSession", {"ConfigError", "SessionAlreadyExists"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { icmp->SessionAdd(); }));
  Handle("ICMPv4.CreateSession", [](const sim::Request&, sim::Reply& reply) { reply.value(makeInt64Attribute({1})); });
  // 0 went to the earlier session and 1 to the refused creation, so the next automatic identifier
  // is 2.
  EXPECT_EQ(icmp->SessionAdd()->IdentifierGet(), 2);
}

// The refused setting is the third one sent after creation, so the session already exists on the
// server when the failure comes back.
TEST_F(ICMPEchoTest, ASessionWhoseSettingsFailIsDestroyedOnTheServerAndNotKept) {
  ICMPProtocol* icmp = Icmp();
  Refuse("ICMPv4.SetEchoLoopInterval", {"ConfigError", "InvalidConfig"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { icmp->SessionAdd(1); }));
  // The cleanup destroy is not awaited, so Sync makes sure it has been recorded before it is
  // counted.
  Sync();
  EXPECT_EQ(Arguments("ICMPv4.DestroySession").size(), 1u);
  // The half-made session is not kept in the protocol's list either.
  EXPECT_TRUE(icmp->SessionGet().empty());
}

TEST_F(ICMPEchoTest, SettersKeepOnlyWhatTheServerAccepted) {
  ICMPEchoSession* session = Icmp()->SessionAdd(1);
  ICMPv6EchoSession* session6 = Icmpv6()->SessionAdd(1);
  // Pairs each command with a setter and a getter on int64, so one loop covers both families.
  // Setters that take 32 bits get a narrowed value, and 42 and 100000 both fit.
  struct Setting {
    const char* command;
    std::function<void(int64_t)> set;
    std::function<int64_t()> get;
  };
  const Setting settings[] = {
      {"ICMPv4.SetDataSize", [&](int64_t v) { session->DataSizeSet(static_cast<int32_t>(v)); },
       [&] { return session->DataSizeGet(); }},
      {"ICMPv4.SetTTL", [&](int64_t v) { session->TtlSet(static_cast<int32_t>(v)); },
       [&] { return session->TtlGet(); }},
      {"ICMPv4.SetTypeOfService", [&](int64_t v) { session->TypeOfServiceSet(static_cast<int32_t>(v)); },
       [&] { return session->TypeOfServiceGet(); }},
      {"ICMPv4.SetEchoLoopInterval", [&](int64_t v) { session->EchoLoopIntervalSet(v); },
       [&] { return session->EchoLoopIntervalGet(); }},
      {"ICMPv4.SetEchoLoopCount", [&](int64_t v) { session->EchoLoopCountSet(v); },
       [&] { return session->EchoLoopCountGet(); }},
      {"ICMPv6.SetDataSize", [&](int64_t v) { session6->DataSizeSet(static_cast<int32_t>(v)); },
       [&] { return session6->DataSizeGet(); }},
      {"ICMPv6.SetHopLimit", [&](int64_t v) { session6->HopLimitSet(static_cast<int32_t>(v)); },
       [&] { return session6->HopLimitGet(); }},
      {"ICMPv6.SetTrafficClass", [&](int64_t v) { session6->TrafficClassSet(static_cast<int32_t>(v)); },
       [&] { return session6->TrafficClassGet(); }},
      {"ICMPv6.SetEchoLoopInterval", [&](int64_t v) { session6->EchoLoopIntervalSet(v); },
       [&] { return session6->EchoLoopIntervalGet(); }},
      {"ICMPv6.SetEchoLoopCount", [&](int64_t v) { session6->EchoLoopCountSet(v); },
       [&] { return session6->EchoLoopCountGet(); }},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.command);
    // An accepted value is kept and reads back.
    s.set(42);
    EXPECT_EQ(s.get(), 42);
    Refuse(s.command, {"ConfigError", "OutOfRange"});
    EXPECT_TRUE(catchAs<ConfigError>([&] { s.set(100000); }));
    // A refused set leaves the previously accepted value in place.
    EXPECT_EQ(s.get(), 42);
    // The refused value still reached the server. Only the server judged it out of range; the
    // client did no range check.
    const std::vector<std::string> sent = Arguments(s.command);
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.back().find("[100000]"), std::string::npos) << sent.back();
  }
}

TEST_F(ICMPEchoTest, TheDestinationGoesInItsCanonicalFormAndIsKeptAsGiven) {
  ICMPEchoSession* session = Icmp()->SessionAdd(1);
  ICMPv6EchoSession* session6 = Icmpv6()->SessionAdd(1);
  session->RemoteAddressSet("010.0.0.1");
  session6->RemoteAddressSet("2001:DB8::1");
  EXPECT_EQ(Arguments("ICMPv4.SetDestinationIP"), std::vector<std::string>{On(*session, "STRING[\"10.0.0.1\"]")});
  EXPECT_EQ(Arguments("ICMPv6.SetDestinationIP"),
            std::vector<std::string>{On(*session6, "STRING[\"2001:0db8:0000:0000:0000:0000:0000:0001\"]")});
  EXPECT_EQ(session->RemoteAddressGet(), "010.0.0.1");
  EXPECT_EQ(session6->RemoteAddressGet(), "2001:DB8::1");

  stand_in_.clearRequests();
  // Each of these is refused on the client. The message appends the text, except for an empty
  // text, which gives the bare "Bad IP address".
  for (const char* bad : {"10.0.0.256", "10.0.0", "10.0.0.1x", ""}) {
    SCOPED_TRACE(bad);
    const auto error = catchAs<PrivateExceptions::BadIPAddress>([&] { session->RemoteAddressSet(bad); });
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()), *bad ? std::string("Bad IP address: ") + bad : "Bad IP address");
  }
  // An ICMPv6 session refuses IPv4 text, a second "::", and a group of five digits.
  for (const char* bad : {"", "10.0.0.1", "2001:db8::1::2", "12345::"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(catchAs<PrivateExceptions::BadIPAddress>([&] { session6->RemoteAddressSet(bad); }));
  }
  // This is a valid address that the server turns down. It is the only ICMPv4 SetDestinationIP
  // recorded since the clear, because the client-side rejections above sent nothing.
  Refuse("ICMPv4.SetDestinationIP", {"ConfigError", "InvalidDestination"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { session->RemoteAddressSet("10.0.0.2"); }));
  EXPECT_EQ(Arguments("ICMPv4.SetDestinationIP").size(), 1u);
  EXPECT_TRUE(Arguments("ICMPv6.SetDestinationIP").empty());
  // Neither refusal changed the addresses kept earlier.
  EXPECT_EQ(session->RemoteAddressGet(), "010.0.0.1");
  EXPECT_EQ(session6->RemoteAddressGet(), "2001:DB8::1");
}

// Each action is a single command whose only argument is the session id. ICMPv6's
// EchoStatisticsClear maps to the same ClearStats command name as ICMPv4's EchoStatsClear.
TEST_F(ICMPEchoTest, ActionsSendTheSessionIdAlone) {
  ICMPEchoSession* session = Icmp()->SessionAdd(1);
  ICMPv6EchoSession* session6 = Icmpv6()->SessionAdd(1);
  stand_in_.clearRequests();
  session->EchoRequestSend();
  session->EchoStatsClear();
  session->EchoLoopStart();
  session->EchoLoopStop();
  session6->EchoRequestSend();
  session6->EchoStatisticsClear();
  session6->EchoLoopStart();
  session6->EchoLoopStop();
  EXPECT_EQ(Echo(), (std::vector<std::string>{"ICMPv4.SendEchoRequest", "ICMPv4.ClearStats", "ICMPv4.StartEchoLoop",
                                              "ICMPv4.StopEchoLoop", "ICMPv6.SendEchoRequest", "ICMPv6.ClearStats",
                                              "ICMPv6.StartEchoLoop", "ICMPv6.StopEchoLoop"}));
  EXPECT_EQ(Arguments("ICMPv4.ClearStats"), std::vector<std::string>{On(*session)});
  EXPECT_EQ(Arguments("ICMPv6.StopEchoLoop"), std::vector<std::string>{On(*session6)});
}

TEST_F(ICMPEchoTest, SessionsLeaveInAnyOrderAndTheRestKeepTheirs) {
  ICMPProtocol* icmp = Icmp();
  // A second call yields a separate protocol with its own session list, as the final checks
  // confirm.
  ICMPProtocol* other = Icmp();
  ICMPEchoSession* a = icmp->SessionAdd(1);
  ICMPEchoSession* b = icmp->SessionAdd(2);
  ICMPEchoSession* c = icmp->SessionAdd(3);
  ICMPEchoSession* foreign = other->SessionAdd(4);
  EXPECT_EQ(a->GetICMPProtocol(), icmp);
  stand_in_.clearRequests();
  icmp->SessionDestroy(*foreign);  // another protocol's: nothing happens
  icmp->SessionDestroy(*b);
  Sync();
  // Removing the middle session leaves the others in their original order.
  EXPECT_EQ(icmp->SessionGet(), (std::vector<ICMPEchoSession*>{a, c}));
  EXPECT_EQ(other->SessionGet(), std::vector<ICMPEchoSession*>{foreign});
  // Only b was destroyed on the server. As the second session created, it carries kFirstId + 1.
  EXPECT_EQ(Arguments("ICMPv4.DestroySession"),
            std::vector<std::string>{"LIST[INT64[" + std::to_string(kFirstId + 1) + "]]"});
}

TEST_F(ICMPEchoTest, FinalisingDestroysSessionsInOrderAndTheICMPv6DestroyIsAwaitedAndLogged) {
  IPv4Configuration* ipv4 = IPv4();
  ICMPProtocol* icmp = ipv4->ProtocolIcmpGet();
  // Giving the first session an information object checks that it does not change the order of the
  // destroys.
  icmp->SessionAdd(1)->SessionInfoGet();
  icmp->SessionAdd(2);
  IPv6Configuration* ipv6 = IPv6();
  ICMPv6Protocol* icmp6 = ipv6->ProtocolIcmpGet();
  icmp6->SessionAdd(1);
  stand_in_.clearRequests();
  TrellimondPort* port = ipv4->GetTrellimondPort();
  // Destroying the port finalises its IPv4 layer and, through it, the ICMP sessions.
  port->GetTrellimondInterface()->PortDestroy(*port);
  // The ICMPv4 destroys are not awaited, so Sync comes before reading them.
  Sync();
  // The sessions are destroyed in creation order, by their remote ids.
  const std::string first = "LIST[INT64[" + std::to_string(kFirstId) + "]]";
  const std::string second = "LIST[INT64[" + std::to_string(kFirstId + 1) + "]]";
  EXPECT_EQ(Arguments("ICMPv4.DestroySession"), (std::vector<std::string>{first, second}));

  // Captures log output so the swallowed ICMPv6 failure can be found in it.
  testing_support::LogCapture log(0);
  Refuse("ICMPv6.DestroySession", {"ConfigError", "SessionUnavailable"}, "gone");
  TrellimondPort* port6 = ipv6->PortGet();
  port6->GetTrellimondInterface()->PortDestroy(*port6);  // raises nothing
  EXPECT_EQ(Arguments("ICMPv6.DestroySession").size(), 1u);
  bool logged = false;
  // The failure may be logged at level 2 or level 3; the test accepts either, as long as the text
  // mentions finalize.
  for (const std::string& text : log.texts(2)) logged |= text.find("during finalize") != std::string::npos;
  for (const std::string& text : log.texts(3)) logged |= text.find("during finalize") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace API
