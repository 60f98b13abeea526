#ifndef TRELLIMOND_TESTS_SUPPORT_MODEL_SERVER_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_MODEL_SERVER_FIXTURE_H_

// A TrellimondServer connected to a modelled test server (the default
// ServerLayout: trunk-1 with four test interfaces, nontrunk-1, usb-1), for
// tests of the objects below the server: ports, their children and packet
// dumps. Tests may replace a command's handler on the stand-in (stand_in_)
// before or after connecting; attaching the model again restores them all.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_server.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "tests/support/server_fixture.h"
#include "tests/support/wait_until.h"

namespace testing_support {

// The argument text of an id as the stand-in records it ("INT64[5]").
inline std::string IdText(const Quorvane::RPC::RemoteId& id) { return Quorvane::RPC::describeAttribute(id.pack()); }

class ModelServerFixture : public ServerFixture {
 protected:
  ModelServerFixture() { model_.attach(stand_in_); }
  // noexcept: the members' destructors may throw, the fixture's must not.
  ~ModelServerFixture() noexcept override {}

  // Connects on first use.
  API::TrellimondServer* Server() {
    if (server_.empty()) Connect();
    return server_.get();
  }
  // The first test interface, trunk-1-1.
  API::TrellimondInterface* Interface() { return Server()->InterfaceGetByName("trunk-1-1"); }
  // A new port on trunk-1-1.
  API::TrellimondPort* NewPort() { return Interface()->PortCreate(); }

  // The commands of the requests received so far, in order.
  std::vector<std::string> CommandsReceived() const { return Commands(); }
  // Waits until `command` has been received (for requests sent without
  // waiting).
  bool Received(const std::string& command) {
    return WaitUntil([&] { return !stand_in_.requestsFor(command).empty(); });
  }
  // The argument texts of the requests for `command`, in order.
  std::vector<std::string> Arguments(const std::string& command) const {
    std::vector<std::string> texts;
    for (const sim::Request& request : stand_in_.requestsFor(command)) texts.push_back(request.argumentsText);
    return texts;
  }

  sim::ServerModel model_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_MODEL_SERVER_FIXTURE_H_
