#include "api/server/legacy_server_probe.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/system_error.hpp>
#include <algorithm>
#include <optional>

#include "api/server/connect_timeout.h"
#include "rpc/client.h"
#include "rpc/interruption.h"

namespace API {

namespace asio = boost::asio;
using boost::system::error_code;

namespace {

// Connects `socket` to `endpoint` within `timeout`. The operating system's
// own connect time-out (minutes on Linux) would hold the caller, who holds
// the interpreter lock, hostage to a host that drops SYNs, so the wait is
// bounded by the time-out the caller chose for the connection itself.
error_code ConnectWithin(asio::io_context& io, asio::ip::tcp::socket& socket, const asio::ip::tcp::endpoint& endpoint,
                         std::chrono::seconds timeout) {
  std::optional<error_code> result;
  socket.async_connect(endpoint, [&result](const error_code& ec) { result = ec; });
  // However the wait ends (connected, timed out, interrupted), an attempt
  // still running is abandoned and its handler runs (with
  // operation_aborted), so nothing refers to `result` afterwards.
  struct Abandon {
    asio::io_context& io;
    asio::ip::tcp::socket& socket;
    const std::optional<error_code>& result;
    ~Abandon() {
      if (result) return;
      error_code ignored;
      socket.close(ignored);
      io.restart();
      io.run();
    }
  } abandon{io, socket, result};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!result) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return asio::error::timed_out;
    io.run_for(std::min<std::chrono::steady_clock::duration>(deadline - now, Quorvane::RPC::kInterruptPollInterval));
    if (io.stopped()) io.restart();
    if (!result) Quorvane::RPC::checkInterruption();
  }
  return *result;
}

}  // namespace

bool LegacyServerProbe(const std::string& host, int64_t timeout, uint16_t port) {
  try {
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    const auto results = resolver.resolve(host, std::to_string(port), asio::ip::tcp::resolver::address_configured);
    if (results.empty()) return false;
    const asio::ip::tcp::endpoint endpoint = results.begin()->endpoint();
    asio::ip::tcp::socket socket(io);
    socket.open(endpoint.protocol());
    const error_code connected =
        ConnectWithin(io, socket, endpoint, Quorvane::RPC::connectTimeout(ConnectTimeoutSeconds(timeout)));
    if (connected) return false;
    socket.close();
    return true;
  } catch (const boost::system::system_error&) {
    return false;
  }
}

}  // namespace API
