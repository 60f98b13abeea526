// The commands of the receivers of the server model through a real client:
// how receivers are made and removed, ids in both forms, argument kinds
// checked strictly, the server's error records, filters that libpcap
// cannot compile, tag settings, the tracker's range and the "/Batch" forms.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/rx_state.h"
#include "sim/server_layout.h"
#include "tests/support/receive_fixture.h"

namespace {

using Quorvane::RPC::AttributeKind;
using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::int32Pair;
using testing_support::int32PairOf;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::listOf;
using testing_support::ReceiveFixture;
using testing_support::textNode;

using Names = std::vector<std::string>;
// Error type chains run from the most general name to the most specific. Bad ids, wrong argument
// kinds and wrong argument counts all end in InvalidConfig.
const Names kInvalidConfig{"DomainError", "ConfigError", "InvalidConfig"};
const Names kUnsupportedConfig{"DomainError", "ConfigError", "UnsupportedConfig"};
const Names kBadFilter{"DomainError", "ConfigError", "BadFilter"};

// Each receiver kind: its namespace, creating and removing commands, and a
// command that reads it.
struct Kind {
  // The namespace of the receiver's commands, which is also the kind the model records for its
  // object.
  const char* ns;
  const char* create;
  const char* destroy;
  const char* read;
};
// Capture has no GetCounters command, so its status is read instead.
const Kind kKinds[] = {
    {"Trigger", "Trigger.CreateBasic", "Trigger.Destroy", "Trigger.GetCounters"},
    {"SizeDistribution", "SizeDistribution.Create", "SizeDistribution.Destroy", "SizeDistribution.GetCounters"},
    {"Latency.Basic", "Latency.Basic.Create", "Latency.Basic.Destroy", "Latency.Basic.GetCounters"},
    {"Latency.Tracker", "Latency.Tracker.Create", "Latency.Tracker.Destroy", "Latency.Tracker.GetCounters"},
    {"OutOfSequence", "OutOfSequence.Create", "OutOfSequence.Destroy", "OutOfSequence.GetCounters"},
    {"Capture", "Capture.Add", "Capture.Destroy", "Capture.GetStatus"},
};
// The receivers that read a tag, with their tag type, default format and length.
const struct {
  // type and format are the pair that GetTagFormat returns. length is the first element of
  // GetTagMetrics and also the default position.
  const char* ns;
  int type;
  int format;
  int length;
} kTagged[] = {{"Latency.Basic", 0, 2, 8}, {"Latency.Tracker", 0, 2, 8}, {"OutOfSequence", 1, 0, 4}};

// ask and refused forward to the fixture's bench; refused keeps only the error's type names.
class RxCommandsTest : public testing::Test, protected ReceiveFixture {
 protected:
  RecursiveAttribute ask(const std::string& command, std::vector<RecursiveAttribute> arguments) {
    return bench().ask(command, std::move(arguments));
  }
  Names refused(const std::string& command, std::vector<RecursiveAttribute> arguments) {
    return bench().refusal(command, std::move(arguments)).typeNames();
  }
};

TEST(RxCommandsIdTest, EveryReceiverIsMadeOnAPortInTheServersIdForm) {
  // Ids come back in the layout's form, as 64-bit integers or as text, and are accepted back
  // exactly as received.
  for (sim::IdForm form : {sim::IdForm::Integer, sim::IdForm::Text}) {
    SCOPED_TRACE(form == sim::IdForm::Integer ? "integer" : "text");
    sim::ServerLayout layout = testing_support::quietRxLayout();
    layout.idForm = form;
    ReceiveFixture bench(layout);
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(kind.ns);
      const RecursiveAttribute id = bench.bench().ask(kind.create, {bench.receiver().pack()});
      EXPECT_EQ(id.kind(), form == sim::IdForm::Integer ? AttributeKind::Int64 : AttributeKind::String);
      const RemoteId unpacked = Quorvane::RPC::unpackRemoteId(id);
      // The model records the namespace as the object's kind and the receiving port as its parent.
      EXPECT_EQ(bench.bench().model().object(unpacked)->kind, kind.ns);
      EXPECT_EQ(bench.bench().model().object(unpacked)->parent, bench.receiver());
      bench.bench().ask(kind.read, {id});
    }
  }
}

TEST_F(RxCommandsTest, ReceiversGoWithTheirDestroyCommandOrTheirPort) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.ns);
    // An id that names no object is refused as InvalidConfig, like every bad argument.
    EXPECT_EQ(refused(kind.create, {int64Node(987654)}), kInvalidConfig) << "no such port";
    EXPECT_EQ(refused(kind.create, {sender().pack(), int64Node(1)}), kInvalidConfig);
    const RemoteId id = receiverOf(kind.create);
    // An id is accepted only by the commands of its own kind.
    for (const Kind& other : kKinds) {
      if (&other != &kind) {
        EXPECT_EQ(refused(other.read, {id.pack()}), kInvalidConfig) << other.read;
      }
    }
    ask(kind.destroy, {id.pack()});
    EXPECT_EQ(refused(kind.read, {id.pack()}), kInvalidConfig);
    // Destroying twice is refused, because the id names nothing once it is destroyed.
    EXPECT_EQ(refused(kind.destroy, {id.pack()}), kInvalidConfig);
    // Made by no receiver command: refused, never followed.
    const RemoteId bare = bench().model().createObject(kind.ns, receiver());
    EXPECT_EQ(refused(kind.read, {bare.pack()}), kInvalidConfig);
  }
  std::vector<RemoteId> made;
  for (const Kind& kind : kKinds) made.push_back(receiverOf(kind.create));
  // Destroying the port removes every receiver made on it.
  ask("Port.Destroy", {receiver().pack()});
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(refused(kKinds[i].read, {made[i].pack()}), kInvalidConfig);
}

TEST_F(RxCommandsTest, ArgumentsOfAnotherKindOrNumberAreRefused) {
  const RemoteId trigger = receiverOf("Trigger.CreateBasic");
  const RemoteId latency = receiverOf("Latency.Basic.Create");
  const RemoteId tracker = receiverOf("Latency.Tracker.Create");
  const RemoteId sequence = receiverOf("OutOfSequence.Create");
  const RemoteId capture = receiverOf("Capture.Add");
  // Each case differs from an accepted call in the kind or count of an argument, or holds a zero
  // or out-of-range value.
  const struct {
    const char* command;
    std::vector<RecursiveAttribute> arguments;
  } cases[] = {
      {"Trigger.SetFilter", {trigger.pack(), int32Node(1)}},
      {"Trigger.SetFilter", {trigger.pack()}},
      {"Trigger.ClearCounters", {trigger.pack(), textNode("")}},
      {"Trigger.SetIntervalDuration", {trigger.pack(), int32Node(1000000)}},
      {"Trigger.SetIntervalDuration", {trigger.pack(), int64Node(0)}},
      {"Trigger.SetIntervalBufferLength", {trigger.pack(), int64Node(0)}},
      {"Latency.Basic.SetTagFormat", {latency.pack(), int32Node(0)}},
      {"Latency.Basic.SetTagFormat", {latency.pack(), Quorvane::RPC::makeListAttribute({int32Node(0)})}},
      {"Latency.Basic.SetTagFormat",
       {latency.pack(), Quorvane::RPC::makeListAttribute({int32Node(0), int64Node(2)})}},
      {"Latency.Basic.SetTagFormat", {latency.pack(), int32Pair(0, 7)}},
      {"Latency.Basic.SetTagPosition", {latency.pack(), int64Node(8)}},
      {"Latency.Basic.SetTagPosition", {latency.pack(), int32Node(7)}},
      {"Latency.Basic.SetTagPosition", {latency.pack(), int32Node(65536)}},
      {"Latency.Basic.GetTagFormat", {latency.pack(), int32Node(0)}},
      {"Latency.Tracker.SetRange", {tracker.pack(), int32Node(0), int32Node(5)}},
      {"Latency.Tracker.SetRange", {tracker.pack(), int64Node(0)}},
      {"OutOfSequence.SetTagMetrics", {sequence.pack(), Quorvane::RPC::makeIntAttribute({4, 1})}},
      {"Capture.GetFrames", {capture.pack(), int64Node(0), int32Node(10)}},
      {"Capture.GetFrames", {capture.pack(), int64Node(-1), int64Node(10)}},
      {"Capture.GetFrames", {capture.pack(), int64Node(0), int64Node(-1)}},
      {"Capture.GetFrames/Batch", {capture.pack(), Quorvane::RPC::makeInt64Attribute({0, 0}), int64Node(1)}},
      {"Capture.Start", {int64Node(123456)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(refused(c.command, c.arguments), kInvalidConfig);
  }
}

TEST_F(RxCommandsTest, FiltersThatLibpcapCannotCompileAreRefusedAndTheOldOneStays) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.ns);
    const RemoteId id = receiverOf(kind.create);
    const std::string command = std::string(kind.ns) + ".SetFilter";
    // A valid filter and the empty filter are both accepted.
    ask(command, {id.pack(), textNode("udp and dst port 2000")});
    ask(command, {id.pack(), textNode("")});
    const auto error = bench().refusal(command, {id.pack(), textNode("udp prot 2000")});
    EXPECT_EQ(error.typeNames(), kBadFilter);
    // The message starts with the filter text followed by an opening parenthesis.
    EXPECT_EQ(error.message().find("udp prot 2000 ("), 0u) << error.message();
  }
  // What the old filter lets through still counts: a refused "tcp" leaves
  // "udp" in place.
  const RemoteId trigger = receiverOf("Trigger.CreateBasic");
  setFilter("Trigger", trigger, "udp");
  EXPECT_EQ(refused("Trigger.SetFilter", {trigger.pack(), textNode("tcp port x")}), kBadFilter);
  // Three frames one millisecond apart go to the receiving port. All three are counted under the
  // "udp" filter that was kept.
  const auto [stream, frame] = streamToReceiver(testing_support::kMillisecond, 3);
  action("Stream.Start", stream);
  advance(10 * testing_support::kMillisecond);
  EXPECT_EQ(counters("Trigger", trigger).at(100), 3);
}

TEST_F(RxCommandsTest, TagSettingsFollowTheFormatAndReadBack) {
  for (const auto& tagged : kTagged) {
    SCOPED_TRACE(tagged.ns);
    const std::string ns = tagged.ns;
    const RemoteId id = receiverOf((ns + ".Create").c_str());
    const auto read = [&](const char* what) { return ask(ns + ".GetTag" + what, {id.pack()}); };
    // The latency receivers default to type 0, format 2 and 8 bytes; OutOfSequence defaults to
    // type 1, format 0 and 4 bytes.
    EXPECT_EQ(int32PairOf(read("Format")), std::make_pair(tagged.type, tagged.format));
    EXPECT_EQ(int32PairOf(read("Metrics")), std::make_pair(tagged.length, 1));
    EXPECT_EQ(int32Of(read("Position")), tagged.length) << "the tag at the very end";
    // The other tag type is refused as unsupported, not as invalid.
    EXPECT_EQ(refused(ns + ".SetTagFormat", {id.pack(), int32Pair(1 - tagged.type, 0)}), kUnsupportedConfig);
    ask(ns + ".SetTagPosition", {id.pack(), int32Node(20)});
    ask(ns + ".SetTagFormat", {id.pack(), int32Pair(tagged.type, 1)});  // with a CRC: two bytes more
    EXPECT_EQ(int32PairOf(read("Metrics")), std::make_pair(tagged.length + 2, 1));
    // Metrics must agree with the format: with the CRC format the length is the plain length plus
    // two.
    EXPECT_EQ(refused(ns + ".SetTagMetrics", {id.pack(), int32Pair(tagged.length, 1)}), kUnsupportedConfig);
    ask(ns + ".SetTagMetrics", {id.pack(), int32Pair(tagged.length + 2, 1)});
    // Changing the format and metrics left the explicit position of 20 in place.
    EXPECT_EQ(int32Of(read("Position")), 20);
    ask(ns + ".SetDefaultTagPosition", {id.pack()});
    // The default position follows the current metrics, which here is the CRC length.
    EXPECT_EQ(int32Of(read("Position")), tagged.length + 2);
    ask(ns + ".SetTagPosition", {id.pack(), int32Node(tagged.length + 2)});
    ask(ns + ".SetDefaultTagFormat", {id.pack()});
    ask(ns + ".SetDefaultTagMetrics", {id.pack()});
    EXPECT_EQ(int32PairOf(read("Format")), std::make_pair(tagged.type, tagged.format));
    EXPECT_EQ(int32PairOf(read("Metrics")), std::make_pair(tagged.length, 1));
    // Restoring the format and metrics does not move the position set before them, so it stays at
    // length + 2.
    EXPECT_EQ(int32Of(read("Position")), tagged.length + 2);
  }
}

TEST_F(RxCommandsTest, TheTrackersRangeSetsItsBuckets) {
  const RemoteId tracker = receiverOf("Latency.Tracker.Create");
  const auto range = [&] {
    const auto& values = listOf(ask("Latency.Tracker.GetRange", {tracker.pack()}));
    return std::make_pair(int64Of(values.at(0)), int64Of(values.at(1)));
  };
  // The default range is 0 to one second in nanoseconds, split into 100 buckets of 10 ms.
  EXPECT_EQ(range(), std::make_pair(int64_t{0}, int64_t{1000000000}));
  EXPECT_EQ(int32Of(ask("Latency.Tracker.GetBucketCount", {tracker.pack()})), 100);
  EXPECT_EQ(int64Of(ask("Latency.Tracker.GetBucketWidth", {tracker.pack()})), 10000000);
  // Equal bounds, a minimum above the maximum and a negative minimum are each refused.
  for (const auto& [minimum, maximum] : {std::make_pair(0, 0), std::make_pair(5, 1), std::make_pair(-1, 10)}) {
    EXPECT_EQ(refused("Latency.Tracker.SetRange", {tracker.pack(), int64Node(minimum), int64Node(maximum)}),
              (Names{"DomainError", "ConfigError", "InvalidRangeBoundaries"}));
  }
  ask("Latency.Tracker.SetRange", {tracker.pack(), int64Node(1000), int64Node(2001)});
  EXPECT_EQ(range(), std::make_pair(int64_t{1000}, int64_t{2001}));
  // A span of 1001 over 100 buckets is 10.01, rounded up to 11.
  EXPECT_EQ(int64Of(ask("Latency.Tracker.GetBucketWidth", {tracker.pack()})), 11) << "rounded up";
  const auto reply = counterReply("Latency.Tracker", tracker);
  const auto table = testing_support::counterTable(reply.at(1));
  // In the counters table, keys 220 and 230 hold the range, 240 the bucket width and 250 the
  // bucket count.
  EXPECT_EQ(table.at(220), 1000);
  EXPECT_EQ(table.at(230), 2001);
  EXPECT_EQ(table.at(240), 11);
  EXPECT_EQ(table.at(250), 100);
  EXPECT_EQ(table.at(210), 10) << "the default tag's resolution";
  // Element 2 holds one count per bucket, all zero because there is no traffic.
  EXPECT_EQ(reply.at(2).elements<int64_t>(), std::vector<int64_t>(100, 0));
}

TEST_F(RxCommandsTest, SamplingSettingsReadBack) {
  for (const Kind& kind : kKinds) {
    const std::string ns = kind.ns;
    if (ns == "SizeDistribution" || ns == "Capture") continue;  // no sampling intervals
    SCOPED_TRACE(ns);
    const RemoteId id = receiverOf(kind.create);
    const auto read = [&](const char* what) { return int64Of(ask(std::string(ns) + ".Get" + what, {id.pack()})); };
    // The defaults are one-second intervals with ten kept.
    EXPECT_EQ(read("IntervalDuration"), 1000000000);
    EXPECT_EQ(read("IntervalBufferLength"), 10);
    ask(std::string(ns) + ".SetIntervalDuration", {id.pack(), int64Node(5000000)});
    ask(std::string(ns) + ".SetIntervalBufferLength", {id.pack(), int64Node(3)});
    EXPECT_EQ(read("IntervalDuration"), 5000000);
    EXPECT_EQ(read("IntervalBufferLength"), 3);
  }
}

TEST_F(RxCommandsTest, BatchFormsAnswerEachIdInOrderOrRefuseTheWhole) {
  const struct {
    const char* create;
    const char* command;
  } cases[] = {
      {"Trigger.CreateBasic", "Trigger.GetCounters"},
      {"Trigger.CreateBasic", "Trigger.GetHistoryCounters"},
      {"SizeDistribution.Create", "SizeDistribution.GetCounters"},
      {"Latency.Basic.Create", "Latency.Basic.GetCounters"},
      {"Latency.Basic.Create", "Latency.Basic.GetHistoryCounters"},
      {"Latency.Tracker.Create", "Latency.Tracker.GetCounters"},
      {"Latency.Tracker.Create", "Latency.Tracker.GetHistoryCounters"},
      {"OutOfSequence.Create", "OutOfSequence.GetCounters"},
      {"OutOfSequence.Create", "OutOfSequence.GetHistoryCounters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const RemoteId first = receiverOf(c.create);
    const RemoteId second = receiverOf(c.create);
    // The batch reply holds one item per id, in request order.
    const auto replies = listOf(ask(std::string(c.command) + "/Batch", {Quorvane::RPC::packRemoteIds({first, second})}));
    ASSERT_EQ(replies.size(), 2u);
    // Each item has as many fields as the single command's reply for one receiver.
    for (const RecursiveAttribute& reply : replies) EXPECT_EQ(listOf(reply).size(), listOf(ask(c.command, {first.pack()})).size());
    // One port id among the receiver ids refuses the whole batch.
    EXPECT_EQ(refused(std::string(c.command) + "/Batch", {Quorvane::RPC::packRemoteIds({first, sender()})}),
              kInvalidConfig);
  }
}

TEST_F(RxCommandsTest, CapturesAreLimitedInNumber) {
  std::vector<RemoteId> captures;
  for (size_t i = 0; i < sim::RxState::kMaximumCaptures; ++i) captures.push_back(receiverOf("Capture.Add"));
  // Past kMaximumCaptures the refusal is NotAllowed rather than InvalidConfig.
  EXPECT_EQ(refused("Capture.Add", {receiver().pack()}), (Names{"DomainError", "ConfigError", "NotAllowed"}));
  ask("Capture.Destroy", {captures.back().pack()});
  // Destroying one capture frees room for a new one.
  receiverOf("Capture.Add");
}

TEST_F(RxCommandsTest, CapturesReportTheirState) {
  const RemoteId capture = receiverOf("Capture.Add");
  const auto status = [&] { return testing_support::counterTable(ask("Capture.GetStatus", {capture.pack()})); };
  // A new capture reports 2 at key 140 and 0 everywhere else.
  EXPECT_EQ(status(), (testing_support::CounterMap{{100, 0}, {110, 0}, {120, 0}, {130, 0}, {140, 2}}));
  action("Capture.Stop", capture);  // stopping a stopped capture changes nothing
  action("Capture.Start", capture);
  // Starting a capture that is already running is accepted too.
  action("Capture.Start", capture);
  advance(5 * testing_support::kMillisecond);
  // While running, 140 holds 3 and 130 grows with the clock, reaching 5 ms here.
  EXPECT_EQ(status().at(140), 3);
  EXPECT_EQ(status().at(130), 5 * testing_support::kMillisecond);
  action("Capture.Stop", capture);
  advance(5 * testing_support::kMillisecond);
  // Stopping returns 140 to 2 and freezes 130.
  EXPECT_EQ(status().at(140), 2);
  EXPECT_EQ(status().at(130), 5 * testing_support::kMillisecond);
  action("Capture.Clear", capture);
  // Clear sets 130 back to 0.
  EXPECT_EQ(status().at(130), 0);
  const auto page = listOf(ask("Capture.GetFrames", {capture.pack(), int64Node(0), int64Node(1000)}));
  // After the clear the page carries the current time and an empty frame list.
  EXPECT_EQ(int64Of(page.at(0)), now());
  EXPECT_TRUE(listOf(page.at(1)).empty());
}

}  // namespace
