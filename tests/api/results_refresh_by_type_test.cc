/*
 * Checks ResultsRefreshByType, which takes refreshable results on one client and groups them by
 * class. It sends one batch command per class, carrying the ids of that class in input order, and
 * returns one completion per batch without waiting for any reply. Values reach the results only
 * when the caller runs Complete on the completions. A test server answers each batch with one item
 * per requested id. `Server` bundles that server, its client connection and the owners the results
 * are built from.
 */
#include "api/base/results_refresh_by_type.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "rpc/client.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/stand_in_server.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"
#include "tests/support/sample_result.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;

// Batch commands the test server answers for the counter and status sample classes.
constexpr char kCountersBatch[] = "Sample.GetCounters/Batch";
constexpr char kStatusBatch[] = "Sample.GetStatus/Batch";

// The ids are the first argument of the batch request; `at(0)` throws if the request has no
// arguments.
std::vector<int64_t> RequestedIds(const sim::Request& request) {
  return request.arguments.elements<rpc::RecursiveAttribute>().at(0).elements<int64_t>();
}

// Batch answers: counter id * 10 and status "s<id>", one item per id.
void AnswerCounters(const sim::Request& request, sim::Reply& reply) {
  std::vector<rpc::RecursiveAttribute> items;
  // Items follow the order of the requested ids, so ids [4, 1] are answered [40, 10].
  for (int64_t id : RequestedIds(request)) items.push_back(rpc::makeInt64Attribute({id * 10}));
  reply.value(rpc::makeListAttribute(std::move(items)));
}
void AnswerStatus(const sim::Request& request, sim::Reply& reply) {
  std::vector<rpc::RecursiveAttribute> items;
  for (int64_t id : RequestedIds(request)) items.push_back(rpc::makeStringAttribute({"s" + std::to_string(id)}));
  reply.value(rpc::makeListAttribute(std::move(items)));
}

// One stand-in server with its connection and the owners of results on it.
struct Server {
  sim::StandInServer stand_in;
  // Keeps replies to a command back until the test releases them.
  testing_support::HeldReplies held;
  // Created only by Connect, after the test has registered its handlers or held replies.
  std::unique_ptr<rpc::Client> client;
  // Owners are kept on the heap so the reference that Owner returns stays valid while the vector
  // grows.
  std::vector<std::unique_ptr<SampleOwner>> owners;

  void Connect() { client = std::make_unique<rpc::Client>("127.0.0.1", stand_in.port(), 5); }
  // Each call makes a new owner with the given remote id; the results built from it refer to it.
  const SampleOwner& Owner(int64_t id) {
    owners.push_back(std::make_unique<SampleOwner>(*client, rpc::RemoteId(id)));
    return *owners.back();
  }
};

// Runs the completions in list order.
void CompleteAll(const std::vector<std::shared_ptr<AbstractAsyncResult>>& completions) {
  for (const auto& completion : completions) completion->Complete();
}

TEST(ResultsRefreshByType, TwoClassesOnOneServerGiveTwoBatchesEachWithItsOwnIdsInInputOrder) {
  Server server;
  server.stand_in.handle(kCountersBatch, AnswerCounters);
  server.stand_in.handle(kStatusBatch, AnswerStatus);
  server.Connect();
  SampleCounters c4(server.Owner(4));
  SampleStatus s2(server.Owner(2));
  SampleCounters c1(server.Owner(1));
  SampleStatus s3(server.Owner(3));

  // The input mixes classes c4, s2, c1, s3, so the counters batch must carry [4, 1] and the status
  // batch [2, 3].
  const auto completions = ResultsRefreshByType(*server.client, {&c4, &s2, &c1, &s3});
  // One completion for each of the two classes.
  ASSERT_EQ(completions.size(), 2u);
  // Sent without waiting: the command set and the two batches arrive later.
  ASSERT_TRUE(server.stand_in.waitForRequests(3));
  const auto counters = server.stand_in.requestsFor(kCountersBatch);
  const auto status = server.stand_in.requestsFor(kStatusBatch);
  ASSERT_EQ(counters.size(), 1u);
  ASSERT_EQ(status.size(), 1u);
  // The ids keep input order and are not sorted.
  EXPECT_EQ(counters[0].argumentsText, "LIST[INT64[4, 1]]");
  EXPECT_EQ(status[0].argumentsText, "LIST[INT64[2, 3]]");

  // Values arrive only now: counter 4 yields 4 * 10 = 40.
  CompleteAll(completions);
  EXPECT_EQ(c4.ValueGet(), 40);
  EXPECT_EQ(c1.ValueGet(), 10);
  EXPECT_EQ(s2.ValueGet(), "s2");
  EXPECT_EQ(s3.ValueGet(), "s3");
}

TEST(ResultsRefreshByType, AClassWithoutBatchRefresherIsATechnicalErrorBeforeAnythingIsSent) {
  Server server;
  server.stand_in.handle(kCountersBatch, AnswerCounters);
  server.Connect();
  SampleCounters counters(server.Owner(4));
  UnregisteredResult unregistered;

  // The unregistered result comes after a valid one, yet the refresh throws before any batch is
  // sent.
  const auto error = catchAs<TechnicalError>([&] { ResultsRefreshByType(*server.client, {&counters, &unregistered}); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "no batch refresher registered for API::UnregisteredResult");
  // The valid result got no value either.
  EXPECT_EQ(counters.AppliedGet(), 0);
  // The next refresh's batch is the first the server sees.
  CompleteAll(ResultsRefreshByType(*server.client, {&counters}));
  EXPECT_EQ(server.stand_in.requestsFor(kCountersBatch).size(), 1u);
  EXPECT_EQ(counters.ValueGet(), 40);
}

TEST(ResultsRefreshByType, AnEmptyListSendsNothingAndGivesNoCompletion) {
  Server server;
  server.Connect();
  EXPECT_TRUE(ResultsRefreshByType(*server.client, {}).empty());
  // The single request is the connection's own; the empty refresh added none.
  EXPECT_EQ(server.stand_in.requests().size(), 1u);
}

// The root's pattern: every server's batches go out before any reply is
// awaited, and completion runs afterwards in reverse order of sending.
TEST(ResultsRefreshByType, TheRepliesOfTwoServersAreAwaitedOnlyAfterBothRequestsWentOut) {
  Server a;
  Server b;
  // Replies are held before connecting, so neither batch can be answered until released.
  a.held.Hold(a.stand_in, kCountersBatch);
  b.held.Hold(b.stand_in, kCountersBatch);
  a.Connect();
  b.Connect();
  SampleCounters on_a(a.Owner(1));
  SampleCounters on_b(b.Owner(2));

  std::vector<std::shared_ptr<AbstractAsyncResult>> completions;
  for (Server* server : {&a, &b}) {
    AbstractRefreshableResult::List results{server == &a ? &on_a : &on_b};
    // Completions are only collected here; none is run until both servers hold their request.
    for (auto& completion : ResultsRefreshByType(*server->client, results)) completions.push_back(completion);
  }
  // Both requests reached their servers while neither has been answered.
  ASSERT_TRUE(a.held.WaitFor(1));
  ASSERT_TRUE(b.held.WaitFor(1));
  // Neither result has a value while its reply is held.
  EXPECT_EQ(on_a.AppliedGet() + on_b.AppliedGet(), 0);

  // Releasing answers with AnswerCounters: id 1 on A gives 10, id 2 on B gives 20.
  a.held.Release(AnswerCounters);
  b.held.Release(AnswerCounters);
  // Completes B's batch before A's, the reverse of sending.
  for (auto it = completions.rbegin(); it != completions.rend(); ++it) (*it)->Complete();
  EXPECT_EQ(on_a.ValueGet(), 10);
  EXPECT_EQ(on_b.ValueGet(), 20);
}

}  // namespace
}  // namespace API
