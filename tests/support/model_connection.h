#ifndef TRELLIMOND_TESTS_SUPPORT_MODEL_CONNECTION_H_
#define TRELLIMOND_TESTS_SUPPORT_MODEL_CONNECTION_H_

// A modelled server behind a stand-in server, and a real RPC client
// connected to it, with short helpers to send a command and read what comes
// back: the reply value, or the remote error that it carries.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "rpc/rpc_exception.h"
#include "sim/server_layout.h"
#include "sim/server_model.h"
#include "sim/stand_in_server.h"

namespace testing_support {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;

// --- Argument nodes ----------------------------------------------------------
inline RecursiveAttribute int32Node(int value) {
  return Quorvane::RPC::makeIntAttribute(Quorvane::RPC::makeIntAttributeVector(value));
}
inline RecursiveAttribute int64Node(int64_t value) {
  return Quorvane::RPC::makeInt64Attribute(Quorvane::RPC::makeInt64AttributeVector(value));
}
inline RecursiveAttribute textNode(std::string value) {
  return Quorvane::RPC::makeStringAttribute(Quorvane::RPC::makeStringAttributeVector(std::move(value)));
}

// --- Readers of reply values -------------------------------------------------
inline int64_t int64Of(const RecursiveAttribute& node) {
  int64_t out = 0;
  Quorvane::RPC::readInt64Attribute(node, out);
  return out;
}
inline int int32Of(const RecursiveAttribute& node) {
  int out = 0;
  Quorvane::RPC::readIntAttribute(node, out);
  return out;
}
inline std::string textOf(const RecursiveAttribute& node) {
  std::string out;
  Quorvane::RPC::readStringAttribute(node, out);
  return out;
}
// A copy of a list's element handles, so that it outlives a temporary node.
inline std::vector<RecursiveAttribute> listOf(const RecursiveAttribute& node) {
  return node.elements<RecursiveAttribute>();
}

// A counter table LIST[INT32 ids, INT64 values] as a map; the ids must be
// distinct and ascending, as a server sends them.
inline std::map<int, int64_t> counterTable(const RecursiveAttribute& table) {
  const auto& ids = listOf(table).at(0).elements<int>();
  const auto& values = listOf(table).at(1).elements<int64_t>();
  EXPECT_EQ(ids.size(), values.size());
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()) && std::adjacent_find(ids.begin(), ids.end()) == ids.end());
  std::map<int, int64_t> out;
  for (size_t i = 0; i < ids.size() && i < values.size(); ++i) out[ids[i]] = values[i];
  return out;
}

class ModelConnection {
 public:
  explicit ModelConnection(sim::ServerLayout layout = sim::ServerLayout()) : model_(std::move(layout)) {
    model_.attach(server_);
    client_ = std::make_unique<Quorvane::RPC::Client>("127.0.0.1", server_.port(), 5);
  }

  sim::StandInServer& server() { return server_; }
  sim::ServerModel& model() { return model_; }
  Quorvane::RPC::Client& client() { return *client_; }

  // Sends `command` with LIST[arguments...] and returns the reply value;
  // a remote error is thrown as Quorvane::RPC::Exception.
  RecursiveAttribute ask(std::string_view command, std::vector<RecursiveAttribute> arguments = {}) {
    return askWith(command, Quorvane::RPC::makeListAttribute(std::move(arguments)));
  }
  // The same with the whole argument node given.
  RecursiveAttribute askWith(std::string_view command, const RecursiveAttribute& arguments) {
    Quorvane::RPC::ReplyFuture reply = client_->call(command, arguments);
    return Quorvane::RPC::checkReplyValue(*client_, Quorvane::RPC::waitReply(*client_, reply));
  }

  // Sends `command` without waiting for its reply: for commands that the
  // model answers when its clock has moved on.
  Quorvane::RPC::ReplyFuture send(std::string_view command, std::vector<RecursiveAttribute> arguments = {}) {
    return client_->call(command, Quorvane::RPC::makeListAttribute(std::move(arguments)));
  }
  // The value of the reply that `send` began; a remote error is thrown, and
  // std::runtime_error when no reply comes within `timeout`.
  RecursiveAttribute await(Quorvane::RPC::ReplyFuture& reply,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    if (!reply.waitFor(timeout)) throw std::runtime_error("no reply within the time limit");
    return Quorvane::RPC::checkReplyValue(*client_, Quorvane::RPC::waitReply(*client_, reply));
  }
  // The remote error of the reply that `send` began (a failure is recorded
  // when it succeeds).
  Quorvane::RPC::Exception awaitRefusal(Quorvane::RPC::ReplyFuture& reply) {
    try {
      await(reply);
    } catch (const Quorvane::RPC::Exception& e) {
      return e;
    }
    ADD_FAILURE() << "the reply was a success";
    return Quorvane::RPC::Exception("succeeded");
  }

  // The remote error that `command` is answered with (a failure is recorded
  // when it succeeds).
  Quorvane::RPC::Exception refusal(std::string_view command, std::vector<RecursiveAttribute> arguments) {
    return refusalWith(command, Quorvane::RPC::makeListAttribute(std::move(arguments)));
  }
  Quorvane::RPC::Exception refusalWith(std::string_view command, const RecursiveAttribute& arguments) {
    try {
      askWith(command, arguments);
    } catch (const Quorvane::RPC::Exception& e) {
      return e;
    }
    ADD_FAILURE() << command << " succeeded";
    return Quorvane::RPC::Exception("succeeded");
  }

  // A new port on test interface `interface` (layout order).
  RemoteId createPort(size_t interface = 0, const std::string& user = "tester@bench") {
    const RemoteId on = model_.interfaceIds().at(interface);
    return Quorvane::RPC::unpackRemoteId(ask("Port.Create", {on.pack(), textNode(user)}));
  }

 private:
  sim::StandInServer server_;
  sim::ServerModel model_;
  std::unique_ptr<Quorvane::RPC::Client> client_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_MODEL_CONNECTION_H_
