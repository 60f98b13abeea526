/*
 * Checks PPPoEClient on a port with an Ethernet configuration. Creation sends a client and a PPP
 * object, and the service name and session id change only on accepted server replies. Start joins
 * a pending StartAsync instead of sending a second request. Start replies can be held and released
 * from the test, and a timestamp request serves as a barrier after which released replies have
 * arrived. Status codes are checked against the enum in both directions, and descriptions are
 * shown to absorb status errors.
 */
#include "api/layers/pppoe_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/invalid_enum_exception.h"
#include "api/layers/ppp_protocol.h"
#include "rpc/interruption.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"
#include "tests/support/layer_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeIntAttribute;

class PPPoEClientTest : public testing_support::LayerFixture {
 protected:
  // A new client on a port with an Ethernet configuration; the requests so
  // far are forgotten.
  PPPoEClient* Client() {
    port_ = EthernetPort();
    PPPoEClient* client = port_->Layer25PPPoEAdd();
    stand_in_.clearRequests();
    return client;
  }
  // Holds the start requests until Release answers them with `session_id`.
  void HoldStarts() { held_.Hold(stand_in_, "PPPoE.Client.Start"); }
  void Release(int session_id) {
    // Every held start request is answered with session_id as an integer reply.
    held_.Release(
        [session_id](const sim::Request&, sim::Reply& reply) { reply.value(makeIntAttribute({session_id})); });
  }
  // Once a later request of the same connection is answered, every reply
  // released before it has arrived.
  void Sync() { Server()->TimestampGet(); }
  // Counts start requests since the last clearRequests, so each Client() call restarts the count.
  size_t Starts() const { return stand_in_.requestsFor("PPPoE.Client.Start").size(); }

  // Set by Client() to the port of the newest client.
  TrellimondPort* port_ = nullptr;
  testing_support::HeldReplies held_;
};

TEST_F(PPPoEClientTest, AddingAClientCreatesItAndItsPPPObject) {
  TrellimondPort* port = EthernetPort();
  PPPoEClient* client = port->Layer25PPPoEAdd();
  // Adding sends exactly two commands: the client on the port, then the PPP object on the client.
  EXPECT_EQ(CommandsReceived(), (std::vector<std::string>{"PPPoE.Client.Create", "PPP.CreateOnTopOfPPPoE"}));
  EXPECT_EQ(Arguments("PPPoE.Client.Create"), std::vector<std::string>{On(*port)});
  EXPECT_EQ(Arguments("PPP.CreateOnTopOfPPPoE"), std::vector<std::string>{On(*client)});
  PPPProtocol* ppp = client->PppGet();
  // The PPP object takes the remote id that stand_in_ hands out for it.
  EXPECT_EQ(ppp->getRemoteId().toString(), std::to_string(testing_support::kPppId));
  EXPECT_EQ(ppp->MetaNameGet(), "PPP");
  EXPECT_EQ(ppp->MetaParentGet(), client);
  EXPECT_EQ(ppp->PortGet(), port);
  EXPECT_EQ(client->PortGet(), port);
  EXPECT_EQ(client->ServerGet(), port->ServerGet());

  stand_in_.clearRequests();
  // A new client has session id 0 and an empty service name. Reading them sends nothing, as the
  // single timestamp command below shows.
  EXPECT_EQ(client->SessionIdGet(), 0);
  EXPECT_EQ(client->ServiceNameGet(), "");
  port->Layer25PPPoERemove(*client);
  Sync();
  EXPECT_EQ(CommandsReceived(), std::vector<std::string>{"Server.GetCurrentTimestamp"}) << "nothing else is sent";
}

TEST_F(PPPoEClientTest, AFailedPPPCreationAddsNoClient) {
  TrellimondPort* port = EthernetPort();
  // A refused PPP creation throws ConfigError and leaves no client child, so the port keeps one
  // child.
  Refuse("PPP.CreateOnTopOfPPPoE", {"DomainError", "ConfigError", "NotAllowed"}, "no PPP");
  EXPECT_TRUE(catchAs<ConfigError>([&] { port->Layer25PPPoEAdd(); }));
  EXPECT_TRUE(port->Layer25PPPoEGet().empty());
  EXPECT_EQ(port->MetaChildrenGet().size(), 1u) << "only the Ethernet configuration";
}

TEST_F(PPPoEClientTest, TheServiceNameIsKeptOnceTheServerAcceptedIt) {
  PPPoEClient* client = Client();
  // Accepted names, the empty one included, replace the stored name. A refused name throws with
  // the server's info and keeps "isp".
  client->ServiceNameSet("");
  client->ServiceNameSet("isp");
  EXPECT_EQ(Arguments("PPPoE.Client.SetServiceName"),
            (std::vector<std::string>{On(*client, "STRING[\"\"]"), On(*client, "STRING[\"isp\"]")}));
  EXPECT_EQ(client->ServiceNameGet(), "isp");
  Refuse("PPPoE.Client.SetServiceName", {"DomainError", "ConfigError", "PPPoEServiceNameError"}, "bad");
  const auto error = catchAs<ConfigError>([&] { client->ServiceNameSet("other"); });
  ASSERT_TRUE(error);
  // The message joins the fault text and the info "bad".
  EXPECT_EQ(std::string(error->what()), "PPPoE service name error: bad");
  EXPECT_EQ(client->ServiceNameGet(), "isp");
}

TEST_F(PPPoEClientTest, StartJoinsAnUncollectedBackgroundStart) {
  // Holding is set once and applies in both rounds; Client() clears the previous round's requests.
  HoldStarts();
  for (const bool arrived_first : {false, true}) {
    SCOPED_TRACE(arrived_first ? "reply arrived before Start" : "reply not there yet");
    PPPoEClient* client = Client();
    client->StartAsync();
    // The second StartAsync joins the first, so only one request is held.
    client->StartAsync();
    ASSERT_TRUE(held_.WaitFor(1));
    if (arrived_first) {
      Release(42);
      // Sync makes sure the released reply has arrived before the next StartAsync.
      Sync();
      client->StartAsync();  // arrived but uncollected: still pending
      EXPECT_EQ(client->Start(), 42);
    } else {
      // Answered from within the wait: the reply cannot have been there
      // before.
      bool released = false;
      // The interrupt check runs while Start waits, and releases the reply only on its first run.
      Quorvane::RPC::ScopedInterruptCheck release_while_waiting([&] {
        if (!released) Release(42);
        released = true;
      });
      EXPECT_EQ(client->Start(), 42);
      EXPECT_TRUE(released);
    }
    // Either way, one start request was sent and the collected reply set the session id.
    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(Arguments("PPPoE.Client.Start"), std::vector<std::string>{On(*client)});
    EXPECT_EQ(client->SessionIdGet(), 42);
  }
}

TEST_F(PPPoEClientTest, EachStartAfterACollectedOneSendsAnother) {
  PPPoEClient* client = Client();
  Answer("PPPoE.Client.Start", makeIntAttribute({5}));
  // A collected Start leaves nothing pending, so the next Start sends a new request.
  EXPECT_EQ(client->Start(), 5);
  Answer("PPPoE.Client.Start", makeIntAttribute({6}));
  EXPECT_EQ(client->Start(), 6);
  EXPECT_EQ(Starts(), 2u);
  EXPECT_EQ(client->SessionIdGet(), 6);
}

TEST_F(PPPoEClientTest, AFailedStartKeepsTheSessionIdAndIsReportedOnce) {
  PPPoEClient* client = Client();
  Answer("PPPoE.Client.Start", makeIntAttribute({5}));
  client->Start();
  // The empty info yields a message with nothing appended.
  Refuse("PPPoE.Client.Start", {"DomainError", "InitializationError", "PPPoEDiscoveryTimeout"}, "");
  client->StartAsync();
  // The asynchronous request fails; Start reports it, and the session id keeps the last accepted
  // value, 5.
  const auto error = catchAs<InitializationError>([&] { client->Start(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(std::string(error->what()), "PPPoE discovery timed out");
  EXPECT_EQ(client->SessionIdGet(), 5);
  Answer("PPPoE.Client.Start", makeIntAttribute({8}));
  EXPECT_EQ(client->Start(), 8) << "the failure was reported once";
  // Three requests in all: the first Start, the refused one and the last one; the failure was not
  // replayed.
  EXPECT_EQ(Starts(), 3u);
}

TEST_F(PPPoEClientTest, AStartWaitingWhenTheConnectionDropsEnds) {
  HoldStarts();
  PPPoEClient* client = Client();
  client->StartAsync();
  ASSERT_TRUE(held_.WaitFor(1));
  // Closing connections ends the held wait with TrellimondServerUnreachable, and no session id is
  // set.
  stand_in_.closeConnections();
  EXPECT_TRUE(catchAs<TrellimondServerUnreachable>([&] { client->Start(); }));
  EXPECT_EQ(client->SessionIdGet(), 0);
}

TEST_F(PPPoEClientTest, StatusCodesMapOneToOneAndOthersAreRefused) {
  PPPoEClient* client = Client();
  // Codes 0 to 4 map to enum values with the same number.
  for (int code = 0; code <= 4; ++code) {
    Answer("PPPoE.Client.GetStatus", makeIntAttribute({code}));
    EXPECT_EQ(client->StatusGet(), code);
  }
  EXPECT_EQ(ConvertPPPoEStatusToString(PPPoEStatus_SessionActive), "SessionActive");
  for (int code : {5, -1}) {
    SCOPED_TRACE(code);
    Answer("PPPoE.Client.GetStatus", makeIntAttribute({code}));
    // Out-of-range codes fail with the wire enum's own name in the details, and the API enum's
    // conversion refuses the same numbers.
    const auto error = catchAs<InvalidEnumException<Quorvane::Communication::PPPoE::Client::Status>>(
        [&] { client->StatusGet(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->DetailsGet(), "Quorvane::Communication::PPPoE::Client::Status: " + std::to_string(code));
    EXPECT_THROW(ConvertPPPoEStatusToString(static_cast<PPPoEStatus>(code)), InvalidEnumException<PPPoEStatus>);
  }
  // Five good and two bad codes make seven requests, so the status is never cached.
  EXPECT_EQ(Arguments("PPPoE.Client.GetStatus").size(), 7u) << "asked every time";
}

TEST_F(PPPoEClientTest, TheDescriptionShowsTheStatusOrItsErrorAndNeverFailsForIt) {
  PPPoEClient* client = Client();
  client->ServiceNameSet("isp");
  // Code 3 reads as SessionActive. The PPP block is empty because no protocol was added.
  Answer("PPPoE.Client.GetStatus", makeIntAttribute({3}));
  EXPECT_EQ(client->DescriptionGet(),
            "PPPoEClient: {\n  ServiceName: isp\n  Status: SessionActive\n  PPP: {\n  }\n}\n");
  // An unknown code shows a caught-exception text and a lost connection an error text, while
  // DescriptionGet itself never throws.
  Answer("PPPoE.Client.GetStatus", makeIntAttribute({9}));
  EXPECT_NE(client->DescriptionGet().find("Status: (Caught exception: "), std::string::npos);
  stand_in_.closeConnections();
  EXPECT_NE(client->DescriptionGet().find("Status: (Error: "), std::string::npos) << client->DescriptionGet();
}

TEST_F(PPPoEClientTest, TerminateSendsItsCommandAndKeepsTheSessionId) {
  PPPoEClient* client = Client();
  Answer("PPPoE.Client.Start", makeIntAttribute({5}));
  client->Start();
  // Terminate leaves the session id from the last Start untouched.
  client->Terminate();
  EXPECT_EQ(Arguments("PPPoE.Client.Terminate"), std::vector<std::string>{On(*client)});
  EXPECT_EQ(client->SessionIdGet(), 5);
}

}  // namespace
}  // namespace API
