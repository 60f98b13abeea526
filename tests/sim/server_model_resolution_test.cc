// Addresses on the virtual switch through a real client, on the manual
// clock: ARP and neighbour discovery between ports, gratuitous ARP,
// link-local and autoconfigured addresses (judged by an EUI-64 written here
// from RFC 4291), and the choice of a source address.

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "tests/support/layer_bench.h"

namespace {

using Quorvane::RPC::RemoteId;
using testing_support::int32Node;
using testing_support::kMs;
using testing_support::kSecond;
using testing_support::LayerBench;
using testing_support::textNode;
using testing_support::textOf;

using Names = std::vector<std::string>;
const Names kInvalidDestination{"DomainError", "ConfigError", "InvalidDestination"};
const Names kResolutionFailed{"DomainError", "InitializationError", "AddressResolutionFailed"};

constexpr int64_t kRoundTrip = kMs;  // NetworkServices' defaults
constexpr int64_t kResolutionTimeout = 3 * kSecond;
constexpr int64_t kAutoconfiguration = kMs + kSecond;  // router answer, duplicate address detection

// RFC 4291, appendix A: the interface identifier of a MAC address is its
// first three bytes with the universal/local bit inverted, ff fe, and its
// last three bytes. Written as the four groups of an IPv6 address's tail.
std::string eui64Tail(const std::array<unsigned, 6>& mac) {
  char text[40];
  std::snprintf(text, sizeof text, "%x:%x:%x:%x", ((mac[0] ^ 0x02u) << 8) | mac[1], (mac[2] << 8) | 0xffu,
                (0xfeu << 8) | mac[3], (mac[4] << 8) | mac[5]);
  return text;
}

// The RFC 5952 text of an IPv6 address.
std::string canonical(const std::string& text) {
  unsigned char bytes[16];
  char out[INET6_ADDRSTRLEN];
  EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), bytes), 1) << text;
  return inet_ntop(AF_INET6, bytes, out, sizeof out);
}

RemoteId portOf(LayerBench& bench, const RemoteId& configuration) { return bench.model().object(configuration)->parent; }

// ARP answers and cache entries here are driven by the manual clock. after advances it by
// kRoundTrip before reading the reply; ask and refusal read the reply without advancing it.
TEST(LayerResolutionTest, ArpFindsThePortThatHoldsTheAddressOneRoundTripLater) {
  LayerBench bench;
  const RemoteId a = bench.ipv4(0, "10.0.0.10", "255.255.255.0");
  const RemoteId b = bench.ipv4(1, "10.0.0.11", "255.255.255.0");
  // The MAC is given with dashes and capitals but is read back in lower case with colons.
  bench.ask("Port.SetMAC", {portOf(bench, b).pack(), textNode("02-AA-BB-CC-DD-01")});
  // With use_cache 1 the first lookup still costs a round trip, because a's cache is empty. With 0
  // it goes to the switch despite the entry just stored.
  for (int use_cache : {1, 0}) {
    SCOPED_TRACE(use_cache);
    EXPECT_EQ(textOf(bench.after(kRoundTrip, "IPv4.ResolveIP", {a.pack(), textNode("10.0.0.11"), int32Node(use_cache)})),
              "02:aa:bb:cc:dd:01");
  }
  // The cache answers at once from then on; a fresh request still asks the switch.
  EXPECT_EQ(textOf(bench.ask("IPv4.ResolveIP", {a.pack(), textNode("10.0.0.11"), int32Node(1)})), "02:aa:bb:cc:dd:01");
  // No reply is left waiting, so the cached answer above came without advancing the clock.
  EXPECT_EQ(bench.model().waitingReplies(), 0u);
  // The services host and the port's own address resolve too.
  EXPECT_EQ(textOf(bench.after(kRoundTrip, "IPv4.ResolveIP", {a.pack(), textNode("10.0.0.1"), int32Node(0)})),
            "02:00:00:fe:00:01");
  // b's cache holds nothing yet, so even with use_cache 1 this needs a round trip. The answer must
  // be a's port MAC.
  EXPECT_EQ(textOf(bench.after(kRoundTrip, "IPv4.ResolveIP", {b.pack(), textNode("10.0.0.10"), int32Node(1)})),
            bench.model().port(portOf(bench, a))->mac());
}

TEST(LayerResolutionTest, AnAddressNobodyHoldsFailsOnceTheResolutionTimesOut) {
  LayerBench bench;
  const RemoteId a = bench.ipv4(0, "10.0.0.10", "255.255.255.0");
  const auto error = bench.refusalAfter(kResolutionTimeout, "IPv4.ResolveIP", {a.pack(), textNode("10.0.0.99"), int32Node(1)});
  EXPECT_EQ(error.typeNames(), kResolutionFailed);
  EXPECT_EQ(error.message(), "No host answered for 10.0.0.99");
  // A failed resolution leaves nothing in the cache: the next one asks
  // again, and a reset answers it.
  auto again = bench.later("IPv4.ResolveIP", {a.pack(), textNode("10.0.0.99"), int32Node(1)});
  // reset answers every pending request with a refusal and empties the waiting list before the
  // client reads the reply.
  bench.model().reset();
  EXPECT_EQ(bench.model().waitingReplies(), 0u);
  const auto reset = bench.awaitRefusal(again);
  EXPECT_EQ(reset.typeNames(), (Names{"DomainError", "ConfigError", "InvalidConfig"}));
  EXPECT_EQ(reset.message(), "The server was reset while the request was in progress");
}

TEST(LayerResolutionTest, DestinationsThatNoArpReachesAreRefusedAtOnce) {
  LayerBench bench;
  const RemoteId a = bench.ipv4(0, "10.0.0.10", "255.255.255.0");
  // Each target is either off the /24 or not a host address: another subnet, the subnet broadcast,
  // multicast, unspecified and limited broadcast. refusal rather than refusalAfter shows that none
  // of them waits for the clock.
  const struct {
    const char* target;
    const char* message;
  } cases[] = {
      {"10.0.1.1", "10.0.1.1 is not a host of the network 10.0.0.0/24"},
      {"10.0.0.255", "10.0.0.255 is not a host of the network 10.0.0.0/24"},
      {"224.0.0.5", "224.0.0.5 is not a host address"},
      {"0.0.0.0", "0.0.0.0 is not a host address"},
      {"255.255.255.255", "255.255.255.255 is not a host address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const auto error = bench.refusal("IPv4.ResolveIP", {a.pack(), textNode(c.target), int32Node(0)});
    EXPECT_EQ(error.typeNames(), kInvalidDestination);
    EXPECT_EQ(error.message(), c.message);
  }
  // 300 is not a valid octet, so the text fails parsing before any check against the network.
  EXPECT_EQ(bench.refusal("IPv4.ResolveIP", {a.pack(), textNode("10.0.0.300"), int32Node(0)}).typeNames().back(),
            "BadIPv4Address");
  // Without an address every host is on the link.
  const RemoteId bare = bench.ipv4(1);
  bench.later("IPv4.ResolveIP", {bare.pack(), textNode("192.0.2.7"), int32Node(0)});
  // The request to a foreign network is accepted and waits for an answer instead of being refused.
  EXPECT_EQ(bench.model().waitingReplies(), 1u);
}

TEST(LayerResolutionTest, GratuitousArpCorrectsTheCachesOfThePortsThatKnowTheAddress) {
  LayerBench bench;
  const RemoteId a = bench.ipv4(0, "10.0.0.10", "255.255.255.0");
  const RemoteId b = bench.ipv4(1, "10.0.0.11", "255.255.255.0");
  const std::string old_mac = bench.model().port(portOf(bench, b))->mac();
  // This round trip puts b's current MAC into a's cache.
  EXPECT_EQ(textOf(bench.after(kRoundTrip, "IPv4.ResolveIP", {a.pack(), textNode("10.0.0.11"), int32Node(0)})), old_mac);
  // Only b's port changes; nothing tells a yet.
  bench.ask("Port.SetMAC", {portOf(bench, b).pack(), textNode("02:00:00:00:0b:0b")});
  EXPECT_EQ(textOf(bench.ask("IPv4.ResolveIP", {a.pack(), textNode("10.0.0.11"), int32Node(1)})), old_mac)
      << "the cache keeps the old address until told";
  // The gratuitous reply from b overwrites a's entry, so the cached lookup that follows needs no
  // round trip.
  bench.ask("IPv4.SendGratuitousARPReply", {b.pack()});
  EXPECT_EQ(textOf(bench.ask("IPv4.ResolveIP", {a.pack(), textNode("10.0.0.11"), int32Node(1)})), "02:00:00:00:0b:0b");
  bench.ask("IPv4.SendGratuitousARPRequest", {b.pack()});
  // Interface 2 has no address to announce, so the request is refused as incomplete.
  EXPECT_EQ(bench.refusal("IPv4.SendGratuitousARPRequest", {bench.ipv4(2).pack()}).typeNames().back(),
            "IncompleteConfig");
  // Entries live for the cache lifetime (60 s), then the switch is asked again.
  bench.advance(60 * kSecond);
  // after rather than ask: the expired entry sends the lookup back to the switch, which now
  // answers with the new MAC.
  EXPECT_EQ(textOf(bench.after(kRoundTrip, "IPv4.ResolveIP", {a.pack(), textNode("10.0.0.11"), int32Node(1)})),
            "02:00:00:00:0b:0b");
}

TEST(LayerResolutionTest, LinkLocalAddressesFollowTheMacAddressByEui64) {
  LayerBench bench;
  // ipv6(2) is the third interface; its port has the default MAC named below.
  const RemoteId ipv6 = bench.ipv6(2);
  // 02:00:00:01:00:03, the default of the third interface.
  EXPECT_EQ(bench.text("IPv6.GetLinkLocalIP", ipv6),
            canonical("fe80:0:0:0:" + eui64Tail({0x02, 0x00, 0x00, 0x01, 0x00, 0x03})));
  bench.ask("Port.SetMAC", {portOf(bench, ipv6).pack(), textNode("00:1A:2B:3C:4D:5E")});
  EXPECT_EQ(bench.text("IPv6.GetLinkLocalIP", ipv6),
            canonical("fe80:0:0:0:" + eui64Tail({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e})));
  // The literal catches eui64Tail and canonical being wrong in the same way.
  EXPECT_EQ(bench.text("IPv6.GetLinkLocalIP", ipv6), "fe80::21a:2bff:fe3c:4d5e");
}

TEST(LayerResolutionTest, NeighbourDiscoveryFindsEveryKindOfAddressAPortHolds) {
  LayerBench bench;
  const RemoteId a = bench.ipv6(0);
  const RemoteId b = bench.ipv6(1);
  const std::string b_mac = bench.model().port(portOf(bench, b))->mac();
  // A global /64 address is added next to b's link-local one.
  bench.ask("IPv6.AddManualIP", {b.pack(), textNode("2001:db8:1::b"), int32Node(64)});
  const std::string link_local = bench.text("IPv6.GetLinkLocalIP", b);
  for (const std::string& target : {std::string("2001:db8:1::b"), link_local}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(textOf(bench.after(kRoundTrip, "IPv6.NeighborDiscovery", {a.pack(), textNode(target)})), b_mac);
  }
  // Capitals and a written-out zero group still hit the entry stored for 2001:db8:1::b, so
  // addresses are compared as values, not as text.
  EXPECT_EQ(textOf(bench.ask("IPv6.Resolve", {a.pack(), textNode("2001:DB8:1:0::B")})), b_mac) << "from the cache";
  // fe80::1 belongs to the services host and is answered with the same MAC as its IPv4 address
  // 10.0.0.1.
  EXPECT_EQ(textOf(bench.after(kRoundTrip, "IPv6.Resolve", {a.pack(), textNode("fe80::1")})), "02:00:00:fe:00:01");
  // No port holds 2001:db8:1::c, so the lookup fails after the resolution timeout, as ARP does.
  const auto error = bench.refusalAfter(kResolutionTimeout, "IPv6.NeighborDiscovery", {a.pack(), textNode("2001:db8:1::c")});
  EXPECT_EQ(error.typeNames(), kResolutionFailed);
  // A multicast target is refused at once with the same error as the IPv4 destinations.
  EXPECT_EQ(bench.refusal("IPv6.Resolve", {a.pack(), textNode("ff02::1")}).typeNames(), kInvalidDestination);
}

TEST(LayerResolutionTest, AutoconfigurationTakesTheAdvertisedPrefixAndTheRouter) {
  LayerBench bench;
  const RemoteId ipv6 = bench.ipv6(0);
  // Dotted groups of four hex digits are a third accepted MAC spelling.
  bench.ask("Port.SetMAC", {portOf(bench, ipv6).pack(), textNode("021c.2d3e.4f5a")});
  sim::ServerModel& model = bench.model();
  auto reply = bench.later("IPv6.StatelessAutoconfiguration", {ipv6.pack()});
  // A second request issued while the first is still running is answered together with it.
  auto joined = bench.later("IPv6.StatelessAutoconfiguration", {ipv6.pack()});
  // One nanosecond short of kAutoconfiguration, both requests still wait and nothing is configured
  // yet.
  bench.advance(kAutoconfiguration - 1);
  EXPECT_EQ(model.waitingReplies(), 2u);
  EXPECT_TRUE(bench.ask("IPv6.GetStatelessIPs", {ipv6.pack()}).elements<std::string>().empty());
  EXPECT_TRUE(bench.ask("IPv6.GetRouters", {ipv6.pack()}).elements<std::string>().empty());
  // The last nanosecond completes the router answer and duplicate address detection for both
  // requests.
  bench.advance(1);
  bench.await(reply);
  bench.await(joined);
  // The advertised prefix 2001:db8::/64 joined with the EUI-64 tail of 02:1c:2d:3e:4f:5a.
  const std::string expected = canonical("2001:db8:0:0:" + eui64Tail({0x02, 0x1c, 0x2d, 0x3e, 0x4f, 0x5a}));
  EXPECT_EQ(bench.ask("IPv6.GetStatelessIPs", {ipv6.pack()}).elements<std::string>(), std::vector<std::string>{expected});
  EXPECT_EQ(bench.ask("IPv6.GetRouters", {ipv6.pack()}).elements<std::string>(), std::vector<std::string>{"fe80::1"});

  // Another port with the same MAC address cannot have the same address.
  const RemoteId twin = bench.ipv6(1);
  bench.ask("Port.SetMAC", {portOf(bench, twin).pack(), textNode("02:1c:2d:3e:4f:5a")});
  // twin derives the same address, so duplicate address detection refuses it and names that
  // address in the message.
  const auto duplicate = bench.refusalAfter(kAutoconfiguration, "IPv6.StatelessAutoconfiguration", {twin.pack()});
  EXPECT_EQ(duplicate.typeNames().back(), "DuplicateAddressDetected");
  EXPECT_EQ(duplicate.message(), expected);
  EXPECT_TRUE(bench.ask("IPv6.GetStatelessIPs", {twin.pack()}).elements<std::string>().empty());

  // Without a router the solicitations go unanswered for 12 s; the address
  // configured earlier stays.
  sim::NetworkServices services = model.network();
  services.router = false;
  model.setNetwork(services);
  // With no router answering, the refusal comes after 12 s on the clock.
  const auto failed = bench.refusalAfter(12 * kSecond, "IPv6.StatelessAutoconfiguration", {ipv6.pack()});
  EXPECT_EQ(failed.typeNames(), (Names{"DomainError", "InitializationError", "RouterSolicitationFailed"}));
  EXPECT_EQ(bench.ask("IPv6.GetStatelessIPs", {ipv6.pack()}).elements<std::string>(), std::vector<std::string>{expected});
}

TEST(LayerResolutionTest, TheSourceAddressSharesTheLongestPrefixWithTheDestination) {
  LayerBench bench;
  const RemoteId ipv6 = bench.ipv6(0);
  const std::string link_local = bench.text("IPv6.GetLinkLocalIP", ipv6);
  // Each call asks the server which of ipv6's addresses it would use as the source for the
  // destination.
  const auto source = [&](const std::string& destination) {
    return textOf(bench.ask("IPv6.SelectSourceAddress", {ipv6.pack(), textNode(destination)}));
  };
  EXPECT_EQ(source("2001:db8:5::1"), link_local) << "only the link-local address so far";
  bench.ask("IPv6.AddManualIP", {ipv6.pack(), textNode("2001:db8:5::10"), int32Node(64)});
  bench.ask("IPv6.AddManualIP", {ipv6.pack(), textNode("2001:db8:6::10"), int32Node(64)});
  // 2001:db8:6:1::1 shares 63 bits with 6::10 but only 46 with 5::10. 3fff::1 shares three bits
  // with both, and the earlier added 5::10 is chosen. ff0e::1 shares seven bits with fe80:: yet
  // gets a global address, so the longest prefix alone does not decide for multicast.
  const struct {
    const char* destination;
    std::string source;
  } cases[] = {
      {"2001:db8:5::1", "2001:db8:5::10"}, {"2001:db8:6:1::1", "2001:db8:6::10"},
      {"3fff::1", "2001:db8:5::10"},       {"fe80::99", link_local},
      {"ff02::1", link_local},             {"ff0e::1", "2001:db8:5::10"},
  };
  for (const auto& c : cases) EXPECT_EQ(source(c.destination), c.source) << c.destination;
  // "nowhere" is no IPv6 address and is refused while parsing.
  EXPECT_EQ(bench.refusal("IPv6.SelectSourceAddress", {ipv6.pack(), textNode("nowhere")}).typeNames().back(),
            "BadIPv6Address");
}

}  // namespace
