#include "api/base/refreshable_result_impl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "api/base/async_no_result.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/remote_error_table.h"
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

constexpr char kSingle[] = "Sample.GetCounters";
constexpr char kBatch[] = "Sample.GetCounters/Batch";

// The counter a test server reports for the owner `id`: distinct per owner
// and per form of refresh.
int64_t SingleValue(int64_t id) { return id * 10; }
// The extra 1 tells the two commands apart: owner 7 reads 70 after a single refresh and 71 after a
// batch.
int64_t BatchValue(int64_t id) { return id * 10 + 1; }

std::vector<int64_t> RequestedIds(const sim::Request& request) {
  // The ids sit in the first element of the arguments list: one id for a single request
  // (LIST[INT64[7]]), all ids for a batch (LIST[INT64[7, 5, 9]]).
  return request.arguments.elements<rpc::RecursiveAttribute>().at(0).elements<int64_t>();
}

// Answers a batch request with one item per requested id.
void AnswerEveryId(const sim::Request& request, sim::Reply& reply) {
  // Items follow the order of the requested ids, so the i-th item belongs to the i-th object of
  // the group.
  std::vector<rpc::RecursiveAttribute> items;
  for (int64_t id : RequestedIds(request)) items.push_back(rpc::makeInt64Attribute({BatchValue(id)}));
  reply.value(rpc::makeListAttribute(std::move(items)));
}

class RefreshableResultImplTest : public testing::Test {
 protected:
  RefreshableResultImplTest() {
    // Installed in the constructor so the single command is already handled when Connect reads the
    // command set; tests may replace the handler or add kBatch before connecting.
    server_.handle(kSingle, [](const sim::Request& request, sim::Reply& reply) {
      reply.value(rpc::makeInt64Attribute({SingleValue(RequestedIds(request).at(0))}));
    });
  }
  void TearDown() override {
    // Only tests that connected have a client; uninstalling is harmless when no table was
    // installed.
    if (client_) RemoteErrorTable::Uninstall(*client_);
  }

  // Connects (the command set is read at connection, so handlers come
  // first) and makes three counters whose owners have the ids 7, 5 and 9.
  void Connect() {
    client_ = std::make_unique<rpc::Client>("127.0.0.1", server_.port(), 5);
    for (int64_t id : {7, 5, 9}) {
      // Owners live in unique_ptrs so their addresses stay fixed while the vector grows, since
      // each counter is built from its owner.
      owners_.push_back(std::make_unique<SampleOwner>(*client_, rpc::RemoteId(id)));
      counters_.push_back(std::make_unique<SampleCounters>(*owners_.back()));
    }
  }
  void InstallErrorTable() {
    table_ = std::make_unique<RemoteErrorTable>(client_->host());
    table_->AddServerEntries();
    table_->Install(*client_);
  }
  // Takes the first `count` counters in creation order: Group(2) is owners 7 and 5.
  AbstractRefreshableResult::List Group(size_t count = 3) const {
    AbstractRefreshableResult::List group;
    for (size_t i = 0; i < count; ++i) group.push_back(counters_[i].get());
    return group;
  }
  std::shared_ptr<AbstractAsyncResult> RefreshBatch(size_t count = 3) {
    return SampleCounters::RefreshBatch(*client_, Group(count));
  }
  int Applied() const {
    int applied = 0;
    // AppliedGet counts replies a counter has taken in, so a sum of 0 shows that no counter
    // changed.
    for (const auto& counters : counters_) applied += counters->AppliedGet();
    return applied;
  }
  // Holds the batch command's replies; the refresh has sent it.
  void HoldBatch() { held_.Hold(server_, kBatch); }

  sim::StandInServer server_;
  testing_support::HeldReplies held_;
  std::unique_ptr<rpc::Client> client_;
  std::unique_ptr<RemoteErrorTable> table_;
  std::vector<std::unique_ptr<SampleOwner>> owners_;
  std::vector<std::unique_ptr<SampleCounters>> counters_;
};

TEST_F(RefreshableResultImplTest, SingleRefreshSendsTheCommandWithTheOwnersIdAndAppliesTheReply) {
  Connect();
  counters_[0]->Refresh();
  EXPECT_EQ(counters_[0]->ValueGet(), SingleValue(7));
  const auto requests = server_.requestsFor(kSingle);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].argumentsText, "LIST[INT64[7]]");
}

TEST_F(RefreshableResultImplTest, AFailedSingleRefreshKeepsTheStoredValue) {
  Connect();
  counters_[0]->Refresh();
  // A string where an int64 is expected makes decoding throw std::bad_cast before anything is
  // stored.
  server_.handle(kSingle, [](const sim::Request&, sim::Reply& reply) { reply.value(rpc::makeStringAttribute({"x"})); });
  EXPECT_THROW(counters_[0]->Refresh(), std::bad_cast);
  EXPECT_EQ(counters_[0]->ValueGet(), SingleValue(7));
  EXPECT_EQ(counters_[0]->AppliedGet(), 1);
}

TEST_F(RefreshableResultImplTest, BatchSendsOneCommandWithThePackedIdsAndAppliesOnlyOnComplete) {
  HoldBatch();
  Connect();
  // Returns while the server still withholds its reply: nothing waits.
  const auto completion = RefreshBatch();
  // Waits until the server holds the one batch request, so the request checks below can see it.
  ASSERT_TRUE(held_.WaitFor(1));
  const auto requests = server_.requestsFor(kBatch);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].argumentsText, "LIST[INT64[7, 5, 9]]");
  EXPECT_TRUE(server_.requestsFor(kSingle).empty());
  EXPECT_EQ(Applied(), 0);

  // Answers the held request; Complete then applies item i to object i.
  held_.Release(AnswerEveryId);
  completion->Complete();
  EXPECT_EQ(counters_[0]->ValueGet(), BatchValue(7));
  EXPECT_EQ(counters_[1]->ValueGet(), BatchValue(5));
  EXPECT_EQ(counters_[2]->ValueGet(), BatchValue(9));
  EXPECT_EQ(Applied(), 3);
}

TEST_F(RefreshableResultImplTest, WithoutTheBatchCommandEachObjectIsRefreshedAtOnceInGroupOrder) {
  server_.setCommands({kSingle});
  Connect();
  const auto completion = RefreshBatch(2);
  // With no batch command, each refresh is already done on return, so the completion is an
  // AsyncNoResult whose Complete sends nothing more.
  EXPECT_NE(dynamic_cast<Detail::AsyncNoResult*>(completion.get()), nullptr);
  EXPECT_EQ(counters_[0]->ValueGet(), SingleValue(7));
  EXPECT_EQ(counters_[1]->ValueGet(), SingleValue(5));
  EXPECT_EQ(counters_[2]->AppliedGet(), 0);
  const auto requests = server_.requestsFor(kSingle);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].argumentsText, "LIST[INT64[7]]");
  EXPECT_EQ(requests[1].argumentsText, "LIST[INT64[5]]");

  completion->Complete();
  EXPECT_EQ(Applied(), 2);
  // Counter 2 took no part because Group(2) holds only the first two counters.
  EXPECT_EQ(server_.requests().size(), 3u);  // the command set and the two refreshes
}

TEST_F(RefreshableResultImplTest, ABatchReplyWithAnotherNumberOfItemsThanObjectsChangesNoObject) {
  struct Case {
    size_t items;
    const char* info;
  };
  // Too few, too many and zero items all fail the same way. The message names the single command,
  // not kBatch.
  const Case cases[] = {
      {1, "batch reply for Sample.GetCounters holds 1 items for 2 objects"},
      {3, "batch reply for Sample.GetCounters holds 3 items for 2 objects"},
      {0, "batch reply for Sample.GetCounters holds 0 items for 2 objects"},
  };
  // Atomic because the handler runs on the server's thread while the loop below changes it.
  std::atomic<size_t> items{0};
  server_.handle(kBatch, [&items](const sim::Request&, sim::Reply& reply) {
    reply.value(
        rpc::makeListAttribute(std::vector<rpc::RecursiveAttribute>(items.load(), rpc::makeInt64Attribute({1}))));
  });
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    items = c.items;
    const auto completion = RefreshBatch(2);
    const auto error = catchAs<TechnicalError>([&] { completion->Complete(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), c.info);
    EXPECT_EQ(error->TypeTextGet(), "127.0.0.1");
    EXPECT_EQ(Applied(), 0);
  }
}

TEST_F(RefreshableResultImplTest, AnItemThatFailsToDecodeChangesNoObject) {
  server_.handle(kBatch, [](const sim::Request&, sim::Reply& reply) {
    // The first item decodes and the second does not; Applied() of 0 shows every item is decoded
    // before any object is updated.
    reply.value(rpc::makeListAttribute({rpc::makeInt64Attribute({1}), rpc::makeStringAttribute({"x"})}));
  });
  Connect();
  const auto completion = RefreshBatch(2);
  EXPECT_THROW(completion->Complete(), std::bad_cast);
  EXPECT_EQ(Applied(), 0);
}

TEST_F(RefreshableResultImplTest, ARemoteErrorInTheBatchReplySurfacesFromCompleteAsTheApiException) {
  HoldBatch();
  Connect();
  InstallErrorTable();
  const auto completion = RefreshBatch();
  ASSERT_TRUE(held_.WaitFor(1));
  held_.Release([](const sim::Request&, sim::Reply& reply) {
    // Type names go most general first; the installed table turns the most specific one into the
    // API class.
    reply.error({"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"}, "1.2.3");
  });
  const auto error = catchAs<PrivateExceptions::BadIPv4Address>([&] { completion->Complete(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "1.2.3");
  EXPECT_EQ(error->TypeTextGet(), "127.0.0.1");
  EXPECT_EQ(Applied(), 0);
}

TEST_F(RefreshableResultImplTest, AConnectionDroppedUnderTheBatchSurfacesFromCompleteThroughTheTranslator) {
  HoldBatch();
  Connect();
  InstallErrorTable();
  const auto completion = RefreshBatch();
  ASSERT_TRUE(held_.WaitFor(1));
  // Dropping the connection under the held request comes out of Complete as
  // TrellimondServerUnreachable.
  held_.Release([](const sim::Request&, sim::Reply& reply) { reply.close(); });
  EXPECT_THROW(completion->Complete(), TrellimondServerUnreachable);
  EXPECT_EQ(Applied(), 0);
}

TEST_F(RefreshableResultImplTest, ASecondCompleteFailsWithoutStateAndChangesNothing) {
  server_.handle(kBatch, AnswerEveryId);
  Connect();
  const auto completion = RefreshBatch();
  completion->Complete();
  // The first Complete used up the shared state, so the second fails with no_state, as
  // std::future::get does on a future already read.
  const auto error = catchAs<std::future_error>([&] { completion->Complete(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), std::make_error_code(std::future_errc::no_state));
  EXPECT_EQ(Applied(), 3);
}

TEST_F(RefreshableResultImplTest, TextIdsArePackedIntoOneStringNode) {
  server_.handle(kBatch, [](const sim::Request&, sim::Reply& reply) {
    reply.value(rpc::makeListAttribute({rpc::makeInt64Attribute({1}), rpc::makeInt64Attribute({2})}));
  });
  Connect();
  // Text ids: the batch packs them into one STRING list node instead of INT64.
  const SampleOwner first(*client_, rpc::RemoteId(std::string("p1")));
  const SampleOwner second(*client_, rpc::RemoteId(std::string("p2")));
  SampleCounters a(first);
  SampleCounters b(second);
  SampleCounters::RefreshBatch(*client_, {&a, &b})->Complete();
  EXPECT_EQ(server_.requestsFor(kBatch).at(0).argumentsText, "LIST[STRING[\"p1\", \"p2\"]]");
  EXPECT_EQ(a.ValueGet(), 1);
  EXPECT_EQ(b.ValueGet(), 2);
}

}  // namespace
}  // namespace API
