#ifndef TRELLIMOND_TESTS_SUPPORT_RECEIVE_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_RECEIVE_FIXTURE_H_

// The receive side of the server model through a real client: a quiet
// layout (no background traffic), a sending port on test interface 0 and a
// started receiving port on test interface 1, streams of UDP frames from
// one to the other, and the receivers' commands with their replies read
// back as maps.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/server_layout.h"
#include "tests/support/transmit_fixture.h"

namespace testing_support {

constexpr size_t kSender = 0;
constexpr size_t kReceiver = 1;

// No background traffic, interfaces of `speed` bit/s, the link delay given.
inline sim::ServerLayout quietRxLayout(int64_t speed = 1000000000, int64_t link_delay = kLinkDelay) {
  sim::ServerLayout layout;
  for (auto& physical : layout.physicalInterfaces) physical.speed = speed;
  layout.unicast.framesPerSecond = 0;
  layout.broadcast.framesPerSecond = 0;
  layout.captured.framesPerSecond = 0;
  layout.linkDelay = link_delay;
  return layout;
}

inline RecursiveAttribute int32Pair(int first, int second) {
  return Quorvane::RPC::makeListAttribute({int32Node(first), int32Node(second)});
}

// [first, second] of a LIST of two INT32 nodes.
inline std::pair<int, int> int32PairOf(const RecursiveAttribute& node) {
  const auto& items = listOf(node);
  EXPECT_EQ(items.size(), 2u);
  return {int32Of(items.at(0)), int32Of(items.at(1))};
}

class ReceiveFixture : public TransmitFixture {
 public:
  explicit ReceiveFixture(sim::ServerLayout layout = quietRxLayout())
      : TransmitFixture(std::move(layout)), sender_(port(kSender)), receiver_(startedPort(kReceiver)) {}

  const RemoteId& sender() const { return sender_; }
  const RemoteId& receiver() const { return receiver_; }

  // A stream on the sender with one frame of `length` bytes to the
  // receiver, `frames` frames (-1: until stopped) `gap` ns apart.
  std::pair<RemoteId, RemoteId> streamToReceiver(int64_t gap, int64_t frames, size_t length = 100) {
    const RemoteId id = stream(sender_);
    const RemoteId made = frame(id, udpFrame(portMac(kReceiver), portMac(kSender), length));
    set("Stream.SetInterFrameGap", id, {gap});
    set("Stream.SetNumberOfFrames", id, {frames});
    return {id, made};
  }

  // A receiver made by `create` on the receiving port.
  RemoteId receiverOf(const char* create_command) { return create(create_command, receiver_); }
  void setFilter(const std::string& ns, const RemoteId& id, const std::string& filter) {
    bench().ask(ns + ".SetFilter", {id.pack(), textNode(filter)});
  }
  // The counter table of "<ns>.GetCounters" (element 1 of its reply).
  CounterMap counters(const std::string& ns, const RemoteId& id) {
    return counterTable(listOf(bench().ask(ns + ".GetCounters", {id.pack()})).at(1));
  }
  // The reply of "<ns>.GetCounters" as it is.
  std::vector<RecursiveAttribute> counterReply(const std::string& ns, const RemoteId& id) {
    return listOf(bench().ask(ns + ".GetCounters", {id.pack()}));
  }

 private:
  RemoteId sender_;
  RemoteId receiver_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_RECEIVE_FIXTURE_H_
