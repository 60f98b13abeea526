#include "sim/virtual_server.h"

#include <boost/asio/ip/address.hpp>

namespace sim {

namespace {

// Copies the network limits across; make_address throws for text that is not an address.
StandInServer::Options standInOptions(const VirtualServerOptions& options) {
  StandInServer::Options out;
  out.address = boost::asio::ip::make_address(options.bind);
  out.port = options.port;
  out.threads = options.threads;
  out.limits.maxRequestBytes = options.maxRequestBytes;
  out.limits.maxQueuedBytes = options.maxQueuedBytes;
  out.limits.frameTimeout = options.frameTimeout;
  out.limits.idleTimeout = options.idleTimeout;
  out.maxConnections = options.maxConnections;
  // Serving waits for the constructor's call to start.
  out.deferStart = true;
  return out;
}

}  // namespace

VirtualServer::VirtualServer(const VirtualServerOptions& options)
    : model_(options.layout), server_(std::make_unique<StandInServer>(standInOptions(options))) {
  // A long-running server keeps no record of its own; the control channel
  // keeps a bounded one.
  server_->setRecording(false);
  model_.attach(*server_);
  if (options.control) {
    control_ = std::make_unique<ControlChannel>(model_, model_.commandNames(), options.listControl);
    control_->install(*server_);
  } else {
    // Without the control channel, only the model's commands are served.
    server_->setCommands(model_.commandNames());
  }
  server_->start();
}

VirtualServer::~VirtualServer() { server_.reset(); }

std::string VirtualServer::endpoint() const {
  const boost::asio::ip::address& address = server_->address();
  // Brackets keep the port separator unambiguous for IPv6, as in [::1]:9002.
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return host + ":" + std::to_string(server_->port());
}

}  // namespace sim
