#include "rpc/client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "rpc/client_object.h"
#include "rpc/message_client.h"
#include "rpc/message_framing.h"
#include "rpc/pb_codec.h"
#include "sim/frames.h"
#include "sim/stand_in_server.h"
#include "tests/support/blocked_listener.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"

// Declares the command types used below as Communication::Port::SetMDL and
// Communication::Port::Destroy.
QUORVANE_COMMAND(Port, SetMDL)
QUORVANE_COMMAND(Port, Destroy)

namespace Quorvane {
namespace RPC {
namespace {

using MessageProtocol::MessageClient;
using testing_support::catchAs;
using SetMDL = Communication::Port::SetMDL;
// The builders and checkers, named as API classes reach them.
using Object = AbstractClientObject;

constexpr char kLoopback[] = "127.0.0.1";
// Upper bound for every wait on the server, the client or the log in these tests.
constexpr std::chrono::seconds kWait{5};

// host:port text, the form connection errors use as their message.
std::string loopbackAddress(uint16_t port) { return std::string(kLoopback) + ":" + std::to_string(port); }

// A handler that answers nothing and keeps the replies for the test. The
// server records a request before its handler runs, so a test waits here, not
// on the request log, before it touches or drops the kept replies.
class Withheld {
 public:
  // Each run keeps a copy of the reply; answering that copy later, through at(), sends the answer
  // to the client.
  sim::StandInServer::Handler handler() {
    return [this](const sim::Request&, sim::Reply& reply) {
      std::lock_guard<std::mutex> lock(mutex_);
      replies_.push_back(reply);
      kept_.notify_all();
    };
  }
  // True once at least count replies are kept, false if kWait passes first.
  bool waitFor(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return kept_.wait_for(lock, kWait, [&] { return replies_.size() >= count; });
  }
  // Waits up to kWait for reply i; if it never arrives, vector::at throws out_of_range.
  sim::Reply at(size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    kept_.wait_for(lock, kWait, [&] { return replies_.size() > i; });
    return replies_.at(i);
  }

 private:
  // Guards replies_ between the server thread running the handler and the test thread reading it.
  std::mutex mutex_;
  std::condition_variable kept_;
  std::vector<sim::Reply> replies_;
};

class ClientTest : public testing::Test {
 protected:
  std::unique_ptr<Client> connect() { return std::make_unique<Client>(kLoopback, server_.port(), 5); }

  // Sends `command` with no arguments and returns the reply payload.
  std::string roundTrip(Client& client, const std::string& command) {
    // call returns at once with a future, and waitReply blocks until the payload arrives.
    ReplyFuture reply = client.call(command, makeListAttribute({}));
    return waitReply(reply);
  }

  sim::StandInServer server_;
};

TEST_F(ClientTest, FirstRequestLoadsTheCommandSet) {
  // The served list repeats Port.SetMDL, and the client's set keeps it once.
  server_.setCommands({"Port.SetMDL", "Port.GetMDL", "Port.SetMDL"});
  auto client = connect();
  // The first request, made while the client is built, asks for the command set with an empty
  // list.
  ASSERT_TRUE(server_.waitForRequests(1));
  const sim::Request first = server_.requests().at(0);
  EXPECT_EQ(first.command, "RPC.Server.GetCommands");
  EXPECT_EQ(first.argumentsText, "LIST[]");
  EXPECT_EQ(client->commands(), (std::set<std::string, std::less<>>{"Port.GetMDL", "Port.SetMDL"}));
  EXPECT_TRUE(client->hasCommand("Port.SetMDL"));
  // Names compare exactly, so case matters.
  EXPECT_FALSE(client->hasCommand("port.setmdl"));
  EXPECT_EQ(client->host(), kLoopback);
  EXPECT_EQ(client->port(), server_.port());
}

TEST_F(ClientTest, OneCommandCarriesItsArgumentsAndChecksItsReply) {
  server_.handle("Port.SetMDL", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  auto client = connect();
  // perform sends the command and runs the checker on the reply; the arguments put the receiver's
  // id before the value.
  perform<SetMDL>(*client, Object::MakeArguments<int>(RemoteId(int64_t{5}), 1500), Object::CheckReply);
  const auto requests = server_.requestsFor("Port.SetMDL");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].argumentsText, "LIST[INT64[5], INT32[1500]]");
  // A payload this small goes out with no flags.
  EXPECT_EQ(requests[0].flags, 0);
}

TEST_F(ClientTest, UnknownCommandFailsThroughTheFutureAndSendsNothing) {
  auto client = connect();
  // The command is not in the loaded set, so the future fails without a request being sent.
  ReplyFuture reply = client->call("Port.Unknown", makeListAttribute({}));
  auto error = catchAs<UnknownCommand>([&] { reply.get(); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "UnknownCommand");
  EXPECT_EQ(error->message(), "Port.Unknown");

  int translated = 0;
  // The translator runs inside call, once, and what it throws is stored in the future and thrown
  // by get.
  client->setExceptionTranslator([&] {
    ++translated;
    throw std::logic_error("translated");
  });
  ReplyFuture second = client->call("Port.Unknown", makeListAttribute({}));
  EXPECT_EQ(translated, 1) << "the translator runs at the call";
  EXPECT_THROW(second.get(), std::logic_error);
  EXPECT_EQ(server_.requests().size(), 1u) << "only the command-set request went out";
}

TEST_F(ClientTest, ReplyChecks) {
  struct Case {
    const char* name;
    std::function<void(sim::Reply&)> answer;
    std::function<void(const Client&, const std::string&)> check;
  };
  // Builds an answer that sends the given attribute as the whole encoded payload, so a case can
  // give the reply any shape.
  const auto payload = [](const RecursiveAttribute& reply) {
    return [reply](sim::Reply& r) { r.payload(encodePbMessage(reply)); };
  };
  const Case cases[] = {
      {"remote error keeps its type names", [](sim::Reply& r) { r.error({"ConfigError", "FrameSizeExceedsMDL"}, "too big"); },
       [](const Client& c, const std::string& p) {
         auto e = catchAs<Exception>([&] { Object::CheckReply(c, p); });
         ASSERT_TRUE(e);
         EXPECT_STREQ(e->what(), "FrameSizeExceedsMDL");
         EXPECT_EQ(e->message(), "too big");
         EXPECT_EQ(e->typeNames(), (std::vector<std::string>{"ConfigError", "FrameSizeExceedsMDL"}));
       }},
      {"remote error without type names", [](sim::Reply& r) { r.error({}, "nameless"); },
       [](const Client& c, const std::string& p) {
         auto e = catchAs<Exception>([&] { Object::CheckReply(c, p); });
         ASSERT_TRUE(e);
         EXPECT_STREQ(e->what(), "");
         EXPECT_EQ(e->message(), "nameless");
       }},
      {"code 102", [](sim::Reply& r) { r.code(102, RecursiveAttribute()); },
       [](const Client& c, const std::string& p) {
         auto e = catchAs<Client::BadResultCode>([&] { Object::CheckReply(c, p); });
         ASSERT_TRUE(e);
         EXPECT_EQ(e->message(), "102");
         EXPECT_STREQ(e->what(), "BadResultCode");
       }},
      {"code -1 prints unsigned", [](sim::Reply& r) { r.code(-1, RecursiveAttribute()); },
       [](const Client& c, const std::string& p) {
         auto e = catchAs<Client::BadResultCode>([&] { Object::CheckReply(c, p); });
         ASSERT_TRUE(e);
         EXPECT_EQ(e->message(), "4294967295");
       }},
      {"value missing", payload(makeListAttribute({makeIntAttribute({100})})),
       [](const Client& c, const std::string& p) {
         auto e = catchAs<std::out_of_range>([&] { Object::CheckReply(c, p); });
         ASSERT_TRUE(e);
         EXPECT_STREQ(e->what(), "invalid vector subscript");
       }},
      {"reply that is not a list", payload(makeIntAttribute({100})),
       [](const Client& c, const std::string& p) { EXPECT_THROW(Object::CheckReply(c, p), std::bad_cast); }},
      {"error record of the wrong kind",
       payload(makeListAttribute({makeIntAttribute({101}), makeListAttribute({makeIntAttribute({1}),
                                                                               makeStringAttribute({"m"})})})),
       [](const Client& c, const std::string& p) { EXPECT_THROW(Object::CheckReply(c, p), std::bad_cast); }},
      {"result of the wrong kind", [](sim::Reply& r) { r.value(makeStringAttribute({"x"})); },
       [](const Client& c, const std::string& p) { EXPECT_THROW(Object::CheckReplyInt(c, p), std::bad_cast); }},
      {"payload that does not parse", [](sim::Reply& r) { r.payload("\xff"); },
       [](const Client& c, const std::string& p) { EXPECT_THROW(Object::CheckReply(c, p), std::runtime_error); }},
  };
  // The handler may still be unlocking after the test has its last reply:
  // it shares the answer's state rather than borrowing the test's.
  struct Answer {
    std::mutex mutex;
    std::function<void(sim::Reply&)> answer;  // guarded by mutex
  };
  // The handler holds its own shared_ptr to the state, so the state outlives the test's frame as
  // long as the handler runs.
  auto current = std::make_shared<Answer>();
  server_.handle("Check", [current](const sim::Request&, sim::Reply& reply) {
    std::lock_guard<std::mutex> lock(current->mutex);
    current->answer(reply);
  });
  auto client = connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard<std::mutex> lock(current->mutex);
      // Each case swaps in its answer under the lock before its round trip.
      current->answer = c.answer;
    }
    c.check(*client, roundTrip(*client, "Check"));
  }
}

TEST_F(ClientTest, CheckersReadTheirValues) {
  server_.answer("Int", makeIntAttribute({-7}));
  server_.answer("Int64", makeInt64Attribute({int64_t{1} << 40}));
  server_.answer("Text", makeStringAttribute({"eth0"}));
  server_.answer("Texts", makeStringAttribute({"a", "b"}));
  server_.answer("TextId", makeStringAttribute({"port-1"}));
  server_.answer("IntegerId", makeInt64Attribute({77}));
  server_.answer("NoId", makeIntAttribute({77}));
  // ShortRecord has two fields where Record has three.
  server_.answer("Record", makeListAttribute({makeIntAttribute({1}), makeInt64Attribute({2}), makeStringAttribute({"three"})}));
  server_.answer("ShortRecord", makeListAttribute({makeIntAttribute({1}), makeInt64Attribute({2})}));
  auto client = connect();
  EXPECT_EQ(Object::CheckReplyInt(*client, roundTrip(*client, "Int")), -7);
  EXPECT_EQ(readInt64Reply(*client, roundTrip(*client, "Int64")), int64_t{1} << 40);
  EXPECT_EQ(Object::CheckReplyString(*client, roundTrip(*client, "Text")), "eth0");
  EXPECT_EQ(Object::CheckReplyStringList(*client, roundTrip(*client, "Texts")), (std::vector<std::string>{"a", "b"}));
  // A string reply gives a text id, an INT64 reply an integer id, and an INT32 reply an empty id.
  EXPECT_EQ(Object::CheckReplyRemoteId(*client, roundTrip(*client, "TextId")), RemoteId(std::string("port-1")));
  EXPECT_EQ(Object::CheckReplyRemoteId(*client, roundTrip(*client, "IntegerId")), RemoteId(int64_t{77}));
  EXPECT_TRUE(Object::CheckReplyRemoteId(*client, roundTrip(*client, "NoId")).empty());

  std::vector<int> order;
  int first = 0;
  int64_t second = 0;
  std::string third;
  // The readers run from the last field to the first, as order shows, each on the field at its own
  // position.
  Object::CheckReplyRecord(
      *client, roundTrip(*client, "Record"),
      [&](const RecursiveAttribute& a) { order.push_back(0), readIntAttribute(a, first); },
      [&](const RecursiveAttribute& a) { order.push_back(1), readInt64Attribute(a, second); },
      [&](const RecursiveAttribute& a) { order.push_back(2), readStringAttribute(a, third); });
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(third, "three");
  const auto ignore = [](const RecursiveAttribute&) {};
  // The missing third field throws out_of_range; an INT32 reply is not a list and throws bad_cast.
  EXPECT_THROW(Object::CheckReplyRecord(*client, roundTrip(*client, "ShortRecord"), ignore, ignore, ignore), std::out_of_range);
  EXPECT_THROW(Object::CheckReplyRecord(*client, roundTrip(*client, "Int"), ignore, ignore, ignore), std::bad_cast);
}

TEST_F(ClientTest, ArgumentBuildersPutTheReceiverFirst) {
  server_.handle("Args", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  auto client = connect();
  const RemoteId text(std::string("p1"));
  const RemoteId integer(int64_t{3});
  // makeObjectArguments sends only the receiver, MakeArguments adds one value after it, and an id
  // list goes as one node: INT64 with the ids, or an empty INT32 node when there are none.
  const RecursiveAttribute arguments[] = {
      makeObjectArguments(text),
      Object::MakeArguments<int>(integer, -1),
      Object::MakeArguments<int64_t>(integer, 1000000000),
      Object::MakeArguments<std::string>(text, "00:11:22:33:44:55"),
      Object::MakeArguments<Object::ObjectList>({}),
      Object::MakeArguments<Object::ObjectList>({RemoteId(int64_t{1}), RemoteId(int64_t{2})}),
  };
  for (const RecursiveAttribute& a : arguments) {
    ReplyFuture reply = client->call("Args", a);
    Object::CheckReply(*client, waitReply(reply));
  }
  std::vector<std::string> seen;
  for (const sim::Request& r : server_.requestsFor("Args")) seen.push_back(r.argumentsText);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "LIST[STRING[\"p1\"]]",
                      "LIST[INT64[3], INT32[-1]]",
                      "LIST[INT64[3], INT64[1000000000]]",
                      "LIST[STRING[\"p1\"], STRING[\"00:11:22:33:44:55\"]]",
                      "LIST[INT32[]]",
                      "LIST[INT64[1, 2]]",
                  }));
}

TEST_F(ClientTest, TranslatorSwapAndRestore) {
  server_.handle("Fail", [](const sim::Request&, sim::Reply& reply) { reply.error({"DomainError"}, "no"); });
  auto client = connect();
  // One error payload, checked again under each translator below.
  const std::string payload = roundTrip(*client, "Fail");

  // A translator rethrows the current exception with a bare throw and may throw something else in
  // its place.
  auto mapped = [] {
    try {
      throw;
    } catch (const Exception& e) {
      throw std::domain_error(std::string("mapped ") + e.what());
    }
  };
  Client::ExceptionTranslator previous = client->setExceptionTranslator(mapped);
  EXPECT_THROW(Object::CheckReply(*client, payload), std::domain_error);
  {
    // The scope puts in the default translator, which lets the remote Exception through, and puts
    // mapped back on exit.
    ScopedExceptionTranslator scoped(*client, defaultExceptionTranslator);
    EXPECT_THROW(Object::CheckReply(*client, payload), Exception);
  }
  EXPECT_THROW(Object::CheckReply(*client, payload), std::domain_error) << "the scope restored the translator";

  // A translator that returns keeps the exception as it was.
  client->setExceptionTranslator([] {});
  EXPECT_THROW(Object::CheckReply(*client, payload), Exception);

  // previous is the translator in place before mapped was set, the default one.
  client->setExceptionTranslator(previous);
  EXPECT_THROW(Object::CheckReply(*client, payload), Exception) << "the default translator is back";

  // A null translator is still invoked and throws bad_function_call.
  client->setExceptionTranslator(nullptr);
  EXPECT_THROW(Object::CheckReply(*client, payload), std::bad_function_call);
}

TEST_F(ClientTest, WaitingRequestsFailOnceEachWhenTheConnectionDrops) {
  testing_support::LogCapture log;
  Withheld withheld;
  server_.handle("Slow", withheld.handler());
  auto client = connect();
  std::vector<ReplyFuture> replies;
  // All three requests are held in the handler before the server closes, so each is in flight when
  // the connection drops.
  for (int i = 0; i < 3; ++i) replies.push_back(client->call("Slow", makeListAttribute({})));
  ASSERT_TRUE(withheld.waitFor(3));
  server_.closeConnections();
  for (auto& reply : replies) {
    // Each waiting future fails with ConnectionError naming the host and port.
    auto error = catchAs<MessageClient::ConnectionError>([&] { reply.get(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->host(), kLoopback);
    EXPECT_EQ(error->port(), server_.port());
  }
  ASSERT_TRUE(client->waitUntilStopped(kWait));
  EXPECT_TRUE(log.texts(3, "MessageClient::handle_error").empty()) << "each callback ran once";

  // A dead client sends nothing; the translator sees the error.
  int translated = 0;
  client->setExceptionTranslator([&] {
    ++translated;
    // The bare throw rethrows the error unchanged.
    throw;
  });
  ReplyFuture late = client->call("Slow", makeListAttribute({}));
  // A call on the stopped client fails with Client::ConnectionError whose message is host:port,
  // after the translator ran once.
  auto error = catchAs<Client::ConnectionError>([&] { late.get(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), loopbackAddress(server_.port()));
  EXPECT_STREQ(error->what(), "ConnectionError");
  EXPECT_EQ(translated, 1);

  // A removal on the dead connection raises nothing and skips the translator.
  EXPECT_NO_THROW(destroyRemoteObject<Communication::Port::Destroy>(*client, RemoteId(int64_t{1})));
  EXPECT_EQ(translated, 1);
}

TEST_F(ClientTest, RepliesForUnknownAndAnsweredIdsAreLoggedAndReadingGoesOn) {
  testing_support::LogCapture log;
  server_.handle("Twice", [](const sim::Request& request, sim::Reply& reply) {
    // The first frame's id differs from the request's in one bit, so no request has it; then two
    // replies carry the request's id, the first answering it and the second arriving for an id
    // already answered.
    reply.raw(sim::frame(request.messageId ^ 0x40000000u, sim::replyPayload(100, makeIntAttribute({0}))));
    reply.value(makeIntAttribute({1}));
    reply.value(makeIntAttribute({2}));
  });
  server_.answer("Next", makeIntAttribute({3}));
  auto client = connect();
  EXPECT_EQ(Object::CheckReplyInt(*client, roundTrip(*client, "Twice")), 1);
  EXPECT_EQ(Object::CheckReplyInt(*client, roundTrip(*client, "Next")), 3);
  const uint32_t id = server_.requestsFor("Twice").at(0).messageId;
  const std::string prefix = "Client received response with unknown message id: ";
  // Both stray frames are logged at level 3 with their ids, in arrival order, and the next call
  // still works.
  EXPECT_EQ(log.texts(3, prefix), (std::vector<std::string>{prefix + std::to_string(id ^ 0x40000000u),
                                                             prefix + std::to_string(id)}));
}

TEST_F(ClientTest, RefusedFramesTearTheConnectionDown) {
  // A compressed body with junk after it, for the trailing-bytes case; the length field adds 12
  // for the header.
  const std::string body = sim::replyPayload(100, RecursiveAttribute());
  const std::string trailing = MessageProtocol::compressPayload(body) + "junk";
  struct Case {
    const char* name;
    std::function<std::string(uint32_t id)> frame;
    int level;
    std::string log;
  };
  const Case cases[] = {
      {"version 2", [&](uint32_t id) { return sim::rawFrame(2, 0, 0, id, 12 + body.size(), body); }, 3,
       "RPC Error: unsupported version: 2"},
      {"options 1", [&](uint32_t id) { return sim::rawFrame(1, 0, 1, id, 12 + body.size(), body); }, 3,
       "RPC Error: Unsupported Message options detected."},
      {"too long", [&](uint32_t id) { return sim::rawFrame(1, 0, 0, id, 104857601, body); }, 3,
       "RPC Error: Message exceeds maximum allowed length 104857601/104857588"},
      {"shorter than its header", [&](uint32_t id) { return sim::rawFrame(1, 0, 0, id, 4, body); }, 3,
       "RPC Error: Message length below header size: 4/12"},
      {"not zlib", [&](uint32_t id) { return sim::rawFrame(1, 1, 0, id, 12 + body.size(), body); }, 4,
       "RPC Error: Message decompression failed. Reason: Data error occurred during decompression."},
      {"bytes after the zlib stream",
       [&](uint32_t id) { return sim::rawFrame(1, 1, 0, id, 12 + trailing.size(), trailing); }, 4,
       "RPC Error: Message decompression failed. Reason: Data error occurred during decompression."},
  };
  // Each case has its own server and client, since the bad frame tears down the connection.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    sim::StandInServer server;
    server.handle("Bad", [&](const sim::Request& request, sim::Reply& reply) { reply.raw(c.frame(request.messageId)); });
    Client client(kLoopback, server.port(), 5);
    ReplyFuture reply = client.call("Bad", makeListAttribute({}));
    // The call fails, the client stops, and the log shows the reason at the case's level.
    EXPECT_TRUE(catchAs<MessageClient::ConnectionError>([&] { reply.get(); }));
    EXPECT_TRUE(client.waitUntilStopped(kWait));
    EXPECT_TRUE(log.waitFor(c.level, c.log));
  }
}

TEST_F(ClientTest, LargePayloadsTravelCompressedBothWays) {
  const std::string big(50000, 'x');
  // The server echoes the arguments, so the reply is as large as the request; the request's flags
  // show it went out compressed.
  server_.handle("Echo", [](const sim::Request& request, sim::Reply& reply) { reply.value(request.arguments); });
  auto client = connect();
  ReplyFuture reply = client->call("Echo", makeStringAttribute({big}));
  EXPECT_EQ(Object::CheckReplyString(*client, waitReply(reply)), big);
  EXPECT_EQ(server_.requestsFor("Echo").at(0).flags, MessageProtocol::kFlagCompressed);
}

TEST_F(ClientTest, RequestsGoOutInCallOrder) {
  server_.handle("Seq", [](const sim::Request& request, sim::Reply& reply) { reply.value(request.arguments); });
  auto client = connect();
  std::vector<ReplyFuture> replies;
  for (int i = 0; i < 200; ++i) replies.push_back(client->call("Seq", makeIntAttribute({i})));
  for (int i = 0; i < 200; ++i) EXPECT_EQ(Object::CheckReplyInt(*client, waitReply(replies[i])), i);
  const auto requests = server_.requestsFor("Seq");
  ASSERT_EQ(requests.size(), 200u);
  // Starts at 1 to compare with the previous request: ids rise by one per call and arguments keep
  // call order.
  for (size_t i = 1; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].argumentsText, "INT32[" + std::to_string(i) + "]");
    EXPECT_EQ(requests[i].messageId, requests[i - 1].messageId + 1);
  }
}

TEST_F(ClientTest, IdStillWaitingAfterTheCounterWrapsIsNotReused) {
  Withheld withheld;
  server_.handle("Hold", withheld.handler());
  auto client = connect();
  const uint32_t id = 0xfffffff0u;
  // Forces the next message id near the top of the counter.
  MessageProtocol::setNextMessageIdForTesting(id);
  ReplyFuture first = client->call("Hold", makeIntAttribute({1}));
  // Two requests: the command-set request and first.
  ASSERT_TRUE(server_.waitForRequests(2));
  // Sets the counter back to the id first is still waiting on.
  MessageProtocol::setNextMessageIdForTesting(id);
  ReplyFuture second = client->call("Hold", makeIntAttribute({2}));
  ASSERT_TRUE(server_.waitForRequests(3));
  const auto requests = server_.requestsFor("Hold");
  EXPECT_EQ(requests[0].messageId, id);
  // The client skips the id still in use.
  EXPECT_NE(requests[1].messageId, id);
  // Answering in reverse order shows each reply reaches its own future.
  withheld.at(1).value(makeIntAttribute({20}));
  withheld.at(0).value(makeIntAttribute({10}));
  EXPECT_EQ(Object::CheckReplyInt(*client, waitReply(first)), 10);
  EXPECT_EQ(Object::CheckReplyInt(*client, waitReply(second)), 20);
}

TEST_F(ClientTest, LateReplyStillArrives) {
  server_.handle("Late", [](const sim::Request&, sim::Reply& reply) {
    // The answer goes out 50 ms after the request, and the future still receives it.
    reply.valueAfter(std::chrono::milliseconds(50), makeIntAttribute({5}));
  });
  auto client = connect();
  EXPECT_EQ(Object::CheckReplyInt(*client, roundTrip(*client, "Late")), 5);
}

TEST_F(ClientTest, EveryRequestIsTimedOnce) {
  testing_support::LogCapture log(1);
  server_.handle("Port.SetMDL", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  auto client = connect();
  perform<SetMDL>(*client, Object::MakeArguments<int>(RemoteId(int64_t{1}), 64), Object::CheckReply);
  // One timing line per request, ending with the unit " us".
  const auto timings = log.texts(1, "RPC: Port.SetMDL ");
  ASSERT_EQ(timings.size(), 1u);
  EXPECT_EQ(timings[0].substr(timings[0].size() - 3), " us");
  // The command-set request made during construction is timed too.
  EXPECT_EQ(log.texts(1, "RPC: RPC.Server.GetCommands ").size(), 1u);
}

TEST_F(ClientTest, DestroyingTheClientFailsWaitingRequests) {
  Withheld withheld;
  server_.handle("Hold", withheld.handler());
  ReplyFuture reply;
  {
    // Destroying the client while a request waits fails the future with ConnectionError and closes
    // the connection.
    auto client = connect();
    reply = client->call("Hold", makeListAttribute({}));
    ASSERT_TRUE(withheld.waitFor(1));
  }
  EXPECT_TRUE(catchAs<MessageClient::ConnectionError>([&] { reply.get(); }));
  EXPECT_TRUE(server_.waitForConnectionsOpen(0));
}

TEST_F(ClientTest, RemovalsSentRightBeforeDestructionReachTheServer) {
  server_.handle("Port.Destroy", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  constexpr int kRemovals = 500;
  {
    auto client = connect();
    for (int i = 0; i < kRemovals; ++i) {
      // All removals are sent right before the client goes, and every one still arrives, the last
      // with id 499.
      destroyRemoteObject<Communication::Port::Destroy>(*client, RemoteId(int64_t{i}));
    }
  }
  // The extra one is the command-set request.
  ASSERT_TRUE(server_.waitForRequests(1 + kRemovals));
  EXPECT_EQ(server_.requestsFor("Port.Destroy").back().argumentsText, "LIST[INT64[499]]");
}

TEST_F(ClientTest, CallsFromTwoThreadsWhileTheTranslatorChanges) {
  server_.handle("Echo", [](const sim::Request& request, sim::Reply& reply) { reply.value(request.arguments); });
  auto client = connect();
  std::atomic<bool> done{false};
  // This thread keeps swapping the translator in and out through a scope and calling
  // translateException, while two other threads make calls whose replies must still match.
  std::thread swapper([&] {
    while (!done) {
      ScopedExceptionTranslator scoped(*client, [] { throw; });
      try {
        try {
          throw std::runtime_error("x");
        } catch (...) {
          // Under the rethrowing translator, translateException rethrows the runtime_error, caught
          // just outside.
          client->translateException();
        }
      } catch (const std::runtime_error&) {
      }
    }
  });
  auto worker = [&](int base) {
    for (int i = 0; i < 300; ++i) {
      ReplyFuture reply = client->call("Echo", makeIntAttribute({base + i}));
      EXPECT_EQ(Object::CheckReplyInt(*client, waitReply(reply)), base + i);
    }
  };
  std::thread other(worker, 100000);
  worker(0);
  other.join();
  done = true;
  swapper.join();
}

// --- Connecting -------------------------------------------------------------

TEST(ClientConnect, TimeoutBelowOneSecondMeansTenSeconds) {
  // Zero and negative values become ten seconds; positive values are kept.
  EXPECT_EQ(connectTimeout(0), std::chrono::seconds(10));
  EXPECT_EQ(connectTimeout(-5), std::chrono::seconds(10));
  EXPECT_EQ(connectTimeout(1), std::chrono::seconds(1));
  EXPECT_EQ(connectTimeout(3), std::chrono::seconds(3));
}

TEST(ClientConnect, RefusedConnectionIsATimeout) {
  // Nothing listens on this port, so the connect is refused, and that is reported as
  // ConnectionTimeout, which also carries ConnectionError among its type names.
  const uint16_t port = testing_support::closedPort();
  auto error = catchAs<Client::ConnectionTimeout>([&] { Client client(kLoopback, port, 5); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), loopbackAddress(port));
  EXPECT_EQ(error->typeNames(), (std::vector<std::string>{"ConnectionError", "ConnectionTimeout"}));
  EXPECT_STREQ(error->what(), "ConnectionTimeout");
}

TEST(ClientConnect, UnansweredConnectionTimesOut) {
  testing_support::LogCapture log(0);
  testing_support::BlockedListener listener;
  const auto start = std::chrono::steady_clock::now();
  // The listener never answers, so the connect waits out the one-second timeout; 900 ms allows for
  // timer slack.
  auto error = catchAs<Client::ConnectionTimeout>([&] { Client client(kLoopback, listener.port(), 1); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), loopbackAddress(listener.port()));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_EQ(log.texts(1, "Connection timeout detected."),
            std::vector<std::string>{"Connection timeout detected. Closing the socket!"});
}

TEST(ClientConnect, PeerThatNeverAnswersTheCommandSetRequestTimesOut) {
  sim::StandInServer server;
  // The handler never answers, so the command-set request is left waiting.
  server.handle("RPC.Server.GetCommands", [](const sim::Request&, sim::Reply&) {});
  auto error = catchAs<Client::ConnectionTimeout>([&] { Client client(kLoopback, server.port(), 1); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), loopbackAddress(server.port()));
  EXPECT_TRUE(server.waitForConnectionsOpen(0)) << "the failed client closed its connection";
}

TEST(ClientConnect, UnresolvableHostIsAConnectionError) {
  // A name with a blank is refused by the resolver itself: no query leaves
  // the machine.
  auto error = catchAs<Client::ConnectionError>([&] { Client client("no such host", 9002, 1); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), "no such host:9002");
  // Only ConnectionError, not ConnectionTimeout.
  EXPECT_EQ(error->typeNames(), std::vector<std::string>{"ConnectionError"});
}

TEST(ClientConnect, SuccessIsLoggedAtLevelZero) {
  testing_support::LogCapture log(0);
  sim::StandInServer server;
  Client client(kLoopback, server.port(), 1);
  EXPECT_EQ(log.texts(0, "Timer:"), std::vector<std::string>{"Timer: Connection succeeded. Canceling the timer."});
}

TEST(ClientConnect, FailedCommandSetRequestEndsConstructionCleanly) {
  struct Case {
    const char* name;
    std::function<void(sim::Reply&)> answer;
    std::function<void(const std::function<void()>&)> expect;
  };
  // A failed command-set request throws from the constructor what a checker would throw, except a
  // closed connection, reported as Client::ConnectionError with host:port.
  const Case cases[] = {
      {"remote error", [](sim::Reply& r) { r.error({"TechnicalError", "NotReady"}, "starting"); },
       [](const std::function<void()>& f) {
         auto e = catchAs<Exception>(f);
         ASSERT_TRUE(e);
         EXPECT_STREQ(e->what(), "NotReady");
       }},
      {"malformed reply", [](sim::Reply& r) { r.payload(encodePbMessage(makeListAttribute({makeIntAttribute({100})}))); },
       [](const std::function<void()>& f) { EXPECT_TRUE(catchAs<std::out_of_range>(f)); }},
      {"bad code", [](sim::Reply& r) { r.code(7, RecursiveAttribute()); },
       [](const std::function<void()>& f) { EXPECT_TRUE(catchAs<Client::BadResultCode>(f)); }},
      // Dropped before the peer said what it serves: the connection was not
      // made, and the error says so in the client's own terms.
      {"connection closed", [](sim::Reply& r) { r.close(); },
       [](const std::function<void()>& f) {
         auto e = catchAs<Client::ConnectionError>(f);
         ASSERT_TRUE(e);
         EXPECT_EQ(e->message().rfind("127.0.0.1:", 0), 0u) << e->message();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::StandInServer server;
    server.handle("RPC.Server.GetCommands", [&](const sim::Request&, sim::Reply& reply) { c.answer(reply); });
    c.expect([&] { Client client(kLoopback, server.port(), 5); });
    // Either way, the failed client leaves no connection open.
    EXPECT_TRUE(server.waitForConnectionsOpen(0)) << "the failed client closed its connection";
  }
}

}  // namespace
}  // namespace RPC
}  // namespace Quorvane
