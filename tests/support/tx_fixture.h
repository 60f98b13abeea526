#ifndef TRELLIMOND_TESTS_SUPPORT_TX_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_TX_FIXTURE_H_

// A port on a modelled server whose streams, frames and field modifiers are
// answered by handlers of the test: the model creates and destroys streams,
// every other transmit command is answered here, with a plain default that
// a test replaces (Answer, Fail, Handle) before or after connecting. The
// optional commands (the frames' switch reads, the "/Batch" forms) are
// offered only when a test asks for them with Offer before it connects.
//
// The defaults: creating commands answer a new INT64 id (from 7001 up);
// setters, actions and destroys answer "done"; "Port.GetMaximumMDL" answers
// kMaximumMdl; the tag reads answer position 12, format [0, 2] and metrics
// [8, 1]; the field modifiers' reads answer 56, 2, 0, 0, 65535 and 1; the
// sampling settings answer 1 s and 60; the counters answer kRefreshTime with
// an empty table, and the histories no samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "api/server/trellimond_port.h"
#include "api/tx/frame.h"
#include "api/tx/stream.h"
#include "rpc/recursive_attribute.h"
#include "sim/request.h"
#include "tests/support/model_server_fixture.h"

namespace testing_support {

namespace rpc = Quorvane::RPC;

// The reply builders of the transmit results (apart from the port's own).
namespace tx {

// A counter table node: LIST[INT32 ids, INT64 values].
inline rpc::RecursiveAttribute CounterTableNode(std::vector<int> ids, std::vector<int64_t> values) {
  return rpc::makeListAttribute({rpc::makeIntAttribute(std::move(ids)), rpc::makeInt64Attribute(std::move(values))});
}

// A table holding the counters `pairs` ({id, value}...).
inline rpc::RecursiveAttribute Counters(const std::vector<std::pair<int, int64_t>>& pairs) {
  std::vector<int> ids;
  std::vector<int64_t> values;
  for (const auto& pair : pairs) {
    ids.push_back(pair.first);
    values.push_back(pair.second);
  }
  return CounterTableNode(std::move(ids), std::move(values));
}

// A sample with the time stamp `time` and the packet count `packets`.
inline rpc::RecursiveAttribute SampleAt(int64_t time, int64_t packets = 0) {
  return Counters({{120, time}, {100, packets}});
}

// LIST[INT64[time], table]: a snapshot reply.
inline rpc::RecursiveAttribute SnapshotRecord(int64_t time, const rpc::RecursiveAttribute& table) {
  return rpc::makeListAttribute({rpc::makeInt64Attribute({time}), table});
}

// LIST[INT64[time], LIST interval, LIST cumulative]: a history reply.
inline rpc::RecursiveAttribute HistoryRecord(int64_t time, std::vector<rpc::RecursiveAttribute> interval,
                                             std::vector<rpc::RecursiveAttribute> cumulative) {
  return rpc::makeListAttribute({rpc::makeInt64Attribute({time}), rpc::makeListAttribute(std::move(interval)),
                                 rpc::makeListAttribute(std::move(cumulative))});
}

// LIST[INT64[time], LIST[INT32 keys, INT32 codes]]: a run-time status reply.
inline rpc::RecursiveAttribute StatusRecord(int64_t time, std::vector<int> keys, std::vector<int> codes) {
  return rpc::makeListAttribute(
      {rpc::makeInt64Attribute({time}),
       rpc::makeListAttribute({rpc::makeIntAttribute(std::move(keys)), rpc::makeIntAttribute(std::move(codes))})});
}

}  // namespace tx

class TxFixture : public ModelServerFixture {
 protected:
  static constexpr int32_t kMaximumMdl = 9000;
  static constexpr int64_t kRefreshTime = 5000;

  TxFixture() {
    for (const char* command : {"Frame.Create", "FrameModifier.AddIncrementalFieldModifier",
                                "FrameModifier.AddRandomFieldModifier"}) {
      Handle(command, [this](const sim::Request&, sim::Reply& reply) {
        reply.value(rpc::makeInt64Attribute({next_id_++}));
      });
    }
    for (const char* command :
         {"Frame.Destroy", "Frame.SetBytes", "Frame.SetL3AutoChecksumEnabled", "Frame.SetL3AutoLengthEnabled",
          "Frame.SetL4AutoChecksumEnabled", "Frame.SetL4AutoLengthEnabled", "Frame.ClearCounters", "Frame.EnableTag",
          "Frame.SetTagPosition", "Frame.SetAutomaticTagPosition", "Frame.SetIntervalDuration",
          "Frame.SetIntervalBufferLength", "Frame.SetGrowingSizeModifier", "Frame.SetRandomSizeModifier",
          "Stream.SetNumberOfFrames", "Stream.SetInterFrameGap", "Stream.SetInitialTimeToWait", "Stream.Start",
          "Stream.Stop", "Stream.ClearCounters", "Stream.SetIntervalDuration", "Stream.SetIntervalBufferLength",
          "Stream.SetMultipleBurstModifier", "Stream.SetNormalDistributionModifier",
          "FrameModifier.DestroyFieldModifier", "FrameModifier.SetFieldModifierOffset",
          "FrameModifier.SetFieldModifierLength", "FrameModifier.SetFieldModifierInitialValue",
          "FrameModifier.SetFieldModifierMinimumValue", "FrameModifier.SetFieldModifierMaximumValue",
          "FrameModifier.SetFieldModifierValueStep"}) {
      Handle(command, [](const sim::Request&, sim::Reply& reply) { reply.done(); });
    }
    Answer("Port.GetMaximumMDL", rpc::makeIntAttribute({kMaximumMdl}));
    Answer("Frame.GetTagPosition", rpc::makeIntAttribute({12}));
    Answer("Frame.GetTagFormat", rpc::makeListAttribute({rpc::makeIntAttribute({0}), rpc::makeIntAttribute({2})}));
    Answer("Frame.GetTagMetrics", rpc::makeListAttribute({rpc::makeIntAttribute({8}), rpc::makeIntAttribute({1})}));
    Answer("FrameModifier.GetFieldModifierOffset", rpc::makeIntAttribute({56}));
    Answer("FrameModifier.GetFieldModifierLength", rpc::makeIntAttribute({2}));
    Answer("FrameModifier.GetFieldModifierInitialValue", rpc::makeInt64Attribute({0}));
    Answer("FrameModifier.GetFieldModifierMinimumValue", rpc::makeInt64Attribute({0}));
    Answer("FrameModifier.GetFieldModifierMaximumValue", rpc::makeInt64Attribute({65535}));
    Answer("FrameModifier.GetFieldModifierValueStep", rpc::makeInt64Attribute({1}));
    for (const char* owner : {"Stream", "Frame"}) {
      const std::string kind = owner;
      Answer(kind + ".GetIntervalDuration", rpc::makeInt64Attribute({1000000000}));
      Answer(kind + ".GetIntervalBufferLength", rpc::makeInt64Attribute({60}));
      Answer(kind + ".GetHistoryCounters", tx::HistoryRecord(kRefreshTime, {}, {}));
    }
    Answer("Stream.GetCounters", tx::SnapshotRecord(kRefreshTime, tx::Counters({})));
    Answer("Frame.GetCumulativeSnapshot", tx::SnapshotRecord(kRefreshTime, tx::Counters({})));
    Answer("Frame.GetFrameSizeModifierResult",
           rpc::makeListAttribute({rpc::makeInt64Attribute({kRefreshTime}), tx::Counters({}), tx::Counters({})}));
    Answer("Stream.GetRuntimeStatus", tx::StatusRecord(kRefreshTime, {}, {}));
    // The model serves every transmit command, the optional ones included:
    // they are reported only once a test offers them (or handles a "/Batch"
    // form itself).
    for (const std::string& name : model_.commandNames()) {
      const bool batch = name.size() > 6 && name.compare(name.size() - 6, 6, "/Batch") == 0;
      const bool transmit = name.rfind("Stream.", 0) == 0 || name.rfind("Frame.", 0) == 0;
      if ((batch && transmit) || (name.rfind("Frame.Get", 0) == 0 && name.find("AutoC") != std::string::npos) ||
          (name.rfind("Frame.Get", 0) == 0 && name.find("AutoL") != std::string::npos)) {
        withheld_.push_back(name);
      }
    }
    Report();
  }
  ~TxFixture() noexcept override {}

  // Handles `command` with `handler` from now on (and reports it, before
  // connecting).
  void Handle(const std::string& command, sim::StandInServer::Handler handler) {
    handled_.push_back(command);
    withheld_.erase(std::remove(withheld_.begin(), withheld_.end(), command), withheld_.end());
    stand_in_.handle(command, std::move(handler));
    Report();
  }
  // Answers `command` with code 100 and `value` from now on.
  void Answer(const std::string& command, const rpc::RecursiveAttribute& value) {
    Handle(command, [value](const sim::Request&, sim::Reply& reply) { reply.value(value); });
  }
  // Refuses `command` with the server's ConfigError "NotAllowed" from now on.
  void Fail(const std::string& command) {
    Handle(command, [](const sim::Request&, sim::Reply& reply) {
      reply.error({"DomainError", "ConfigError", "NotAllowed"}, "refused");
    });
  }
  // Offers the optional `commands` (answering them with `value`); before
  // connecting only.
  void Offer(const std::vector<std::string>& commands, const rpc::RecursiveAttribute& value) {
    for (const std::string& command : commands) Answer(command, value);
  }
  // Reports every command with a handler except `absent` and the optional
  // ones not offered; before connecting only.
  void Withhold(const std::vector<std::string>& absent) {
    withheld_.insert(withheld_.end(), absent.begin(), absent.end());
    Report();
  }

  // A new stream on a new port.
  API::Stream* NewStream() {
    if (port_ == nullptr) port_ = NewPort();
    return port_->TxStreamAdd();
  }

  // Forgets the requests so far, so that Sent() lists what follows.
  void Mark() { stand_in_.clearRequests(); }
  // The commands received since the last Mark, in order.
  std::vector<std::string> Sent() const { return CommandsReceived(); }
  // The argument text of the only `command` received since the last Mark.
  std::string OnlyArguments(const std::string& command) const {
    const std::vector<std::string> texts = Arguments(command);
    EXPECT_EQ(texts.size(), 1u) << command;
    return texts.empty() ? std::string() : texts.back();
  }
  // "LIST[<id>, <more>]": the arguments of a command on `object` with the
  // further argument texts `more` (such as "INT64[5]").
  template <class Object>
  static std::string Args(const Object& object, const std::vector<std::string>& more = {}) {
    std::string text = "LIST[" + IdText(object.getRemoteId());
    for (const std::string& part : more) text += ", " + part;
    return text + "]";
  }

  API::TrellimondPort* port_ = nullptr;

 private:
  // The command set reported to the library: the model's and the handled
  // commands, without the withheld ones.
  void Report() {
    std::vector<std::string> commands = model_.commandNames();
    commands.insert(commands.end(), handled_.begin(), handled_.end());
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [&](const std::string& name) {
                                    return std::find(withheld_.begin(), withheld_.end(), name) != withheld_.end();
                                  }),
                   commands.end());
    stand_in_.setCommands(std::move(commands));
  }

  std::vector<std::string> handled_;   // the commands given a handler here
  std::vector<std::string> withheld_;  // the commands not reported
  std::atomic<int64_t> next_id_{7001};
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_TX_FIXTURE_H_
