#include "fuzz/loopback_client.h"

#include "sim/stand_in_server.h"

namespace fuzz {

namespace {
constexpr char kLoopback[] = "127.0.0.1";
constexpr int32_t kConnectSeconds = 10;
}  // namespace

Quorvane::RPC::Client& loopbackClient() {
  // The server is built first so that its port exists when the client connects.
  static sim::StandInServer* const server = new sim::StandInServer();
  static Quorvane::RPC::Client* const client = new Quorvane::RPC::Client(kLoopback, server->port(), kConnectSeconds);
  return *client;
}

}  // namespace fuzz
