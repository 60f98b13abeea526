/*
 * Checks PendingCall, which sends a request without blocking and later hands over its reply once,
 * through Wait or WaitOrCall, with WaitForArrival to test for it. The fixture's server holds each
 * Test.Held reply until a test calls Release, which answers with the number the request carried,
 * or Refuse, which answers with a remote error. A test therefore decides when a reply arrives and
 * can tell requests apart by the value Wait returns. Start puts a new request into a fresh call;
 * StartUnlessPending and WaitOrCall reuse a slot that is still pending and send only once it is
 * spent.
 */
#include "api/layers/pending_call.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/interruption.h"
#include "rpc/message_client.h"
#include "rpc/rpc_exception.h"
#include "sim/stand_in_server.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"

// The two commands the tests send; only Test.Held is one the server handles.
QUORVANE_COMMAND(Test, Held)
QUORVANE_COMMAND(Test, Unknown)

namespace API {
namespace {

using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::Client;
using Quorvane::RPC::makeIntAttribute;
using Quorvane::RPC::makeListAttribute;
using testing_support::catchAs;
using Call = PendingCall<int>;

constexpr char kCommand[] = "Test.Held";
// Upper bound for waiting on an arrival, and the bound a released call must beat.
constexpr auto kArrival = std::chrono::seconds(5);

// A client of a stand-in whose "Test.Held" replies wait until the test
// releases them; each reply carries the number of the request (1, 2, ...).
class PendingCallTest : public testing::Test {
 protected:
  // The command set is fixed when the client connects: the command is
  // handled first.
  PendingCallTest() {
    held_.Hold(server_, kCommand);
    client_ = std::make_unique<Client>("127.0.0.1", server_.port(), 5);
  }

  // Starts request number `number` into `slot` unless it is pending.
  bool StartUnlessPending(Call& slot, int number) {
    // Returns true when it sent a new request, false when the slot already held a pending call,
    // which is left as it is.
    return Call::StartUnlessPending<Quorvane::Communication::Test::Held>(slot, *client_, Arguments(number),
                                                                        &AbstractClientObject::CheckReplyInt);
  }
  Call Start(int number) {
    return Call::Start<Quorvane::Communication::Test::Held>(*client_, Arguments(number),
                                                            &AbstractClientObject::CheckReplyInt);
  }
  static Quorvane::RPC::RecursiveAttribute Arguments(int number) {
    return makeListAttribute({makeIntAttribute({number})});
  }

  // Answers every held request with its own number, or with a remote error.
  void Release() {
    held_.Release([](const sim::Request& request, sim::Reply& reply) {
      // Echoes the request's first argument, the number given to Arguments.
      reply.value(request.arguments.elements<Quorvane::RPC::RecursiveAttribute>()[0]);
    });
  }
  void Refuse() {
    held_.Release([](const sim::Request&, sim::Reply& reply) {
      reply.error({"DomainError", "InitializationError", "DHCPFailed"}, "no offer");
    });
  }
  size_t Sent() const { return server_.requestsFor(kCommand).size(); }

  sim::StandInServer server_;
  testing_support::HeldReplies held_;  // after the server: it holds the server's replies
  std::unique_ptr<Client> client_;
};

TEST_F(PendingCallTest, AStartedCallStaysPendingUntilWaitTakesItsReply) {
  for (const bool arrived_first : {false, true}) {
    SCOPED_TRACE(arrived_first ? "reply arrived before the wait" : "reply not there yet");
    server_.clearRequests();
    Call slot;
    EXPECT_FALSE(slot.IsPending());
    EXPECT_TRUE(StartUnlessPending(slot, 1));
    ASSERT_TRUE(held_.WaitFor(1));
    // Request 2 is never sent, so the later Wait returns 1.
    EXPECT_FALSE(StartUnlessPending(slot, 2)) << "a pending call is joined, not repeated";
    EXPECT_TRUE(slot.IsPending());
    if (arrived_first) {
      Release();
      ASSERT_TRUE(slot.WaitForArrival(kArrival));
      EXPECT_FALSE(StartUnlessPending(slot, 3)) << "an arrived reply is pending until taken";
    } else {
      // A zero timeout returns at once; the reply is still held.
      EXPECT_FALSE(slot.WaitForArrival(std::chrono::milliseconds(0)));
      Release();
    }
    EXPECT_EQ(slot.Wait(), 1);
    EXPECT_FALSE(slot.IsPending()) << "spent";
    EXPECT_EQ(Sent(), 1u);
  }
}

TEST_F(PendingCallTest, WaitOrCallCollectsThePendingCallOrSendsANewOne) {
  Call slot;
  StartUnlessPending(slot, 1);
  ASSERT_TRUE(held_.WaitFor(1));
  Release();
  // The pending reply 1 is taken although the new arguments say 2, and no second request goes out.
  EXPECT_EQ(Call::WaitOrCall<Quorvane::Communication::Test::Held>(slot, *client_, Arguments(2),
                                                                   &AbstractClientObject::CheckReplyInt),
            1);
  EXPECT_EQ(Sent(), 1u);

  // Spent: the next blocking call sends its own request.
  server_.handle(kCommand, [](const sim::Request&, sim::Reply& reply) { reply.value(makeIntAttribute({7})); });
  EXPECT_EQ(Call::WaitOrCall<Quorvane::Communication::Test::Held>(slot, *client_, Arguments(2),
                                                                   &AbstractClientObject::CheckReplyInt),
            7);
  EXPECT_EQ(Sent(), 2u);
}

TEST_F(PendingCallTest, AFailedCallIsReportedOnceAndLeavesTheRecordSpent) {
  Call slot;
  StartUnlessPending(slot, 1);
  ASSERT_TRUE(held_.WaitFor(1));
  Refuse();
  // Without a translator, the remote error is the client's own record.
  const auto error = catchAs<Quorvane::RPC::Exception>([&] { slot.Wait(); });
  ASSERT_TRUE(error);
  // The last type name is the most specific one the server sent.
  EXPECT_EQ(error->typeNames().back(), "DHCPFailed");
  EXPECT_EQ(error->message(), "no offer");
  EXPECT_FALSE(slot.IsPending());
  EXPECT_TRUE(StartUnlessPending(slot, 2)) << "the next start sends a new request";
  ASSERT_TRUE(held_.WaitFor(1));
  Release();
  EXPECT_EQ(slot.Wait(), 2);
}

TEST_F(PendingCallTest, StartingOverAPendingCallDropsItsReply) {
  Call slot = Start(1);
  // The assignment drops the first call; both requests were sent and Release answers both, but
  // only the reply to request 2 is read.
  slot = Start(2);
  ASSERT_TRUE(held_.WaitFor(2));
  Release();
  EXPECT_EQ(slot.Wait(), 2);
  EXPECT_EQ(Sent(), 2u);
}

TEST_F(PendingCallTest, ReleasingAPendingCallDoesNotWaitForItsReply) {
  const auto start = std::chrono::steady_clock::now();
  { Call slot = Start(1); }
  EXPECT_LT(std::chrono::steady_clock::now() - start, kArrival);
  ASSERT_TRUE(held_.WaitFor(1));
  Release();  // read by nobody
}

TEST_F(PendingCallTest, ALostConnectionEndsTheWait) {
  Call slot = Start(1);
  ASSERT_TRUE(held_.WaitFor(1));
  // Closing the server's connections fails the outstanding request.
  server_.closeConnections();
  EXPECT_TRUE(catchAs<Quorvane::RPC::MessageProtocol::MessageClient::ConnectionError>([&] { slot.Wait(); }));
  EXPECT_FALSE(slot.IsPending());
}

TEST_F(PendingCallTest, AnInterruptedWaitLeavesTheCallPending) {
  Call slot = Start(1);
  ASSERT_TRUE(held_.WaitFor(1));
  {
    // The installed check throws from inside the wait and is active only in this scope.
    Quorvane::RPC::ScopedInterruptCheck interrupt([] { throw Quorvane::RPC::WaitInterrupted(); });
    EXPECT_THROW(slot.Wait(), Quorvane::RPC::WaitInterrupted);
  }
  EXPECT_TRUE(slot.IsPending());
  Release();
  // The interruption did not lose the reply.
  EXPECT_EQ(slot.Wait(), 1);
}

TEST_F(PendingCallTest, AnUnknownCommandSurfacesAtTheWait) {
  PendingCall<void> slot = PendingCall<void>::Start<Quorvane::Communication::Test::Held>(
      *client_, Arguments(1), &AbstractClientObject::CheckReply);
  // Known: it is held. Now one the server does not list.
  PendingCall<void> unknown = PendingCall<void>::Start<Quorvane::Communication::Test::Unknown>(
      *client_, Arguments(1), &AbstractClientObject::CheckReply);
  EXPECT_TRUE(unknown.IsPending());
  // The failure is kept in the call and raised at Wait, not at Start.
  const auto error = catchAs<Quorvane::RPC::UnknownCommand>([&] { unknown.Wait(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), "Test.Unknown");
  EXPECT_EQ(server_.requestsFor("Test.Unknown").size(), 0u) << "nothing is sent";
  ASSERT_TRUE(held_.WaitFor(1));
  // The held request is still answered and collected; the unknown command did not disturb it.
  Release();
  slot.Wait();
}

}  // namespace
}  // namespace API
