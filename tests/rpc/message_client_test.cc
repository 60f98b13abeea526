#include "rpc/message_client.h"

#include <gtest/gtest.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <future>
#include <thread>

#include "rpc/pb_codec.h"
#include "sim/frames.h"
#include "sim/stand_in_server.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {
namespace {

using testing_support::catchAs;

std::string request(const std::string& command) {
  return encodePbMessage(makeListAttribute({makeStringAttribute({command}), makeListAttribute({})}));
}

// A connected message client whose loop runs on its own thread; tests run
// their steps on that thread through onLoop().
class Transport {
 public:
  explicit Transport(uint16_t port) : client_(MessageClient::create(io_)) {
    client_->connect("127.0.0.1", port, std::chrono::seconds(5));
    thread_ = std::thread([this] { io_.run(); });
  }
  template <class F>
  auto onLoop(F f) {
    std::packaged_task<decltype(f())()> task(std::move(f));
    auto result = task.get_future();
    boost::asio::post(io_, [&task] { task(); });
    return result.get();
  }

  MessageClient& client() { return *client_; }

  ~Transport() {
    onLoop([this] { client_->close(); });
    io_.stop();
    thread_.join();
  }

 private:
  boost::asio::io_context io_;
  // Keeps the loop running after a teardown, for the steps that follow it.
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_{io_.get_executor()};
  std::shared_ptr<MessageClient> client_;
  std::thread thread_;
};

TEST(MessageClient, TeardownFailsEveryWaitingCallbackOnceInIdOrder) {
  testing_support::LogCapture log;
  sim::StandInServer server;
  server.handle("Hold", [](const sim::Request&, sim::Reply&) {});
  Transport transport(server.port());

  std::mutex mutex;
  std::vector<int> failed;
  std::vector<uint32_t> sent;
  for (int i = 0; i < 3; ++i) {
    sent.push_back(transport.onLoop([&, i] {
      return transport.client().send(request("Hold"), [&, i](Expected<std::string>&& reply) {
        EXPECT_TRUE(catchAs<MessageClient::ConnectionError>([&] { reply.get(); }));
        std::lock_guard<std::mutex> lock(mutex);
        failed.push_back(i);
      });
    }));
  }
  // The third callback throws: teardown logs it and still serves the rest.
  const uint32_t throwing = transport.onLoop([&] {
    return transport.client().send(request("Hold"), [](Expected<std::string>&&) { throw std::runtime_error("boom"); });
  });
  ASSERT_TRUE(server.waitForRequests(4));
  transport.onLoop([&] { transport.client().handle_error(); });
  EXPECT_EQ(failed, (std::vector<int>{0, 1, 2})) << "once each, in ascending id order";
  EXPECT_LT(sent[0], sent[1]);
  EXPECT_LT(sent[1], throwing);
  EXPECT_EQ(log.texts(3, "MessageClient::handle_error"),
            std::vector<std::string>{"MessageClient::handle_error: caught exception from the client callback. "
                                     "Reason: boom"});

  // A closed client refuses to send, after its log record.
  auto error = catchAs<MessageClient::ConnectionError>([&] {
    transport.onLoop([&] { return transport.client().send(request("Hold"), [](Expected<std::string>&&) {}); });
  });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "ConnectionError");
  EXPECT_EQ(log.texts(3, "RPC::MessageProtocol"),
            std::vector<std::string>{"RPC::MessageProtocol::MessageClient: send failed because socket is not open."});
  // Closing again does nothing.
  transport.onLoop([&] { transport.client().close(); });
}

TEST(MessageClient, ThrowingReplyCallbackDoesNotStopTheReadLoop) {
  testing_support::LogCapture log;
  sim::StandInServer server;
  server.answer("Echo", makeIntAttribute({1}));
  Transport transport(server.port());
  std::promise<std::string> second;
  transport.onLoop([&] {
    transport.client().send(request("Echo"), [](Expected<std::string>&&) { throw std::runtime_error("callback"); });
    return transport.client().send(request("Echo"),
                                   [&](Expected<std::string>&& reply) { second.set_value(std::move(reply).get()); });
  });
  EXPECT_FALSE(second.get_future().get().empty());
  EXPECT_EQ(log.texts(3, "Caught"), std::vector<std::string>{"Caught exception from the client callback: callback"});
}

TEST(MessageClient, ExpectedRefusesASlicedException) {
  const MessageClient::ConnectionTimeout timeout("h", 1);
  const MessageClient::ConnectionError& as_base = timeout;
  try {
    Expected<std::string>::fromException(as_base);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "slicing detected");
  }
  auto kept = Expected<std::string>::fromException(timeout);
  EXPECT_THROW(kept.get(), MessageClient::ConnectionTimeout);
}

TEST(MessageClient, CloseOfANeverConnectedClientDoesNothing) {
  boost::asio::io_context io;
  auto client = MessageClient::create(io);
  client->close();
  client->close();
  EXPECT_FALSE(client->isOpen());
}

}  // namespace
}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
