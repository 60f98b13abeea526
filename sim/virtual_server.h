#ifndef TRELLIMOND_SIM_VIRTUAL_SERVER_H_
#define TRELLIMOND_SIM_VIRTUAL_SERVER_H_

// A virtual test server: the model of a test server (ServerModel) served on
// a stand-in server with as many io threads as the options say, with the
// control channel when asked for. The program trellimond-virtual-server is
// this class and a command line; tests and benchmarks may also run it in
// process:
//
//   sim::VirtualServerOptions options;   // port 9002, one thread
//   options.port = 0;
//   sim::VirtualServer server(options);
//   ... clients connect to server.port() ...
//
// Thread-safety: construction and destruction belong to one thread; the
// accessors may be used from any thread (the model and the stand-in are
// thread-safe themselves).

#include <cstdint>
#include <memory>
#include <string>

#include "sim/control_channel.h"
#include "sim/server_model.h"
#include "sim/stand_in_server.h"
#include "sim/virtual_server_options.h"

namespace sim {

class VirtualServer {
 public:
  // Builds the model, binds the address and starts serving. Throws
  // std::invalid_argument for options a server cannot run with and
  // boost::system::system_error when the address is not one or cannot be
  // bound.
  explicit VirtualServer(const VirtualServerOptions& options);
  // Closes every connection and stops the threads.
  ~VirtualServer();
  VirtualServer(const VirtualServer&) = delete;
  VirtualServer& operator=(const VirtualServer&) = delete;

  uint16_t port() const { return server_->port(); }
  // "ADDRESS:PORT" as clients reach it, an IPv6 address in brackets.
  std::string endpoint() const;

  ServerModel& model() { return model_; }
  StandInServer& server() { return *server_; }

 private:
  ServerModel model_;
  std::unique_ptr<ControlChannel> control_;  // with options.control only
  // Declared last so that its threads stop before what they use goes.
  std::unique_ptr<StandInServer> server_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_VIRTUAL_SERVER_H_
