// The commands of streams, frames and field modifiers of the server model
// through a real client: ids, argument kinds, errors and the values read
// back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "tests/support/model_connection.h"
#include "tests/support/transmit_fixture.h"

namespace {

using Quorvane::RPC::AttributeKind;
using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::listOf;
using testing_support::textNode;
using testing_support::TransmitFixture;

using Names = std::vector<std::string>;
// Each refusal's typeNames must equal one of these chains exactly, in this order.
const Names kInvalidConfig{"DomainError", "ConfigError", "InvalidConfig"};
const Names kDuringRun{"DomainError", "InProgressError", "ConfigAttemptedDuringRun"};

// Turns a list reply of int32 nodes, such as a two-element format or position pair, into plain
// ints for comparison.
std::vector<int> pairOf(const RecursiveAttribute& node) {
  std::vector<int> out;
  for (const RecursiveAttribute& element : listOf(node)) out.push_back(int32Of(element));
  return out;
}

class StreamCommandsTest : public testing::Test, protected TransmitFixture {
 protected:
  // Initialization follows the declaration order of port_, stream_ and frame_, which this chain
  // depends on: the stream needs port_, and the frame needs stream_.
  StreamCommandsTest()
      : port_(port(0)), stream_(stream(port_)), frame_(create("Frame.Create", stream_)) {}

  // Returns the exception of a refused command, for tests to compare its typeNames and message.
  Quorvane::RPC::Exception refusal(const std::string& command, std::vector<RecursiveAttribute> arguments) {
    return bench().refusal(command, std::move(arguments));
  }
  RecursiveAttribute ask(const std::string& command, std::vector<RecursiveAttribute> arguments) {
    return bench().ask(command, std::move(arguments));
  }

  RemoteId port_;
  RemoteId stream_;
  RemoteId frame_;
};

TEST(StreamCommandsIdTest, IdsComeInTheServersIdForm) {
  // Both id forms are run, each on its own bench, and every id reply must come in that form's
  // attribute kind.
  for (sim::IdForm form : {sim::IdForm::Integer, sim::IdForm::Text}) {
    SCOPED_TRACE(form == sim::IdForm::Integer ? "integer" : "text");
    sim::ServerLayout layout;
    layout.idForm = form;
    TransmitFixture bench(layout);
    const AttributeKind kind = form == sim::IdForm::Integer ? AttributeKind::Int64 : AttributeKind::String;
    const RecursiveAttribute stream = bench.bench().ask("Stream.Create", {bench.port(0).pack()});
    // The stream id reply is passed straight back as an argument without being unpacked.
    const RecursiveAttribute frame = bench.bench().ask("Frame.Create", {stream});
    const RecursiveAttribute modifier = bench.bench().ask("FrameModifier.AddRandomFieldModifier", {frame});
    for (const RecursiveAttribute& id : {stream, frame, modifier}) EXPECT_EQ(id.kind(), kind);
    // The model side sees exactly the one stream that was created, under the unpacked id.
    EXPECT_EQ(bench.bench().model().objectIds("Stream"), (std::vector<RemoteId>{Quorvane::RPC::unpackRemoteId(stream)}));
    // The modifier's parent in the model is the frame it was added to.
    EXPECT_EQ(bench.bench().model().object(Quorvane::RPC::unpackRemoteId(modifier))->parent,
              Quorvane::RPC::unpackRemoteId(frame));
  }
}

TEST_F(StreamCommandsTest, ArgumentsOfAnotherKindOrNumberAreRefused) {
  // A modifier id for the FrameModifier rows below.
  const RemoteId modifier = create("FrameModifier.AddIncrementalFieldModifier", frame_);
  const struct {
    const char* command;
    std::vector<RecursiveAttribute> arguments;
  } refused[] = {
      {"Stream.SetNumberOfFrames", {stream_.pack(), int32Node(5)}},
      {"Stream.SetInterFrameGap", {stream_.pack()}},
      {"Stream.SetMultipleBurstModifier", {stream_.pack(), int64Node(1)}},
      {"Stream.Start", {stream_.pack(), int64Node(1)}},
      {"Stream.Start", {frame_.pack()}},
      {"Stream.Start", {bench().model().createObject("Stream", port_).pack()}},  // made by no stream command
      {"Stream.GetCounters", {textNode("no such stream")}},
      {"Frame.SetBytes", {frame_.pack(), int64Node(0)}},
      {"Frame.SetL3AutoChecksumEnabled", {frame_.pack(), int64Node(1)}},
      {"Frame.SetL4AutoLengthEnabled", {frame_.pack(), int32Node(2)}},
      {"Frame.EnableTag", {frame_.pack(), int64Node(0), int32Node(1)}},
      {"Frame.GetTagPosition", {frame_.pack(), int32Node(2)}},
      {"Frame.SetGrowingSizeModifier", {frame_.pack(), int64Node(60), int64Node(100), int64Node(1)}},
      {"Frame.SetRandomSizeModifier", {frame_.pack(), int32Node(60), int32Node(100)}},
      {"Frame.GetCumulativeSnapshot", {stream_.pack()}},
      {"FrameModifier.SetFieldModifierOffset", {modifier.pack(), int64Node(20)}},
      {"FrameModifier.SetFieldModifierMinimumValue", {modifier.pack(), int32Node(1)}},
      {"FrameModifier.GetFieldModifierLength", {frame_.pack()}},
      {"Stream.GetCounters/Batch", {int64Node(12345)}},
  };
  // Wrong kind, wrong count, wrong object type and unknown ids all give the same InvalidConfig
  // chain.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(refusal(c.command, c.arguments).typeNames(), kInvalidConfig);
  }
}

TEST_F(StreamCommandsTest, FrameSettingsAreReadBackAsTheServerKeepsThem) {
  // Each flag reads back 0 before it is set and 1 after.
  for (const char* flag : {"L3AutoChecksum", "L3AutoLength", "L4AutoChecksum", "L4AutoLength"}) {
    SCOPED_TRACE(flag);
    const std::string get = std::string("Frame.Get") + flag + "Enabled";
    EXPECT_EQ(int32Of(ask(get, {frame_.pack()})), 0);
    ask(std::string("Frame.Set") + flag + "Enabled", {frame_.pack(), int32Node(1)});
    EXPECT_EQ(int32Of(ask(get, {frame_.pack()})), 1);
  }
  EXPECT_EQ(pairOf(ask("Frame.GetTagFormat", {frame_.pack(), int32Node(0)})), (std::vector<int>{0, 2}));
  EXPECT_EQ(pairOf(ask("Frame.GetTagFormat", {frame_.pack(), int32Node(1)})), (std::vector<int>{1, 0}));
  EXPECT_EQ(pairOf(ask("Frame.GetTagMetrics", {frame_.pack(), int32Node(0)})), (std::vector<int>{8, 1}));
  EXPECT_EQ(pairOf(ask("Frame.GetTagMetrics", {frame_.pack(), int32Node(1)})), (std::vector<int>{4, 1}));
  // Automatic: each tag at the end; once the time stamp is enabled, the
  // sequence number makes way for it.
  const auto position = [&](int type) { return int32Of(ask("Frame.GetTagPosition", {frame_.pack(), int32Node(type)})); };
  // With only the sequence number enabled, it sits at the end: position 4.
  EXPECT_EQ(position(1), 4);
  // Enabling type 0 (the time stamp) takes position 8 and pushes the sequence number to 12.
  ask("Frame.EnableTag", {frame_.pack(), int32Node(0), int32Node(1)});
  EXPECT_EQ(position(0), 8);
  EXPECT_EQ(position(1), 12);
  ask("Frame.SetTagPosition", {frame_.pack(), int32Node(0), int32Node(30)});
  // A manual position is read back as given.
  EXPECT_EQ(position(0), 30);
  EXPECT_EQ(position(1), 4) << "the end is free again";
  ask("Frame.SetAutomaticTagPosition", {frame_.pack(), int32Node(0)});
  // Going back to automatic puts the time stamp at 8 again.
  EXPECT_EQ(position(0), 8);
}

TEST_F(StreamCommandsTest, FieldModifiersReadBackWhatTheServerAdjusted) {
  const RemoteId modifier = create("FrameModifier.AddIncrementalFieldModifier", frame_);
  const auto get = [&](const char* name) {
    return int64Of(ask(std::string("FrameModifier.GetFieldModifier") + name, {modifier.pack()}));
  };
  // Default incremental modifier: offset 18 and length 2, so the maximum is 65535.
  EXPECT_EQ(int32Of(ask("FrameModifier.GetFieldModifierOffset", {modifier.pack()})), 18);
  EXPECT_EQ(int32Of(ask("FrameModifier.GetFieldModifierLength", {modifier.pack()})), 2);
  EXPECT_EQ(get("InitialValue"), 0);
  EXPECT_EQ(get("MaximumValue"), 65535);
  ask("FrameModifier.SetFieldModifierMinimumValue", {modifier.pack(), int64Node(1000)});
  EXPECT_EQ(get("MinimumValue"), 1000);
  // Raising the minimum above the initial value of 0 moves the initial value to 1000.
  EXPECT_EQ(get("InitialValue"), 1000) << "moved into the new range";
  ask("FrameModifier.SetFieldModifierValueStep", {modifier.pack(), int64Node(-2)});
  EXPECT_EQ(get("ValueStep"), -2);
  ask("FrameModifier.SetFieldModifierLength", {modifier.pack(), int32Node(1)});
  EXPECT_EQ(get("MaximumValue"), 255);
  // With length 1 the maximum becomes 255, and the minimum of 1000 no longer fits, so it is read
  // back as 255.
  EXPECT_EQ(get("MinimumValue"), 255);

  const RemoteId other = create("Frame.Create", stream_);
  const RemoteId random = create("FrameModifier.AddRandomFieldModifier", other);
  for (const char* name : {"FrameModifier.GetFieldModifierInitialValue", "FrameModifier.GetFieldModifierValueStep"}) {
    // Random modifiers refuse the initial-value and step reads.
    EXPECT_EQ(refusal(name, {random.pack()}).typeNames(), kInvalidConfig) << name;
  }
  const auto second = refusal("FrameModifier.AddIncrementalFieldModifier", {other.pack()});
  // A frame takes one modifier only; a second is refused with this chain and message.
  EXPECT_EQ(second.typeNames(), (Names{"DomainError", "ConfigError", "UnsupportedConfig"}));
  EXPECT_EQ(second.message(), "Multiple Frame Field Modifiers");
  ask("FrameModifier.DestroyFieldModifier", {random.pack()});
  EXPECT_FALSE(bench().model().object(random).has_value());
  // The destroyed modifier is gone from the model, so adding another to the same frame succeeds.
  create("FrameModifier.AddIncrementalFieldModifier", other);  // the slot is free again
}

TEST_F(StreamCommandsTest, ValuesOutOfRangeGetTheServersErrors) {
  const RemoteId modifier = create("FrameModifier.AddIncrementalFieldModifier", frame_);
  const Names too_small{"DomainError", "ConfigError", "FrameTooSmall"};
  const Names exceeds{"DomainError", "ConfigError", "FrameSizeExceedsMDL"};
  const Names bad_length{"DomainError", "ConfigError", "BadFrameLength"};
  const struct {
    const char* command;
    std::vector<RecursiveAttribute> arguments;
    Names names;
  } refused[] = {
      {"Frame.SetBytes", {frame_.pack(), textNode(std::string(59, 'x'))}, bad_length},
      {"Frame.SetBytes", {frame_.pack(), textNode(std::string(8193, 'x'))}, bad_length},
      {"Frame.SetGrowingSizeModifier", {frame_.pack(), int64Node(59), int64Node(100), int64Node(1), int64Node(1)}, too_small},
      {"Frame.SetGrowingSizeModifier", {frame_.pack(), int64Node(60), int64Node(9217), int64Node(1), int64Node(1)}, exceeds},
      {"Frame.SetGrowingSizeModifier", {frame_.pack(), int64Node(100), int64Node(60), int64Node(1), int64Node(1)}, kInvalidConfig},
      {"Frame.SetGrowingSizeModifier", {frame_.pack(), int64Node(60), int64Node(100), int64Node(0), int64Node(1)}, kInvalidConfig},
      {"Frame.SetRandomSizeModifier", {frame_.pack(), int64Node(-1), int64Node(100)}, too_small},
      {"Frame.SetTagPosition", {frame_.pack(), int32Node(0), int32Node(7)}, kInvalidConfig},
      {"Frame.SetTagPosition", {frame_.pack(), int32Node(1), int32Node(61)}, kInvalidConfig},
      {"Frame.EnableTag", {frame_.pack(), int32Node(2), int32Node(1)}, kInvalidConfig},
      {"FrameModifier.SetFieldModifierOffset", {modifier.pack(), int32Node(3)}, {"DomainError", "ConfigError", "UnsupportedConfig"}},
      {"FrameModifier.SetFieldModifierLength", {modifier.pack(), int32Node(9)}, kInvalidConfig},
      {"FrameModifier.SetFieldModifierMaximumValue", {modifier.pack(), int64Node(65536)}, kInvalidConfig},
      {"Stream.SetNumberOfFrames", {stream_.pack(), int64Node(-2)}, kInvalidConfig},
      {"Stream.SetInterFrameGap", {stream_.pack(), int64Node(-1)}, kInvalidConfig},
      {"Stream.SetMultipleBurstModifier", {stream_.pack(), int64Node(10), int64Node(0)}, kInvalidConfig},
      {"Stream.SetNormalDistributionModifier", {stream_.pack(), int64Node(-1)}, kInvalidConfig},
      {"Stream.SetIntervalDuration", {stream_.pack(), int64Node(999999)}, kInvalidConfig},
      {"Frame.SetIntervalBufferLength", {frame_.pack(), int64Node(0)}, kInvalidConfig},
  };
  for (const auto& c : refused) {
    // Commands repeat across rows, so the trace adds the last argument to tell them apart.
    SCOPED_TRACE(std::string(c.command) + " " + Quorvane::RPC::describeAttribute(c.arguments.back()));
    EXPECT_EQ(refusal(c.command, c.arguments).typeNames(), c.names);
  }
  // For the oversized range the message names 9216, not the 9217 given.
  EXPECT_EQ(refusal("Frame.SetGrowingSizeModifier", {frame_.pack(), int64Node(60), int64Node(9217), int64Node(1), int64Node(1)})
                .message(),
            "9216");
  // For the undersized range the message names the given 59.
  EXPECT_EQ(refusal("Frame.SetGrowingSizeModifier", {frame_.pack(), int64Node(59), int64Node(100), int64Node(1), int64Node(1)})
                .message(),
            "59");
  // Refused values leave everything as it was.
  EXPECT_EQ(int32Of(ask("FrameModifier.GetFieldModifierLength", {modifier.pack()})), 2);
  // The interval duration keeps its default of 1000000000 after the refused 999999.
  EXPECT_EQ(int64Of(ask("Stream.GetIntervalDuration", {stream_.pack()})), 1000000000);
  // The buffer length keeps its default of 10 after the refused 0.
  EXPECT_EQ(int64Of(ask("Frame.GetIntervalBufferLength", {frame_.pack()})), 10);
}

TEST_F(StreamCommandsTest, ARunningStreamKeepsItsSettingsAndFramesButTakesFrameChanges) {
  // Every row below is refused only because the stream is running.
  action("Stream.Start", stream_);
  const struct {
    const char* command;
    std::vector<RecursiveAttribute> arguments;
  } refused[] = {
      {"Stream.SetNumberOfFrames", {stream_.pack(), int64Node(5)}},
      {"Stream.SetInterFrameGap", {stream_.pack(), int64Node(5)}},
      {"Stream.SetInitialTimeToWait", {stream_.pack(), int64Node(5)}},
      {"Stream.SetMultipleBurstModifier", {stream_.pack(), int64Node(5), int64Node(5)}},
      {"Stream.SetNormalDistributionModifier", {stream_.pack(), int64Node(5)}},
      {"Frame.Create", {stream_.pack()}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(refusal(c.command, c.arguments).typeNames(), kDuringRun);
  }
  // The refused Frame.Create left the fixture's single frame.
  EXPECT_EQ(bench().model().objectIds("Frame").size(), 1u) << "no frame was made";
  // Frame bytes and the interval duration are still accepted while the stream runs.
  ask("Frame.SetBytes", {frame_.pack(), textNode(std::string(64, 'y'))});
  ask("Stream.SetIntervalDuration", {stream_.pack(), int64Node(2000000)});  // results may change
  // Once stopped, the stream accepts settings again.
  action("Stream.Stop", stream_);
  set("Stream.SetInterFrameGap", stream_, {5});
}

TEST_F(StreamCommandsTest, RemovalTakesChildrenAndStopsRuns) {
  const RemoteId modifier = create("FrameModifier.AddRandomFieldModifier", frame_);
  const RemoteId second = create("Frame.Create", stream_);
  action("Stream.Start", stream_);
  // Destroying one frame of a running stream stops its run.
  ask("Frame.Destroy", {second.pack()});
  // A first status element of 1 is the stopped value, as in the schedule-group test.
  EXPECT_EQ(runtimeStatus(stream_).at(0), 1) << "a run cannot go on without one of its frames";
  ask("Stream.Destroy", {stream_.pack()});
  // Destroying the stream also removes its frames and their modifier from the model.
  for (const RemoteId& gone : {stream_, frame_, modifier, second}) {
    EXPECT_FALSE(bench().model().object(gone).has_value()) << gone.toString();
  }
  // Ids of destroyed objects are refused like unknown ids.
  EXPECT_EQ(refusal("Frame.SetBytes", {frame_.pack(), textNode(std::string(60, 'a'))}).typeNames(), kInvalidConfig);

  const RemoteId other = stream(port_);
  create("Frame.Create", other);
  action("Stream.Start", other);
  // Destroying the port removes a running stream on it together with its frame.
  ask("Port.Destroy", {port_.pack()});
  EXPECT_TRUE(bench().model().objectIds("Stream").empty());
  EXPECT_TRUE(bench().model().objectIds("Frame").empty());
}

TEST_F(StreamCommandsTest, BatchesAnswerEveryIdInOrderOrRefuseTheWhole) {
  const RemoteId second = stream(port_);
  set("Stream.SetIntervalDuration", second, {5000000});
  const std::vector<RemoteId> ids{second, stream_};
  // Replies follow the order of the ids: second comes first, with its interval of 5000000 under id
  // 170.
  const auto& replies = listOf(ask("Stream.GetCounters/Batch", {Quorvane::RPC::packRemoteIds(ids)}));
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(testing_support::counterTable(listOf(replies[0]).at(1)).at(170), 5000000);
  EXPECT_EQ(testing_support::counterTable(listOf(replies[1]).at(1)).at(170), 1000000000);
  for (const char* command : {"Stream.GetHistoryCounters/Batch", "Stream.GetRuntimeStatus/Batch"}) {
    // Each stream batch command answers one element per id.
    EXPECT_EQ(listOf(ask(command, {Quorvane::RPC::packRemoteIds(ids)})).size(), 2u) << command;
  }
  for (const char* command :
       {"Frame.GetCumulativeSnapshot/Batch", "Frame.GetHistoryCounters/Batch", "Frame.GetFrameSizeModifierResult/Batch"}) {
    EXPECT_EQ(listOf(ask(command, {Quorvane::RPC::packRemoteIds({frame_})})).size(), 1u) << command;
  }
  // An empty int list counts as an empty id list and gives an empty reply.
  EXPECT_EQ(listOf(ask("Stream.GetCounters/Batch", {Quorvane::RPC::makeIntAttribute({})})).size(), 0u) << "no ids: INT32[]";
  // One id of the wrong type refuses the whole batch rather than answering the valid ids.
  EXPECT_EQ(refusal("Stream.GetCounters/Batch", {Quorvane::RPC::packRemoteIds({stream_, frame_})}).typeNames(),
            kInvalidConfig);
}

TEST_F(StreamCommandsTest, ScheduleGroupsStartAndStopTheirStreams) {
  ask("ScheduleGroup.Start", {Quorvane::RPC::packRemoteIds({stream_})});
  // The status becomes {2, 0, 0} while the group runs and {1, 0, 0} after it stops.
  EXPECT_EQ(runtimeStatus(stream_), (std::vector<int>{2, 0, 0}));
  ask("ScheduleGroup.Stop", {Quorvane::RPC::packRemoteIds({stream_})});
  EXPECT_EQ(runtimeStatus(stream_), (std::vector<int>{1, 0, 0}));
}

}  // namespace
