// The virtual test server under clients that would exhaust it: more
// connections than it serves at once, frames that never finish, clients
// that stay idle, and accepts that fail for want of descriptors. Whatever
// they do, the clients that behave are served on. The time limits are cut
// to fractions of a second through the options; every wait is for what a
// client observes (a reply, the end of its connection, a log line) and has
// a deadline.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rpc/message_framing.h"
#include "rpc/recursive_attribute.h"
#include "sim/stand_in_server.h"
#include "sim/virtual_server.h"
#include "sim/virtual_server_options.h"
#include "tests/support/log_capture.h"
#include "tests/support/raw_wire_client.h"
#include "tests/support/virtual_server_process.h"

namespace {

namespace rpc = Quorvane::RPC;
namespace mp = Quorvane::RPC::MessageProtocol;

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using testing_support::LogCapture;
using testing_support::RawWireClient;
using testing_support::VirtualServerProcess;
using testing_support::VirtualServerSetup;

constexpr int kWarning = 3;
constexpr milliseconds kWait{10000};  // for what must happen
constexpr char kAsk[] = "Server.GetCurrentTimestamp";

rpc::RecursiveAttribute none() { return rpc::makeListAttribute({}); }
rpc::RecursiveAttribute text(const std::string& value) {
  return rpc::makeStringAttribute(rpc::makeStringAttributeVector(value));
}

// The virtual server in process on two threads and a free port, with
// `options` besides.
std::unique_ptr<sim::VirtualServer> Serve(std::vector<std::string> options) {
  options.insert(options.end(), {"--port", "0", "--threads", "2"});
  return std::make_unique<sim::VirtualServer>(sim::VirtualServerOptions::parse(options));
}

// Whether a request on `client` is answered.
bool Served(RawWireClient& client, uint32_t id = 1) {
  const auto reply = client.ask(id, kAsk, none());
  return reply && reply->messageId == id && reply->code == 100;
}

// Whether a new client is reset at once: when it reads, or, if the reset
// comes first, already when it connects.
bool RefusedAtOnce(uint16_t port) {
  std::unique_ptr<RawWireClient> client;
  try {
    client = std::make_unique<RawWireClient>(port);
  } catch (const std::runtime_error&) {
    return true;
  }
  return client->closedByPeer(kWait);
}

milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

TEST(VirtualServerLimitsTest, ConnectionsBeyondTheCapAreRefusedWhileEarlierOnesAreServedOn) {
  constexpr size_t kCap = 3;
  LogCapture log(kWarning);
  const auto server = Serve({"--max-connections", std::to_string(kCap)});
  std::vector<std::unique_ptr<RawWireClient>> clients;
  for (size_t i = 0; i < kCap; ++i) {
    clients.push_back(std::make_unique<RawWireClient>(server->port()));
    ASSERT_TRUE(Served(*clients.back()));
  }
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(RefusedAtOnce(server->port()));
  EXPECT_EQ(server->server().connectionsRefused(), 2u);
  EXPECT_TRUE(log.waitFor(kWarning, "StandInServer: refused 1 connection(s): 3 are open, the most allowed"));
  for (auto& client : clients) EXPECT_TRUE(Served(*client, 2)) << "the earlier clients carry on";

  clients.front().reset();
  ASSERT_TRUE(server->server().waitForConnectionsOpen(kCap - 1));
  RawWireClient next(server->port());
  EXPECT_TRUE(Served(next)) << "a freed slot is used again";
  EXPECT_EQ(server->server().connectionsRefused(), 2u);
}

struct PartialFrame {
  std::string name;
  std::string complete;  // answered before the partial frame counts
  std::string partial;
};

TEST(VirtualServerLimitsTest, AFrameLeftUnfinishedClosesItsConnectionAtTheFrameLimit) {
  constexpr milliseconds kLimit{200};
  const std::string request = RawWireClient::requestFrame(1, kAsk, none());
  const PartialFrame cases[] = {
      {"part of a header", "", request.substr(0, 5)},
      {"all of a frame but its last byte", "", request.substr(0, request.size() - 1)},
      {"a request, then part of the next", request, request.substr(0, mp::kHeaderSize + 3)},
  };
  LogCapture log(kWarning);
  // No idle limit, so that only the frame limit can close.
  const auto server = Serve({"--frame-timeout", "200ms", "--idle-timeout", "0"});
  for (const PartialFrame& c : cases) {
    SCOPED_TRACE(c.name);
    RawWireClient client(server->port());
    const Clock::time_point sent = Clock::now();
    ASSERT_TRUE(client.send(c.complete + c.partial));
    if (!c.complete.empty()) {
      const auto reply = client.readFrame();
      ASSERT_TRUE(reply.has_value());
      EXPECT_EQ(reply->code, 100);
    }
    EXPECT_TRUE(client.closedByPeer(kWait));
    EXPECT_GE(Since(sent), kLimit);
  }
  EXPECT_EQ(server->server().connectionsExpired(), std::size(cases));
  EXPECT_EQ(log.texts(kWarning, "StandInServer: connection ").size(), std::size(cases));
  EXPECT_TRUE(log.waitFor(kWarning, "StandInServer: connection 0 closed: a frame did not arrive in full within 200 ms"));
}

TEST(VirtualServerLimitsTest, AFrameTrickledInByteByByteIsClosedAtTheFrameLimitAllTheSame) {
  constexpr milliseconds kLimit{300};
  const auto server = Serve({"--frame-timeout", "300ms", "--idle-timeout", "0"});
  RawWireClient client(server->port());
  // A header that promises a thousand bytes, which never all come.
  const std::string frame = RawWireClient::frameOf(1, std::string(1000, 'x'));
  const Clock::time_point sent = Clock::now();
  // A byte every 20 ms, far more often than the frame limit, until the
  // connection ends or the wait does.
  bool closed = false;
  for (size_t i = 0; i + 1 < frame.size() && Since(sent) < kWait; ++i) {
    if (!client.send(frame.substr(i, 1))) {  // refused: the peer has reset
      closed = client.closedByPeer(kWait);
      break;
    }
    if (client.closedByPeer(milliseconds(20))) {
      closed = true;
      break;
    }
  }
  EXPECT_TRUE(closed) << "the bytes kept an unfinished frame alive";
  EXPECT_GE(Since(sent), kLimit);
}

TEST(VirtualServerLimitsTest, AnIdleClientIsClosedAtTheIdleLimitWhileAnActiveOneIsServedOn) {
  // Long enough that no scheduling delay of a loaded machine leaves the
  // active client that long without a request.
  constexpr milliseconds kLimit{1000};
  const auto server = Serve({"--idle-timeout", "1s"});
  RawWireClient idle(server->port());
  RawWireClient active(server->port());
  const Clock::time_point start = Clock::now();
  ASSERT_TRUE(Served(idle));
  std::optional<milliseconds> idle_closed;
  // The active client asks every 50 ms or so, until the idle one has been
  // closed and two idle limits have passed.
  for (uint32_t id = 1; Since(start) < kWait && (!idle_closed || Since(start) < 2 * kLimit); ++id) {
    ASSERT_TRUE(Served(active, id)) << "after " << Since(start).count() << " ms";
    if (idle_closed) {
      EXPECT_FALSE(active.closedByPeer(milliseconds(50)));
    } else if (idle.closedByPeer(milliseconds(50))) {
      idle_closed = Since(start);
    }
  }
  ASSERT_TRUE(idle_closed.has_value()) << "the idle client was not closed";
  EXPECT_GE(*idle_closed, kLimit);
  EXPECT_EQ(server->server().connectionsExpired(), 1u);
}

TEST(VirtualServerLimitsTest, ARequestInProgressKeepsItsClientFromBeingIdleAndTheIdleTimeStartsAfterItsReply) {
  constexpr milliseconds kLimit{300};
  constexpr milliseconds kDelay{1000};  // more than three idle limits
  const auto server = Serve({"--control", "--idle-timeout", "300ms"});
  RawWireClient client(server->port());
  const auto scripted = client.ask(1, "VirtualServer.Script",
                                   rpc::makeListAttribute({text("Server.GetType"), text("delay"),
                                                           rpc::makeIntAttribute({static_cast<int>(kDelay.count())}),
                                                           rpc::makeIntAttribute({1})}));
  ASSERT_TRUE(scripted.has_value());
  ASSERT_EQ(scripted->code, 100);
  const Clock::time_point asked = Clock::now();
  ASSERT_TRUE(client.send(RawWireClient::requestFrame(2, "Server.GetType", none())));
  const auto reply = client.readFrame(kWait);
  ASSERT_TRUE(reply.has_value()) << "the connection was closed while its reply was on its way";
  EXPECT_EQ(reply->messageId, 2u);
  EXPECT_GE(Since(asked), kDelay);
  EXPECT_TRUE(client.closedByPeer(kWait)) << "idle once answered";
  EXPECT_GE(Since(asked), kDelay + kLimit);
}

// The program with few descriptors: more clients connect than it can
// accept, so that accepting fails until some leave.
TEST(VirtualServerAcceptTest, FailedAcceptsBackOffWithoutSpinningAndServingResumesOnceDescriptorsFree) {
#if defined(__SANITIZE_ADDRESS__)
  // The address build carries UndefinedBehaviorSanitizer, whose vptr check
  // tests memory through a pipe it opens: a server with no descriptor left
  // fails that check on its first log line and ends. The plain and thread
  // sanitizer builds run this test.
  GTEST_SKIP() << "the vptr check of UndefinedBehaviorSanitizer needs free descriptors";
#endif
  constexpr rlim_t kOpenFiles = 64;
  VirtualServerSetup setup;
  setup.openFiles = kOpenFiles;
  setup.captureErrors = true;
  VirtualServerProcess process({"--threads", "1"}, setup);
  // The kernel completes every connection; the server accepts until its
  // descriptors run out, and the rest wait in the listen queue.
  std::vector<std::unique_ptr<RawWireClient>> clients;
  for (rlim_t i = 0; i < kOpenFiles + 16; ++i) clients.push_back(std::make_unique<RawWireClient>(process.port()));

  const std::string kPause = "accepting again in ";
  std::vector<milliseconds> pauses;
  std::vector<milliseconds> cpu;
  std::vector<Clock::time_point> seen;
  while (pauses.size() < 4) {
    const std::optional<std::string> line = process.errorLine(kWait);
    ASSERT_TRUE(line.has_value()) << "no failed accept was logged";
    const size_t at = line->find(kPause);
    if (at == std::string::npos) {
      std::cerr << *line << "\n";  // not ours: let it be seen
      continue;
    }
    pauses.push_back(milliseconds(std::stoi(line->substr(at + kPause.size()))));
    cpu.push_back(process.cpuTime());
    seen.push_back(Clock::now());
  }
  EXPECT_EQ(pauses, (std::vector<milliseconds>{milliseconds(100), milliseconds(200), milliseconds(400),
                                               milliseconds(800)}));
  // The three pauses between the first line and the fourth take 700 ms of
  // the server's time; the test reads the lines when it gets to run, so
  // only a loose bound holds for what it sees. A retry loop would burn most
  // of that time; a paused server uses next to none.
  const auto wall = std::chrono::duration_cast<milliseconds>(seen[3] - seen[0]);
  const milliseconds used = cpu[3] - cpu[0];
  EXPECT_GE(wall, milliseconds(500));
  EXPECT_LT(used, milliseconds(250)) << used.count() << " ms of processor time in " << wall.count() << " ms";

  // The accepted clients leave; the last one, still in the listen queue, is
  // served once the server accepts again.
  RawWireClient& waiting = *clients.back();
  ASSERT_TRUE(waiting.send(RawWireClient::requestFrame(7, kAsk, none())));
  clients.erase(clients.begin(), clients.end() - 1);
  const auto reply = waiting.readFrame(kWait);
  ASSERT_TRUE(reply.has_value()) << "not served after descriptors freed";
  EXPECT_EQ(reply->messageId, 7u);
  RawWireClient fresh(process.port());
  EXPECT_TRUE(Served(fresh));
  EXPECT_TRUE(process.running());
}

}  // namespace
