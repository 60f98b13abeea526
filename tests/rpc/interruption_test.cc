#include "rpc/interruption.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/message_client.h"
#include "sim/stand_in_server.h"
#include "tests/support/blocked_listener.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"

namespace Quorvane {
namespace RPC {
namespace {

using MessageProtocol::MessageClient;
using testing_support::catchAs;
using Clock = std::chrono::steady_clock;

constexpr char kLoopback[] = "127.0.0.1";
// Far longer than any of these tests may take: a wait that ends before it
// was ended by its interruption check.
constexpr int32_t kLongTimeoutSeconds = 60;
constexpr auto kPromptly = std::chrono::seconds(5);

// An interruption check for the calling thread that gives up the wait once
// `ready` holds, counting its calls.
class InterruptWhen {
 public:
  explicit InterruptWhen(std::function<bool()> ready)
      : scope_([this, ready = std::move(ready)] {
          ++calls_;
          if (ready()) throw WaitInterrupted();
        }) {}
  int calls() const { return calls_; }

 private:
  int calls_ = 0;
  ScopedInterruptCheck scope_;
};

TEST(Interruption, AWaitForAReplyEndsAndTheConnectionStaysUsable) {
  sim::StandInServer server;
  testing_support::HeldReplies held;
  held.Hold(server, "Hold");
  server.handle("Echo", [](const sim::Request& request, sim::Reply& reply) { reply.value(request.arguments); });
  Client client(kLoopback, server.port(), kLongTimeoutSeconds);

  ReplyFuture reply = client.call("Hold", makeListAttribute({}));
  const auto start = Clock::now();
  {
    // Interrupt only once the server holds the request: the wait, not the
    // send, is what gets interrupted.
    InterruptWhen interrupt([&] { return held.WaitFor(1, std::chrono::milliseconds(0)); });
    EXPECT_TRUE(catchAs<WaitInterrupted>([&] { waitReply(client, reply); }));
    EXPECT_GE(interrupt.calls(), 1);
  }
  EXPECT_LT(Clock::now() - start, kPromptly);
  EXPECT_TRUE(reply.valid()) << "an interrupted wait may be taken up again";

  // The reply that comes after all is dropped with the abandoned future,
  // and the connection goes on serving.
  reply = ReplyFuture();
  held.Release([](const sim::Request&, sim::Reply& late) { late.value(makeIntAttribute({7})); });
  ReplyFuture echo = client.call("Echo", makeIntAttribute({42}));
  EXPECT_EQ(AbstractClientObject::CheckReplyInt(client, waitReply(client, echo)), 42);
}

TEST(Interruption, AnInterruptedFutureCanBeWaitedOnAgain) {
  sim::StandInServer server;
  testing_support::HeldReplies held;
  held.Hold(server, "Hold");
  Client client(kLoopback, server.port(), kLongTimeoutSeconds);
  ReplyFuture reply = client.call("Hold", makeListAttribute({}));
  ASSERT_TRUE(held.WaitFor(1));
  {
    InterruptWhen interrupt([] { return true; });
    EXPECT_TRUE(catchAs<WaitInterrupted>([&] { reply.waitFor(std::chrono::seconds(kLongTimeoutSeconds)); }));
  }
  held.Release([](const sim::Request&, sim::Reply& late) { late.value(makeIntAttribute({9})); });
  EXPECT_EQ(AbstractClientObject::CheckReplyInt(client, waitReply(client, reply)), 9);
}

// The waits of making a connection: the connection attempt itself, and the
// command-set request of a peer that accepted but does not answer.
TEST(Interruption, ConnectingEndsWhenTheProcessWideCheckSaysSo) {
  struct Case {
    const char* name;
    std::function<uint16_t()> peer;
  };
  testing_support::BlockedListener unanswered;
  sim::StandInServer silent;
  silent.handle("RPC.Server.GetCommands", [](const sim::Request&, sim::Reply&) {});
  const Case cases[] = {
      {"connection attempt", [&] { return unanswered.port(); }},
      {"command-set request", [&] { return silent.port(); }},
  };
  static std::atomic<int> calls{0};
  const InterruptCheck previous = setInterruptCheck([] {
    if (++calls >= 3) throw WaitInterrupted();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    const auto start = Clock::now();
    EXPECT_TRUE(catchAs<WaitInterrupted>([&] { Client client(kLoopback, c.peer(), kLongTimeoutSeconds); }));
    EXPECT_LT(Clock::now() - start, kPromptly);
  }
  setInterruptCheck(previous);
  EXPECT_TRUE(silent.waitForConnectionsOpen(0)) << "the abandoned client closed its connection";
}

TEST(Interruption, ThreadScopeReplacesTheProcessWideCheckAndSleepsEndOnTime) {
  static std::atomic<int> process_calls{0};
  const InterruptCheck previous = setInterruptCheck([] { ++process_calls; });
  {
    InterruptWhen interrupt([] { return true; });
    const auto start = Clock::now();
    EXPECT_TRUE(catchAs<WaitInterrupted>([] { sleepUntil(Clock::now() + std::chrono::hours(1)); }));
    EXPECT_LT(Clock::now() - start, kPromptly);
  }
  EXPECT_EQ(process_calls, 0);
  const auto deadline = Clock::now() + 3 * kInterruptPollInterval;
  sleepUntil(deadline);
  EXPECT_GE(Clock::now(), deadline);
  EXPECT_GT(process_calls, 0);
  setInterruptCheck(previous);
}

// The inodes of the TCP sockets (IPv4) whose remote end is `port` on
// loopback, from the kernel's socket table.
std::set<std::string> SocketInodesConnectedTo(uint16_t port) {
  std::set<std::string> inodes;
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  char remote[64];
  char inode[32];
  while (std::getline(table, line)) {
    // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
    if (std::sscanf(line.c_str(), "%*s %*s %63s %*s %*s %*s %*s %*s %*s %31s", remote, inode) != 2) continue;
    const char* colon = std::strchr(remote, ':');
    if (colon != nullptr && std::strtoul(colon + 1, nullptr, 16) == port) inodes.insert(inode);
  }
  return inodes;
}

// The descriptors of this process's TCP sockets connected to `port` on
// loopback. Other threads open and close descriptors meanwhile: they are
// told apart by their links, and only the sockets found are touched.
std::vector<int> SocketsConnectedTo(uint16_t port) {
  const std::set<std::string> inodes = SocketInodesConnectedTo(port);
  std::vector<int> found;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir("/proc/self/fd"), closedir);
  if (!dir) return found;
  while (const dirent* entry = readdir(dir.get())) {
    char link[128] = {};
    const std::string path = std::string("/proc/self/fd/") + entry->d_name;
    if (readlink(path.c_str(), link, sizeof link - 1) <= 0) continue;
    const std::string target(link);
    if (target.rfind("socket:[", 0) == 0 && inodes.count(target.substr(8, target.size() - 9)) != 0) {
      found.push_back(std::atoi(entry->d_name));
    }
  }
  return found;
}

int IntOption(int fd, int level, int name) {
  int value = -1;
  socklen_t length = sizeof value;
  getsockopt(fd, level, name, &value, &length);
  return value;
}

TEST(Interruption, EveryConnectionProbesASilentPeer) {
  sim::StandInServer server;
  Client client(kLoopback, server.port(), kLongTimeoutSeconds);
  const std::vector<int> sockets = SocketsConnectedTo(server.port());
  ASSERT_EQ(sockets.size(), 1u);
  const int fd = sockets[0];
  EXPECT_EQ(IntOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
  const int idle = IntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE);
  const int interval = IntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL);
  const int probes = IntOption(fd, IPPROTO_TCP, TCP_KEEPCNT);
  EXPECT_GT(idle, 0);
  EXPECT_GT(interval, 0);
  EXPECT_GT(probes, 0);
  EXPECT_LE(idle + interval * probes, 60) << "a vanished peer is given up within a minute";
  const int unacknowledged_ms = IntOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT);
  EXPECT_GT(unacknowledged_ms, 0);
  EXPECT_LE(unacknowledged_ms, 60000);
}

}  // namespace
}  // namespace RPC
}  // namespace Quorvane
