// PPPoE sessions with the access concentrator of the virtual switch,
// through a real client on the manual clock: the states of a session, its
// id and the addresses IPCP and IPv6CP negotiate, authentication, service
// names, and sessions that end before they come up.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "tests/support/layer_bench.h"

namespace {

using Quorvane::RPC::RemoteId;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::kMs;
using testing_support::kSecond;
using testing_support::LayerBench;
using testing_support::textNode;

using Names = std::vector<std::string>;

// One round trip is one millisecond of the manual clock. A start that succeeds takes five:
// Discovering, then Requesting, then three steps in SessionActive before the reply arrives.
constexpr int64_t kRoundTrip = kMs;
constexpr int64_t kLinkUp = 5 * kRoundTrip;
// These values are what PPPoE.Client.GetStatus returns as its INT32.
enum Status { kInitial = 0, kDiscovering = 1, kRequesting = 2, kSessionActive = 3, kTerminated = 4 };

// The port, the PPPoE client on it and the PPP layer on top. Each is created on the id of the one
// before, so the order is fixed.
struct PppoeClient {
  PppoeClient(LayerBench& bench, size_t interface = 0) {
    port = bench.port(interface);
    id = bench.create("PPPoE.Client.Create", port);
    ppp = bench.create("PPP.CreateOnTopOfPPPoE", id);
  }
  RemoteId port, id, ppp;
};

int status(LayerBench& bench, const PppoeClient& client) {
  return int32Of(bench.ask("PPPoE.Client.GetStatus", {client.id.pack()}));
}

// Sends Start, advances the clock by kLinkUp and returns the reply, which is the id of the
// session.
int start(LayerBench& bench, const PppoeClient& client) {
  return int32Of(bench.after(kLinkUp, "PPPoE.Client.Start", {client.id.pack()}));
}

TEST(LayerPppoeTest, ASessionComesUpThroughItsStatesWithAnIdAndNegotiatedAddresses) {
  LayerBench bench;
  const PppoeClient client(bench);
  const std::string mac_id = "0:ff:fe01:1";  // EUI-64 of 02:00:00:01:00:01
  EXPECT_EQ(status(bench, client), kInitial);
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", client.ppp), "0.0.0.0");
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetRemoteIPAddress", client.ppp), "0.0.0.0");
  EXPECT_EQ(bench.text("PPP.IPv6CP.GetLocalInterfaceId", client.ppp), mac_id);
  EXPECT_EQ(bench.text("PPP.IPv6CP.GetRemoteInterfaceId", client.ppp), "0:0:0:0");

  // later sends Start without waiting, so the reply stays pending while the loop moves the clock
  // one round trip at a time.
  auto reply = bench.later("PPPoE.Client.Start", {client.id.pack()});
  const int expected[] = {kDiscovering, kRequesting, kSessionActive, kSessionActive, kSessionActive};
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(status(bench, client), expected[step]);
    // The one pending reply stays waiting for all five steps, even once the status reads
    // SessionActive.
    EXPECT_EQ(bench.model().waitingReplies(), 1u);
    EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", client.ppp), "0.0.0.0") << "not negotiated yet";
    bench.advance(kRoundTrip);
  }
  // The first session gets id 1, and only then do the negotiated addresses show.
  EXPECT_EQ(int32Of(bench.await(reply)), 1);
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", client.ppp), "10.1.0.2");
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetRemoteIPAddress", client.ppp), "10.1.0.1");
  EXPECT_EQ(bench.text("PPP.IPv6CP.GetLocalInterfaceId", client.ppp), mac_id);
  EXPECT_EQ(bench.text("PPP.IPv6CP.GetRemoteInterfaceId", client.ppp), "0:ff:fefe:2");
  // A Start on a session that is already up returns its id with no clock advance.
  EXPECT_EQ(int32Of(bench.ask("PPPoE.Client.Start", {client.id.pack()})), 1) << "a session that is up answers at once";

  // A second client gets the next id and the address that goes with it.
  const PppoeClient second(bench, 1);
  EXPECT_EQ(start(bench, second), 2);
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", second.ppp), "10.1.0.3");

  // A closed IPCP keeps the address out of force; opened again, it is back.
  bench.ask("PPP.IPv4CP.Close", {client.ppp.pack()});
  // Reopening IPCP brings the address back at once, with no round trip. Closing IPv6CP does not
  // clear the local interface id.
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", client.ppp), "0.0.0.0");
  bench.ask("PPP.IPv4CP.Open", {client.ppp.pack()});
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", client.ppp), "10.1.0.2");
  bench.ask("PPP.IPv6CP.Close", {client.ppp.pack()});
  EXPECT_EQ(bench.text("PPP.IPv6CP.GetLocalInterfaceId", client.ppp), mac_id);

  // Terminated, the session keeps what the peer said; the next session
  // proposes the address set meanwhile and gets a new id.
  bench.ask("PPPoE.Client.Terminate", {client.id.pack()});
  // A second Terminate on an ended session is accepted.
  bench.ask("PPPoE.Client.Terminate", {client.id.pack()});  // nothing left to end: no error
  EXPECT_EQ(status(bench, client), kTerminated);
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", client.ppp), "0.0.0.0");
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetRemoteIPAddress", client.ppp), "10.1.0.1");
  // An address set while the session is down is proposed by the next session (id 3) and kept
  // instead of a 10.1.0.x address.
  bench.ask("PPP.IPv4CP.SetLocalIPAddress", {client.ppp.pack(), textNode("192.0.2.44")});
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", client.ppp), "192.0.2.44");
  EXPECT_EQ(start(bench, client), 3);
  EXPECT_EQ(bench.text("PPP.IPv4CP.GetLocalIPAddress", client.ppp), "192.0.2.44");
  // After this call the peer supplies the local address again. Text with only three octets is
  // refused, and its most specific type is BadIPv4Address.
  bench.ask("PPP.IPv4CP.SetLocalIPAddressPeerProvided", {client.ppp.pack()});
  EXPECT_EQ(bench.refusal("PPP.IPv4CP.SetLocalIPAddress", {client.ppp.pack(), textNode("192.0.2")}).typeNames().back(),
            "BadIPv4Address");
}

TEST(LayerPppoeTest, CredentialsAndTheServiceNameDecideHowAStartEnds) {
  const std::string refused = "wrong-secret";
  const Names auth_failed{"DomainError", "InitializationError"};
  const Names service_failed{"DomainError", "ConfigError", "PPPoEServiceNameError"};
  const struct {
    const char* name;
    std::optional<std::string> pap_password;
    std::optional<std::string> chap_secret;
    std::string service;
    // The clock time after which the reply is read. Success takes kLinkUp, an authentication
    // failure ends after four round trips, and an unknown service ends after two.
    int64_t ends;
    Names error;  // empty: the session comes up
  } cases[] = {
      {"no credentials", std::nullopt, std::nullopt, "", kLinkUp, {}},
      {"PAP", "anything", std::nullopt, "internet", kLinkUp, {}},
      {"PAP refused", refused, std::nullopt, "", 4 * kRoundTrip, auth_failed},
      {"CHAP", std::nullopt, "s3cret", "", kLinkUp, {}},
      {"CHAP refused", std::nullopt, refused, "", 4 * kRoundTrip, auth_failed},
      {"CHAP before PAP", refused, "s3cret", "", kLinkUp, {}},
      {"service not offered", std::nullopt, std::nullopt, "wrong-service", 2 * kRoundTrip, service_failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bench for each case restarts the clock and the session ids.
    LayerBench bench;
    const PppoeClient client(bench);
    // An empty service name and "internet" both come up. "wrong-service" is refused with
    // PPPoEServiceNameError.
    bench.ask("PPPoE.Client.SetServiceName", {client.id.pack(), textNode(c.service)});
    if (c.pap_password) bench.ask("PPP.PAP.SetConfig", {client.ppp.pack(), textNode("peer"), textNode(*c.pap_password)});
    if (c.chap_secret) bench.ask("PPP.CHAP.SetSecret", {client.ppp.pack(), textNode(*c.chap_secret)});
    if (c.error.empty()) {
      EXPECT_EQ(int32Of(bench.after(c.ends, "PPPoE.Client.Start", {client.id.pack()})), 1);
      EXPECT_EQ(status(bench, client), kSessionActive);
      continue;
    }
    const auto error = bench.refusalAfter(c.ends, "PPPoE.Client.Start", {client.id.pack()});
    EXPECT_EQ(error.typeNames(), c.error);
    // Neither the refused password nor the refused secret may appear in the message.
    EXPECT_EQ(error.message().find(refused), std::string::npos) << "no credential in an error message";
    // A failed start leaves the session Terminated.
    EXPECT_EQ(status(bench, client), kTerminated);
  }
}

TEST(LayerPppoeTest, SessionsThatEndBeforeTheyComeUp) {
  LayerBench bench;
  const PppoeClient client(bench);
  // Two starts share one session; a terminate fails both.
  auto first = bench.later("PPPoE.Client.Start", {client.id.pack()});
  // A second Start while the first is pending joins the same session instead of opening a new one.
  auto joined = bench.later("PPPoE.Client.Start", {client.id.pack()});
  bench.advance(2 * kRoundTrip);
  // The Terminate comes two round trips in, while the session is still being set up.
  bench.ask("PPPoE.Client.Terminate", {client.id.pack()});
  EXPECT_EQ(status(bench, client), kTerminated);
  // Advancing past kLinkUp shows that the ended session never completes. Both pending replies are
  // refused with SessionUnavailable.
  bench.advance(kLinkUp);
  for (auto* reply : {&first, &joined}) {
    const auto error = bench.awaitRefusal(*reply);
    EXPECT_EQ(error.typeNames(), (Names{"DomainError", "ConfigError", "SessionUnavailable"}));
  }
  // Id 1 was used by the ended session, so the next start gets 2.
  EXPECT_EQ(start(bench, client), 2) << "session 1 was given before it ended";

  // Without a concentrator discovery goes on for five seconds.
  sim::NetworkServices services = bench.model().network();
  services.accessConcentrator = false;
  bench.model().setNetwork(services);
  const PppoeClient lonely(bench, 1);
  auto reply = bench.later("PPPoE.Client.Start", {lonely.id.pack()});
  // One unit before five seconds the client is still discovering. The next unit makes the timeout
  // fire exactly at 5 * kSecond.
  bench.advance(5 * kSecond - 1);
  EXPECT_EQ(status(bench, lonely), kDiscovering);
  bench.advance(1);
  const auto error = bench.awaitRefusal(reply);
  EXPECT_EQ(error.typeNames(), (Names{"DomainError", "InitializationError", "PPPoEDiscoveryTimeout"}));
  EXPECT_EQ(status(bench, lonely), kTerminated);

  // Credentials are bounded as PAP carries them.
  const std::string long_text(256, 'x');
  EXPECT_EQ(bench.refusal("PPP.CHAP.SetSecret", {client.ppp.pack(), textNode(long_text)}).typeNames().back(),
            "InvalidConfig");
  EXPECT_EQ(bench.refusal("PPP.PAP.SetConfig", {client.ppp.pack(), textNode("p"), textNode(long_text)}).typeNames().back(),
            "InvalidConfig");
}

}  // namespace
