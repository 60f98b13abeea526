#ifndef TRELLIMOND_TESTS_SUPPORT_SERVER_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_SERVER_FIXTURE_H_

// A stand-in server that reports physical interfaces, and the
// TrellimondServer connected to it under a sample root. Tests choose the
// reply of "Server.GetInterfaces" (built with Record below) and the optional
// commands before they connect.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "api/base/child_object.h"
#include "api/server/trellimond_server.h"
#include "rpc/recursive_attribute.h"
#include "sim/stand_in_server.h"
#include "tests/support/sample_object.h"

namespace testing_support {

using Quorvane::RPC::makeInt64Attribute;
using Quorvane::RPC::makeListAttribute;
using Quorvane::RPC::makeStringAttribute;
using Quorvane::RPC::RecursiveAttribute;

constexpr char kServerHost[] = "127.0.0.1";
constexpr int64_t kServerTimeout = 5000000000;  // 5 s in nanoseconds

// One physical-interface record of "Server.GetInterfaces".
struct InterfaceRecord {
  std::string type;
  std::string mac;
  RecursiveAttribute ids;  // the test interfaces' ids, one node
  RecursiveAttribute id = makeInt64Attribute({900});
  std::string link_status = "Online";
  RecursiveAttribute other_id = makeInt64Attribute({0});
};

inline RecursiveAttribute Record(const InterfaceRecord& r) {
  return makeListAttribute({r.other_id, r.id, r.ids, makeStringAttribute({r.type}),
                            makeStringAttribute({r.link_status}), makeStringAttribute({r.mac}),
                            makeStringAttribute({"Vendor " + r.type}), makeStringAttribute({"Product " + r.type})});
}

inline RecursiveAttribute Records(const std::vector<InterfaceRecord>& records) {
  std::vector<RecursiveAttribute> list;
  for (const InterfaceRecord& r : records) list.push_back(Record(r));
  return makeListAttribute(std::move(list));
}

// A stand-in and a sample root; Connect() adds the server under test.
class ServerFixture : public testing::Test {
 protected:
  // noexcept: the members' destructors may throw, the fixture's must not.
  ~ServerFixture() noexcept override {}

  // Answers "Server.GetInterfaces" with `records` from now on.
  void Report(const std::vector<InterfaceRecord>& records) {
    stand_in_.answer("Server.GetInterfaces", Records(records));
  }

  // Constructs and initialises the server (as the root does).
  API::TrellimondServer* Connect() {
    server_.reset(new API::TrellimondServer(&root_, kServerHost, stand_in_.port(), kServerTimeout));
    return server_.get();
  }

  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const sim::Request& request : stand_in_.requests()) commands.push_back(request.command);
    return commands;
  }

  sim::StandInServer stand_in_;
  API::Sample root_{nullptr, "Root"};
  API::ChildObject<API::TrellimondServer> server_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_SERVER_FIXTURE_H_
