// Replies that wait for the model's clock: sent once the clock passes their
// time (a steady clock in real time), answered on a reset, bounded in
// number, and never sent on connections whose server is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "rpc/client.h"
#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "sim/stand_in_server.h"
#include "sim/waiting_replies.h"
#include "tests/support/layer_bench.h"

namespace {

using Quorvane::RPC::ReplyFuture;
using Quorvane::RPC::RemoteId;
using testing_support::int32Node;
using testing_support::kMs;
using testing_support::LayerBench;
using testing_support::textNode;
using testing_support::textOf;
using testing_support::WaitUntil;

using Names = std::vector<std::string>;

// Three tests cover the model's queue of replies that wait for simulated time. The first runs a
// steady clock, so DHCP and PPPoE replies arrive after real elapsed time and the queue stays
// empty. The second fills the queue to WaitingReplies::kMaximumWaiting, checks that one more
// request is refused, and then advances the clock so the held requests are answered. The third
// attaches two servers to one ServerModel and checks that destroying one server drops only its own
// queued reply.
TEST(WaitingRepliesTest, OnASteadyClockRepliesComeWhenTheProtocolsTimeHasPassed) {
  sim::ServerLayout layout;
  layout.clock = sim::ClockMode::Steady;
  layout.network.roundTrip = 20 * kMs;
  layout.network.discoveryTimeout = 30 * kMs;
  // With a 20 ms round trip, the lease needs two round trips, which gives the 40 ms lower bound
  // below. The 30 ms discovery timeout is what the PPPoE start runs into when no access
  // concentrator is present.
  layout.network.accessConcentrator = false;
  LayerBench bench(layout);
  const RemoteId port = bench.port();
  bench.create("IPv4.AddIPv4Protocol", port);
  const RemoteId dhcp = bench.create("DHCPv4.Create", port);
  const RemoteId pppoe = bench.create("PPPoE.Client.Create", port);
  // The start time is taken before either send, so the elapsed time covers the full wait of the
  // lease.
  const auto begun = std::chrono::steady_clock::now();
  ReplyFuture lease = bench.bench().send("DHCPv4.Perform", {dhcp.pack()});
  ReplyFuture session = bench.bench().send("PPPoE.Client.Start", {pppoe.pack()});
  // This blocks in real time; nothing in this test advances the clock by hand.
  bench.await(lease);
  EXPECT_GE(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(40)) << "two round trips";
  EXPECT_EQ(bench.awaitRefusal(session).typeNames().back(), "PPPoEDiscoveryTimeout");
  EXPECT_EQ(bench.model().waitingReplies(), 0u) << "a steady clock keeps none";
}

TEST(WaitingRepliesTest, AServerHoldsABoundedNumberOfRequestsInProgress) {
  LayerBench bench;
  const RemoteId ipv4 = bench.ipv4(0, "10.0.0.10", "255.255.0.0");
  std::vector<ReplyFuture> replies;
  // Each ResolveIP stays queued until the model's clock moves, so exactly kMaximumWaiting of them
  // fill the queue.
  for (size_t i = 0; i < sim::WaitingReplies::kMaximumWaiting; ++i) {
    replies.push_back(bench.bench().send("IPv4.ResolveIP", {ipv4.pack(), textNode("10.0.1.1"), int32Node(0)}));
  }
  // Sends are asynchronous, so the test polls until every request is queued before it probes the
  // limit.
  ASSERT_TRUE(WaitUntil([&] { return bench.model().waitingReplies() == sim::WaitingReplies::kMaximumWaiting; }));
  // A request past the limit is refused at once instead of being queued.
  const auto refused = bench.refusal("IPv4.ResolveIP", {ipv4.pack(), textNode("10.0.1.1"), int32Node(0)});
  EXPECT_EQ(refused.typeNames(), (Names{"DomainError", "ConfigError", "NotAllowed"}));
  // The expected text spells out 4096, so a change to kMaximumWaiting means a change to this
  // string too.
  EXPECT_EQ(refused.message(), "The server holds its limit of 4096 requests in progress");
  // Three seconds of model time let every held resolution fail, which empties the queue.
  bench.advance(3 * testing_support::kSecond);
  EXPECT_EQ(bench.model().waitingReplies(), 0u);
  for (ReplyFuture& reply : replies) EXPECT_EQ(bench.awaitRefusal(reply).typeNames().back(), "AddressResolutionFailed");
}

TEST(WaitingRepliesTest, EachServerOfAModelAnswersItsOwnAndNoneAfterItIsGone) {
  // One model serves both servers, so waitingReplies counts the queues of both together.
  sim::ServerModel model;
  // Holding the server in a unique_ptr lets the test destroy it midway while client one's
  // connection object still exists.
  auto first = std::make_unique<sim::StandInServer>();
  sim::StandInServer second;
  model.attach(*first);
  model.attach(second);
  Quorvane::RPC::Client one("127.0.0.1", first->port(), 5);
  Quorvane::RPC::Client two("127.0.0.1", second.port(), 5);
  // ask only sends and returns the future, so both requests can sit in the queue at once; create
  // waits for its reply and unpacks the id.
  const auto ask = [](Quorvane::RPC::Client& client, const std::string& command, const RemoteId& id) {
    ReplyFuture reply = client.call(command, Quorvane::RPC::makeListAttribute({id.pack(), textNode("10.0.0.1"), int32Node(0)}));
    return reply;
  };
  const auto create = [](Quorvane::RPC::Client& client, const std::string& command,
                         std::vector<Quorvane::RPC::RecursiveAttribute> arguments) {
    ReplyFuture reply = client.call(command, Quorvane::RPC::makeListAttribute(std::move(arguments)));
    return Quorvane::RPC::unpackRemoteId(Quorvane::RPC::checkReplyValue(client, Quorvane::RPC::waitReply(client, reply)));
  };
  // The port and IPv4 objects are created through the first server only, yet the second server
  // resolves with the same ipv4 id because both share one model.
  const RemoteId port = create(one, "Port.Create", {model.interfaceIds()[0].pack(), textNode("a@b")});
  const RemoteId ipv4 = create(one, "IPv4.AddIPv4Protocol", {port.pack()});
  ReplyFuture on_first = ask(one, "IPv4.ResolveIP", ipv4);
  ReplyFuture on_second = ask(two, "IPv4.ResolveIP", ipv4);
  // At this point there is one queued reply per server.
  ASSERT_TRUE(WaitUntil([&] { return model.waitingReplies() == 2; }));
  first.reset();
  EXPECT_EQ(model.waitingReplies(), 1u) << "the replies of a server go with it";
  // One millisecond of model time is enough to release the remaining reply.
  model.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(on_second.waitFor(std::chrono::seconds(5)));
  EXPECT_EQ(textOf(Quorvane::RPC::checkReplyValue(two, Quorvane::RPC::waitReply(two, on_second))), "02:00:00:fe:00:01");
  EXPECT_THROW(Quorvane::RPC::waitReply(one, on_first), std::exception) << "the connection closed without a reply";
}

}  // namespace
