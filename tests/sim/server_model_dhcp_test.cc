// DHCPv4 and DHCPv6 against the services host of the virtual switch,
// through a real client on the manual clock: leases, the session
// information, releases, exhausted pools and the retransmissions of a
// client that gets no answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/retransmission_schedule.h"
#include "sim/server_model.h"
#include "tests/support/layer_bench.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using sim::RetransmissionSchedule;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::kMs;
using testing_support::kSecond;
using testing_support::LayerBench;
using testing_support::listOf;
using testing_support::textNode;
using testing_support::textOf;

using Names = std::vector<std::string>;
// The type names a refused Perform carries when an exchange fails, in the order the refusal
// reports them.
const Names kDhcpFailed{"DomainError", "InitializationError", "DHCPFailed"};

// Offer and request land kMs after the start and the ack kMs later, so each round trip takes kMs.
constexpr int64_t kExchange = 2 * kMs;  // two round trips
constexpr int64_t kLeaseTime = 3600 * kSecond;

// A port with an IP configuration of `family` and its DHCP client.
struct Client {
  // Order matters: the IP layer and the DHCP client go on the chosen port, then the session
  // information goes on the client's id. Any family other than DHCPv4 gets an IPv6 layer.
  Client(LayerBench& bench, const std::string& family, size_t interface = 0) : family(family) {
    port = bench.port(interface);
    layer = bench.create(family == "DHCPv4" ? "IPv4.AddIPv4Protocol" : "IPv6.AddIPv6Protocol", port);
    id = bench.create(family + ".Create", port);
    info = bench.create(family + ".SessionInfo.CreateSessionInfo", id);
  }
  std::string family;
  RemoteId port, layer, id, info;
};

// The counters of a session information as a map, and its time stamp.
std::map<std::string, int64_t> stats(LayerBench& bench, const Client& client, int64_t* time = nullptr) {
  // The reply is [time stamp, [names, values]]. A length mismatch fails the test, but the map is
  // still built over the shorter list, and a repeated name keeps its later value.
  const auto reply = listOf(bench.ask(client.family + ".SessionInfo.GetCurrentStats", {client.info.pack()}));
  if (time != nullptr) *time = int64Of(reply.at(0));
  const auto pairs = listOf(reply.at(1));
  const auto& names = pairs.at(0).elements<std::string>();
  const auto& values = pairs.at(1).elements<int64_t>();
  EXPECT_EQ(names.size(), values.size());
  std::map<std::string, int64_t> out;
  for (size_t i = 0; i < names.size() && i < values.size(); ++i) out[names[i]] = values[i];
  return out;
}

// Sends Perform with the clock moved on by kExchange, the length of one whole exchange when a
// server answers.
void perform(LayerBench& bench, const Client& client) { bench.after(kExchange, client.family + ".Perform", {client.id.pack()}); }

std::string address(LayerBench& bench, const Client& client) { return bench.text("IPv4.GetIP", client.layer); }

TEST(LayerDhcpTest, LeasesAreDistinctAndInForceOnceTheExchangeEnds) {
  LayerBench bench;
  std::vector<Client> clients;
  for (size_t i = 0; i < 3; ++i) clients.emplace_back(bench, "DHCPv4", i);
  // Client 0 starts with a static address, to show that it holds until the lease binds.
  bench.ask("IPv4.SetIP", {clients[0].layer.pack(), textNode("192.0.2.5")});
  std::vector<Quorvane::RPC::ReplyFuture> replies;
  // All three exchanges begin at the same instant; later sends without moving the clock.
  for (const Client& client : clients) replies.push_back(bench.later("DHCPv4.Perform", {client.id.pack()}));
  bench.advance(kExchange - 1);
  EXPECT_EQ(address(bench, clients[0]), "192.0.2.5") << "the static address until the lease is bound";
  EXPECT_EQ(address(bench, clients[1]), "0.0.0.0");
  bench.advance(1);
  for (auto& reply : replies) bench.await(reply);
  for (size_t i = 0; i < clients.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(address(bench, clients[i]), "10.0.0." + std::to_string(100 + i));
    EXPECT_EQ(bench.text("IPv4.GetNetmask", clients[i].layer), "255.255.255.0");
    EXPECT_EQ(bench.text("IPv4.GetGateway", clients[i].layer), "10.0.0.1");
  }
  // A bound client answers at once; the lease holder answers ARP.
  bench.ask("DHCPv4.Perform", {clients[1].id.pack()});
  // This Perform needs no clock movement and keeps the same lease.
  EXPECT_EQ(address(bench, clients[1]), "10.0.0.101");
  EXPECT_EQ(textOf(bench.after(kMs, "IPv4.ResolveIP", {clients[0].layer.pack(), textNode("10.0.0.102"), int32Node(0)})),
            bench.model().port(clients[2].port)->mac());
}

TEST(LayerDhcpTest, SessionInformationFollowsTheMessagesOfTheExchange) {
  LayerBench bench;
  const Client client(bench, "DHCPv4");
  const int64_t start = bench.model().now();
  const auto info = [&](const char* command) { return bench.ask(std::string("DHCPv4.SessionInfo.") + command, {client.info.pack()}); };
  EXPECT_EQ(stats(bench, client), (std::map<std::string, int64_t>{{"Tx", 0},
                                                                  {"Rx", 0},
                                                                  {"Discover.Timestamp.Last", 0},
                                                                  {"Offer.Timestamp.Last", 0},
                                                                  {"Request.Timestamp.Last", 0},
                                                                  {"Ack.Timestamp.Last", 0}}));
  EXPECT_EQ(int32Of(info("GetTransactionID")), 0);
  EXPECT_TRUE(listOf(info("GetDHCPOptions")).at(0).elements<int64_t>().empty());
  auto reply = bench.later("DHCPv4.Perform", {client.id.pack()});
  EXPECT_EQ(stats(bench, client)["Tx"], 1);
  EXPECT_EQ(stats(bench, client)["Discover.Timestamp.Last"], start);
  // After one round trip the offer is in and the request goes out at the same instant: Tx 2 and Rx
  // 1, both stamped start + kMs.
  bench.advance(kMs);
  auto half = stats(bench, client);
  EXPECT_EQ(half["Tx"], 2);
  EXPECT_EQ(half["Rx"], 1);
  EXPECT_EQ(half["Offer.Timestamp.Last"], start + kMs);
  EXPECT_EQ(half["Request.Timestamp.Last"], start + kMs);
  EXPECT_EQ(half["Ack.Timestamp.Last"], 0);
  EXPECT_EQ(textOf(info("GetSiAddr")), "0.0.0.0") << "no lease yet";
  bench.advance(kMs);
  bench.await(reply);
  int64_t stamp = 0;
  auto done = stats(bench, client, &stamp);
  // The stats stamp is the moment they were read, not the time of the last message.
  EXPECT_EQ(stamp, bench.model().now());
  EXPECT_EQ(done["Rx"], 2);
  EXPECT_EQ(done["Ack.Timestamp.Last"], start + kExchange);

  const auto options = listOf(info("GetDHCPOptions"));
  // Codes pair by position with the values below. In the standard DHCP option numbering, 51 is the
  // lease time, here 3600 seconds to match kLeaseTime, and 53 is the message type.
  EXPECT_EQ(options.at(0).elements<int64_t>(), (std::vector<int64_t>{1, 3, 6, 51, 53, 54}));
  EXPECT_EQ(options.at(1).elements<std::string>(),
            (std::vector<std::string>{"255.255.255.0", "10.0.0.1", "10.0.0.1", "3600", "5", "10.0.0.1"}));
  EXPECT_EQ(textOf(info("GetSiAddr")), "10.0.0.1");
  EXPECT_EQ(textOf(info("GetGiAddr")), "0.0.0.0");
  EXPECT_EQ(textOf(info("GetDHCPServerAddr")), "10.0.0.1");
  EXPECT_EQ(int64Of(info("GetLeaseTime")), kLeaseTime);
  const int32_t first_id = int32Of(info("GetTransactionID"));
  // 0 marks that no exchange has happened yet; the id stays the same between reads.
  EXPECT_NE(first_id, 0);
  EXPECT_EQ(int32Of(info("GetTransactionID")), first_id);

  // A release is one message more and ends the lease; the next exchange has
  // a transaction id of its own.
  bench.ask("DHCPv4.Release", {client.id.pack()});
  // The Release is the third message sent, after Discover and Request.
  EXPECT_EQ(stats(bench, client)["Tx"], 3);
  EXPECT_EQ(address(bench, client), "0.0.0.0");
  EXPECT_EQ(int64Of(info("GetLeaseTime")), 0);
  perform(bench, client);
  // A fresh exchange adds a Discover and a Request: 3 + 2 = 5.
  EXPECT_EQ(stats(bench, client)["Tx"], 5);
  EXPECT_NE(int32Of(info("GetTransactionID")), first_id);

  // The same commands on another model give the same transaction ids.
  LayerBench again;
  const Client twin(again, "DHCPv4");
  perform(again, twin);
  EXPECT_EQ(int32Of(again.ask("DHCPv4.SessionInfo.GetTransactionID", {twin.info.pack()})), first_id);
}

TEST(LayerDhcpTest, ReleasedLeasesGoBackToThePoolLowestFirst) {
  LayerBench bench;
  const Client a(bench, "DHCPv4", 0), b(bench, "DHCPv4", 1), c(bench, "DHCPv4", 2);
  perform(bench, a);
  perform(bench, b);
  bench.ask("DHCPv4.Release", {a.id.pack()});
  bench.ask("DHCPv4.Release", {a.id.pack()});  // nothing left to release: no error
  perform(bench, c);
  // c gets the lowest free address, the one a gave back.
  EXPECT_EQ(address(bench, c), "10.0.0.100");
  perform(bench, a);
  EXPECT_EQ(address(bench, a), "10.0.0.102");
}

TEST(LayerDhcpTest, AClientWithoutOfferRetransmitsOnItsScheduleThenFails) {
  // Worked for the RFC case: timeouts of 4, 8 and 16 s send Discovers at 0, 4, 12 and 28 s, and
  // the client gives up 32 s after the last, at 60 s. In the capped case 40 s doubles to 80 but is
  // held at 64, so it gives up at 40 + 64 = 104 s. With fixed timing of 1 s, sends at 0, 1 and 2 s
  // give up at 3 s.
  const struct {
    const char* name;
    int policy;
    int64_t timeout;
    int retries;
    int64_t gives_up;
    int64_t last_discover;
  } cases[] = {
      {"RFC timing, defaults", 110, 4 * kSecond, 3, 60 * kSecond, 28 * kSecond},
      {"fixed timing", 120, kSecond, 2, 3 * kSecond, 2 * kSecond},
      {"RFC timing capped at 64 s", 110, 40 * kSecond, 1, 104 * kSecond, 40 * kSecond},
      {"no retries", 110, kSecond, 0, kSecond, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerBench bench;
    sim::NetworkServices services = bench.model().network();
    // A single lease, taken by the holder, leaves the second client without an offer.
    services.dhcpv4Leases = 1;
    bench.model().setNetwork(services);
    const Client holder(bench, "DHCPv4", 0), client(bench, "DHCPv4", 1);
    perform(bench, holder);
    bench.ask("DHCPv4.SetRetransmissionPolicy", {client.id.pack(), int32Node(c.policy)});
    bench.ask("DHCPv4.SetInitialDiscoverTimeout", {client.id.pack(), int64Node(c.timeout)});
    bench.ask("DHCPv4.SetMaximumDiscoverRetries", {client.id.pack(), int32Node(c.retries)});
    const int64_t start = bench.model().now();
    const auto error = bench.refusalAfter(c.gives_up, "DHCPv4.Perform", {client.id.pack()});
    EXPECT_EQ(error.typeNames(), kDhcpFailed);
    EXPECT_EQ(error.message(), "No DHCP server answered");
    const auto counters = stats(bench, client);
    // The first Discover plus one per retry.
    EXPECT_EQ(counters.at("Tx"), c.retries + 1);
    EXPECT_EQ(counters.at("Rx"), 0);
    // last_discover is the offset of the final retry from the start, 0 when there are none.
    EXPECT_EQ(counters.at("Discover.Timestamp.Last"), start + c.last_discover);
    EXPECT_EQ(address(bench, client), "0.0.0.0");
  }
}

TEST(LayerDhcpTest, ARunningExchangeIsJoinedAndEndedByARelease) {
  LayerBench bench;
  const Client a(bench, "DHCPv4", 0), b(bench, "DHCPv4", 1);
  auto first = bench.later("DHCPv4.Perform", {a.id.pack()});
  auto second = bench.later("DHCPv4.Perform", {a.id.pack()});
  // After one exchange length both replies are ready.
  bench.advance(kExchange);
  bench.await(first);
  bench.await(second);
  EXPECT_EQ(stats(bench, a).at("Tx"), 2) << "one exchange for both";

  auto cut = bench.later("DHCPv4.Perform", {b.id.pack()});
  // The release lands while b's exchange is still in flight, after its Discover.
  bench.ask("DHCPv4.Release", {b.id.pack()});
  bench.advance(kExchange);
  const auto error = bench.awaitRefusal(cut);
  EXPECT_EQ(error.typeNames(), kDhcpFailed);
  EXPECT_EQ(error.message(), "The exchange was ended by a release");
  EXPECT_EQ(address(bench, b), "0.0.0.0");
  const Client c(bench, "DHCPv4", 2);
  perform(bench, c);
  EXPECT_EQ(address(bench, c), "10.0.0.101") << "the cut exchange's address is free again";

  // Without a DHCP server at all the exchange fails the same way.
  sim::NetworkServices services = bench.model().network();
  // With no leases at all no offer ever comes, and b, whose timing was never changed, gives up
  // after 60 s, as in the case named defaults above.
  services.dhcpv4Leases = 0;
  bench.model().setNetwork(services);
  EXPECT_EQ(bench.refusalAfter(60 * kSecond, "DHCPv4.Perform", {b.id.pack()}).typeNames(), kDhcpFailed);
}

TEST(LayerDhcpTest, DestroyedClientsReleaseTheirLeasesOrLeaveThemToRunOut) {
  LayerBench bench;
  const Client releasing(bench, "DHCPv4", 0), keeping(bench, "DHCPv4", 1);
  // With release turned off, destroying keeping's port leaves its lease held.
  bench.ask("DHCPv4.SetReleaseEnabled", {keeping.id.pack(), int32Node(0)});
  perform(bench, releasing);
  perform(bench, keeping);
  const int64_t bound = bench.model().now();
  bench.ask("Port.Destroy", {releasing.port.pack()});
  bench.advance(kLeaseTime / 2 + kSecond);  // the client renewed once, at half its lease time
  bench.ask("Port.Destroy", {keeping.port.pack()});
  const Client next(bench, "DHCPv4", 2), after(bench, "DHCPv4", 3);
  perform(bench, next);
  EXPECT_EQ(address(bench, next), "10.0.0.100");
  perform(bench, after);
  EXPECT_EQ(address(bench, after), "10.0.0.102") << "10.0.0.101 stays taken until its lease runs out";
  bench.ask("DHCPv4.Release", {after.id.pack()});
  // Moves the clock to exactly when keeping's lease runs out; renewed at bound + kLeaseTime / 2,
  // it ends at bound + kLeaseTime / 2 + kLeaseTime.
  bench.advance(bound + kLeaseTime / 2 + kLeaseTime - bench.model().now());
  perform(bench, after);
  EXPECT_EQ(address(bench, after), "10.0.0.101");
}

TEST(LayerDhcpTest, Dhcpv6LeasesAddressesOfThePrefixAndCountsItsMessages) {
  LayerBench bench;
  const Client a(bench, "DHCPv6", 0), b(bench, "DHCPv6", 1);
  // The addresses the IPv6 layer holds from DHCPv6, empty before an exchange and after a release.
  const auto leased = [&](const Client& client) {
    return bench.ask("IPv6.GetDHCPIPs", {client.layer.pack()}).elements<std::string>();
  };
  EXPECT_TRUE(leased(a).empty());
  const int64_t start = bench.model().now();
  perform(bench, a);
  perform(bench, b);
  EXPECT_EQ(leased(a), std::vector<std::string>{"2001:db8::100"});
  EXPECT_EQ(leased(b), std::vector<std::string>{"2001:db8::101"});
  // Two messages each way, with the same timing as DHCPv4: Solicit at start, Advertise and Request
  // at start + kMs, and Reply at start + kExchange.
  EXPECT_EQ(stats(bench, a), (std::map<std::string, int64_t>{{"Tx", 2},
                                                             {"Rx", 2},
                                                             {"Solicit.Timestamp.Last", start},
                                                             {"Advertise.Timestamp.Last", start + kMs},
                                                             {"Request.Timestamp.Last", start + kMs},
                                                             {"Reply.Timestamp.Last", start + kExchange}}));
  // Neighbor discovery of b's leased address answers with b's port MAC, so the lease holder
  // answers.
  EXPECT_EQ(textOf(bench.after(kMs, "IPv6.NeighborDiscovery", {a.layer.pack(), textNode("2001:db8::101")})),
            bench.model().port(b.port)->mac());
  bench.ask("DHCPv6.Release", {a.id.pack()});
  EXPECT_TRUE(leased(a).empty());
  EXPECT_EQ(stats(bench, a).at("Tx"), 3);
}

TEST(LayerDhcpTest, Dhcpv6SolicitsFollowTheirStageSettingsUntilTheClientGivesUp) {
  // Worked with a 1 s first timeout that doubles: three solicits at 0, 1 and 3 s give up 4 s after
  // the last, at 7 s. A 5 s duration cuts off the wait for the fourth solicit, which is due at 7
  // s. With fixed timing, four solicits 1 s apart, at 0 to 3 s, give up at 4 s. With 0 retries and
  // 0 duration the client gives up at two minutes, before the solicit that would follow 63 s.
  const struct {
    const char* name;
    int policy;
    int retries;
    int64_t duration;
    int64_t gives_up;
    int64_t solicits;
  } cases[] = {
      {"no limit: two minutes", 110, 0, 0, 120 * kSecond, 7},  // 0 1 3 7 15 31 63 (s)
      {"three solicits", 110, 2, 0, 7 * kSecond, 3},
      {"limited duration", 110, 0, 5 * kSecond, 5 * kSecond, 3},
      {"fixed timing", 120, 3, 0, 4 * kSecond, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerBench bench;
    sim::NetworkServices services = bench.model().network();
    // No DHCPv6 leases, so no Advertise ever comes.
    services.dhcpv6Leases = 0;
    bench.model().setNetwork(services);
    const Client client(bench, "DHCPv6");
    bench.ask("DHCPv6.SetRetransmissionPolicy", {client.id.pack(), int32Node(c.policy)});
    bench.ask("DHCPv6.SetSolicitMaxRetries", {client.id.pack(), int32Node(c.retries)});
    bench.ask("DHCPv6.SetSolicitMaxDuration", {client.id.pack(), int64Node(c.duration)});
    EXPECT_EQ(bench.refusalAfter(c.gives_up, "DHCPv6.Perform", {client.id.pack()}).typeNames(), kDhcpFailed);
    EXPECT_EQ(stats(bench, client).at("Tx"), c.solicits);
  }
}

// The closed form of the schedule against the transmissions counted one by one.
TEST(RetransmissionScheduleTest, ClosedFormAgreesWithCountingEachTransmission) {
  // In the hand count below, a maximum, transmission count or duration of 0 means no such limit,
  // and with neither a count nor a duration the schedule never gives up.
  const RetransmissionSchedule::Timing timings[] = {
      {4, 64, 4, 0, true},  {4, 64, 9, 0, true},   {1, 0, 0, 0, true},   {3, 0, 0, 20, false},
      {5, 7, 12, 40, true}, {1, 1, 5, 0, true},    {2, 100, 0, 50, true}, {7, 0, 1, 0, false},
  };
  for (const auto& timing : timings) {
    SCOPED_TRACE(std::to_string(timing.initial) + "/" + std::to_string(timing.maximum) + "/" +
                 std::to_string(timing.transmissions) + "/" + std::to_string(timing.duration));
    const RetransmissionSchedule schedule(timing);
    // Offsets by hand: each timeout doubles (or not) up to the maximum.
    std::vector<int64_t> offsets;
    int64_t at = 0;
    // The first timeout is already held to the maximum when one is set.
    int64_t timeout = timing.maximum > 0 ? std::min(timing.initial, timing.maximum) : timing.initial;
    int64_t gives_up = -1;
    for (int64_t i = 0; gives_up < 0; ++i) {
      // After the last allowed transmission, giving up falls where the next send would have been:
      // initial 4, maximum 64, 4 transmissions and doubling give sends at 0, 4, 12 and 28 and a
      // give-up at 60.
      if (timing.transmissions > 0 && i == timing.transmissions) gives_up = at;
      // A duration ends the schedule at the duration itself once the next send would come at or
      // after it; with both limits set, the earlier one wins.
      if (timing.duration > 0 && at >= timing.duration) {
        gives_up = gives_up < 0 ? timing.duration : std::min(gives_up, timing.duration);
      }
      // With no limits, stop at 200, the end of the range checked below.
      if (timing.transmissions == 0 && timing.duration == 0 && at >= 200) break;
      if (gives_up >= 0) break;
      offsets.push_back(at);
      at += timeout;
      if (timing.doubling) timeout = timing.maximum > 0 ? std::min(2 * timeout, timing.maximum) : 2 * timeout;
    }
    if (gives_up >= 0) {
      EXPECT_EQ(schedule.giveUp(), gives_up);
    } else {
      EXPECT_EQ(schedule.giveUp(), RetransmissionSchedule::kUnlimitedGiveUp);
    }
    for (size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(schedule.offsetOf(static_cast<int64_t>(i)), offsets[i]) << i;
    // From -1, before anything is sent, to 200: sentBy counts the offsets already reached that are
    // not at or past the give-up.
    for (int64_t elapsed = -1; elapsed <= 200; ++elapsed) {
      const int64_t sent = std::count_if(offsets.begin(), offsets.end(), [&](int64_t offset) {
        return offset <= elapsed && (gives_up < 0 || offset < gives_up);
      });
      EXPECT_EQ(schedule.sentBy(elapsed), sent) << elapsed;
    }
  }
}

}  // namespace
