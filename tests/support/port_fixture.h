#ifndef TRELLIMOND_TESTS_SUPPORT_PORT_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_PORT_FIXTURE_H_

// A modelled test server (sim::ServerModel) behind the stand-in, and the
// TrellimondServer connected to it, for tests of ports and their results.
// Tests may replace any command's handler on stand_in_ (to inject a reply or
// a fault) and narrow the command set before they connect.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/server/trellimond_port.h"
#include "api/server/trellimond_server.h"
#include "rpc/recursive_attribute.h"
#include "sim/server_layout.h"
#include "sim/server_model.h"
#include "tests/support/model_connection.h"
#include "tests/support/server_fixture.h"

namespace testing_support {

class PortFixture : public ServerFixture {
 protected:
  // Serves `layout` (default: trunk-1 with four test interfaces, nontrunk-1,
  // usb-1) on the stand-in; connect afterwards.
  void Serve(sim::ServerLayout layout = sim::ServerLayout()) {
    model_ = std::make_unique<sim::ServerModel>(std::move(layout));
    model_->attach(stand_in_);
  }

  // Reports the model's commands without `absent`. REQUIRES: Serve() first.
  void ServeWithout(const std::vector<std::string>& absent) {
    std::vector<std::string> commands;
    for (const std::string& name : model_->commandNames()) {
      if (std::find(absent.begin(), absent.end(), name) == absent.end()) commands.push_back(name);
    }
    stand_in_.setCommands(std::move(commands));
  }

  // Serves the default layout and connects, unless done before; then
  // creates a port on the test interface `interface`.
  API::TrellimondPort* NewPort(const std::string& interface = "trunk-1-1") {
    if (model_ == nullptr) Serve();
    if (server_.empty()) Connect();
    return server_.get()->PortCreate(interface);
  }

  std::vector<sim::Request> Sent(const std::string& command) const { return stand_in_.requestsFor(command); }

  // The arguments of the only `command` sent so far, as text; records a
  // failure when there was not exactly one.
  std::string OnlyArguments(const std::string& command) const {
    const std::vector<sim::Request> requests = stand_in_.requestsFor(command);
    EXPECT_EQ(requests.size(), 1u) << command;
    return requests.empty() ? std::string() : requests.back().argumentsText;
  }

  std::unique_ptr<sim::ServerModel> model_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_PORT_FIXTURE_H_
