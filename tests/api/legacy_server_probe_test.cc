#include "api/server/legacy_server_probe.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "tests/support/blocked_listener.h"

namespace API {
namespace {

constexpr int64_t kOneSecond = 1000000000;

// A loopback listener on an ephemeral port, standing in for port 9001 of an
// older server. The kernel completes connections in its backlog.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 4) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot listen");
    }
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { close(fd_); }
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

TEST(LegacyServerProbe, HostThatAcceptsConnectionsIsAnOlderServer) {
  Listener listener;
  EXPECT_TRUE(LegacyServerProbe("127.0.0.1", kOneSecond, listener.port()));
}

TEST(LegacyServerProbe, RefusedConnectionOrUnresolvableNameIsNoServer) {
  EXPECT_FALSE(LegacyServerProbe("127.0.0.1", kOneSecond, testing_support::closedPort()));
  // Refused by the resolver itself (blanks), so no query leaves the machine.
  EXPECT_FALSE(LegacyServerProbe("no such host", kOneSecond));
}

TEST(LegacyServerProbe, UnansweredConnectionEndsWithTheConnectTimeout) {
  testing_support::BlockedListener blocked;
  const auto start = std::chrono::steady_clock::now();

  // 1.9 s: whole seconds count, so the probe gives up after one second.
  EXPECT_FALSE(LegacyServerProbe("127.0.0.1", 1900000000, blocked.port()));

  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_LT(waited, std::chrono::seconds(5));
}

}  // namespace
}  // namespace API
