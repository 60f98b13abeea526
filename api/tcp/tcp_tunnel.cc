#include "api/tcp/tcp_tunnel.h"

#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "api/server/trellimond_port.h"

namespace API {

struct TCPTunnel::Impl {
  explicit Impl(TrellimondPort* owner) : port(owner) {}
  // Stops the relay's event loop and joins its thread, when one runs.
  ~Impl() {
    if (!relay.joinable()) return;
    context.stop();
    relay.join();
  }

  TrellimondPort* port;
  std::optional<int32_t> remote_port;
  std::optional<int32_t> local_port;
  std::string remote_address;  // empty: not set
  boost::asio::io_context context;
  std::thread relay;  // runs `context` while the tunnel relays
};

TCPTunnel::TCPTunnel(TrellimondPort* port) : AbstractObject(port, "TCPTunnel"), impl_(new Impl(port)) {}

TCPTunnel::~TCPTunnel() = default;

bool TCPTunnel::Initialize() { return true; }

bool TCPTunnel::Finalize() {
  impl_.reset();
  return true;
}

}  // namespace API
