#ifndef TRELLIMOND_TESTS_SUPPORT_LAYER_BENCH_H_
#define TRELLIMOND_TESTS_SUPPORT_LAYER_BENCH_H_

// A modelled server on a manual clock with a real client (ModelConnection),
// and short helpers for the layer configurations: ports with an IPv4 or IPv6
// configuration, DHCP and PPPoE clients, and commands whose replies wait for
// the clock.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rpc/client.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/server_layout.h"
#include "tests/support/model_connection.h"
#include "tests/support/wait_until.h"

namespace testing_support {

constexpr int64_t kMs = 1000000;
constexpr int64_t kSecond = 1000000000;

class LayerBench {
 public:
  explicit LayerBench(sim::ServerLayout layout = sim::ServerLayout()) : bench_(std::move(layout)) {}

  ModelConnection& bench() { return bench_; }
  sim::ServerModel& model() { return bench_.model(); }

  RecursiveAttribute ask(std::string_view command, std::vector<RecursiveAttribute> arguments = {}) {
    return bench_.ask(command, std::move(arguments));
  }
  Quorvane::RPC::Exception refusal(std::string_view command, std::vector<RecursiveAttribute> arguments) {
    return bench_.refusal(command, std::move(arguments));
  }
  std::string text(std::string_view command, const RemoteId& id) { return textOf(ask(command, {id.pack()})); }

  RemoteId port(size_t interface = 0) { return bench_.createPort(interface); }
  RemoteId create(std::string_view command, const RemoteId& on) {
    return Quorvane::RPC::unpackRemoteId(ask(command, {on.pack()}));
  }
  // An IPv4 configuration on a new port of `interface`, with `address` set
  // when it is not empty.
  RemoteId ipv4(size_t interface = 0, const std::string& address = "", const std::string& netmask = "") {
    const RemoteId id = create("IPv4.AddIPv4Protocol", port(interface));
    if (!address.empty()) ask("IPv4.SetIP", {id.pack(), textNode(address)});
    if (!netmask.empty()) ask("IPv4.SetNetmask", {id.pack(), textNode(netmask)});
    return id;
  }
  RemoteId ipv6(size_t interface = 0) { return create("IPv6.AddIPv6Protocol", port(interface)); }
  // The port of a layer object.
  RemoteId portOf(const RemoteId& object) { return model().object(object)->parent; }

  // Sends `command`, whose reply waits for the clock, and returns once the
  // model holds it.
  Quorvane::RPC::ReplyFuture later(std::string_view command, std::vector<RecursiveAttribute> arguments) {
    const size_t before = model().waitingReplies();
    Quorvane::RPC::ReplyFuture reply = bench_.send(command, std::move(arguments));
    EXPECT_TRUE(WaitUntil([&] { return model().waitingReplies() > before; }))
        << command << " was answered without waiting";
    return reply;
  }
  void advance(int64_t ns) { model().advance(std::chrono::nanoseconds(ns)); }
  RecursiveAttribute await(Quorvane::RPC::ReplyFuture& reply) { return bench_.await(reply); }
  Quorvane::RPC::Exception awaitRefusal(Quorvane::RPC::ReplyFuture& reply) { return bench_.awaitRefusal(reply); }
  // `command` on `id`, answered once the clock has moved by `time`: the
  // reply must not come a nanosecond earlier.
  RecursiveAttribute after(int64_t time, std::string_view command, std::vector<RecursiveAttribute> arguments) {
    Quorvane::RPC::ReplyFuture reply = later(command, std::move(arguments));
    advance(time - 1);
    EXPECT_EQ(model().waitingReplies(), 1u) << command << " answered before its time";
    advance(1);
    return await(reply);
  }
  Quorvane::RPC::Exception refusalAfter(int64_t time, std::string_view command,
                                        std::vector<RecursiveAttribute> arguments) {
    Quorvane::RPC::ReplyFuture reply = later(command, std::move(arguments));
    advance(time - 1);
    EXPECT_EQ(model().waitingReplies(), 1u) << command << " answered before its time";
    advance(1);
    return awaitRefusal(reply);
  }

 private:
  ModelConnection bench_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_LAYER_BENCH_H_
