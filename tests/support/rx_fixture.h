#ifndef TRELLIMOND_TESTS_SUPPORT_RX_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_RX_FIXTURE_H_

// A port on a modelled server whose receive analysers are answered by
// handlers of the test (on top of the transmit handlers of TxFixture, so
// that frames and their tags are at hand): every receive command is
// answered here with a plain default that a test replaces (Answer, Fail,
// Handle), whatever the model serves. The receive results' "/Batch" forms
// are reported only when a test offers them (Offer) before it connects.
//
// The defaults: creating commands answer a new INT64 id (from 8001 up);
// setters, actions and destroys answer "done"; the tag reads answer
// position 12, format [type, 2] (type 1 for OutOfSequence) and metrics
// [8, 1]; the sampling settings answer 1 s and 60; "Latency.Tracker.GetRange"
// answers [0, 1 s[, GetBucketCount 10 and GetBucketWidth 100 ms; the
// counters answer kRefreshTime with an empty table (and no buckets, no
// sizes), the histories no samples; "Capture.GetStatus" answers an empty
// table and "Capture.GetFrames" no frames.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "sim/request.h"
#include "tests/support/tx_fixture.h"

namespace testing_support {

namespace rx {

// LIST[INT64[time], table, INT64 buckets]: a latency-distribution snapshot.
inline rpc::RecursiveAttribute DistributionRecord(int64_t time, const rpc::RecursiveAttribute& table,
                                                  std::vector<int64_t> buckets) {
  return rpc::makeListAttribute({rpc::makeInt64Attribute({time}), table, rpc::makeInt64Attribute(std::move(buckets))});
}

// LIST[INT64[time], LIST interval tables, LIST cumulative tables, LIST
// interval buckets, LIST cumulative buckets]: a latency-distribution history.
inline rpc::RecursiveAttribute DistributionHistory(int64_t time, std::vector<rpc::RecursiveAttribute> interval,
                                                   std::vector<rpc::RecursiveAttribute> cumulative,
                                                   std::vector<rpc::RecursiveAttribute> interval_buckets,
                                                   std::vector<rpc::RecursiveAttribute> cumulative_buckets) {
  return rpc::makeListAttribute(
      {rpc::makeInt64Attribute({time}), rpc::makeListAttribute(std::move(interval)),
       rpc::makeListAttribute(std::move(cumulative)), rpc::makeListAttribute(std::move(interval_buckets)),
       rpc::makeListAttribute(std::move(cumulative_buckets))});
}

// One frame record of "Capture.GetFrames".
inline rpc::RecursiveAttribute FrameRecord(int64_t time, std::string bytes) {
  return rpc::makeListAttribute({rpc::makeInt64Attribute({time}), rpc::makeStringAttribute({std::move(bytes)})});
}

// LIST[INT64[time], LIST frames]: a page of "Capture.GetFrames".
inline rpc::RecursiveAttribute FramesPage(int64_t time, std::vector<rpc::RecursiveAttribute> frames) {
  return rpc::makeListAttribute({rpc::makeInt64Attribute({time}), rpc::makeListAttribute(std::move(frames))});
}

}  // namespace rx

class RxFixture : public TxFixture {
 protected:
  RxFixture() {
    for (const char* command : {"Trigger.CreateBasic", "SizeDistribution.Create", "OutOfSequence.Create",
                                "Latency.Basic.Create", "Latency.Tracker.Create", "Capture.Add"}) {
      Handle(command, [this](const sim::Request&, sim::Reply& reply) {
        reply.value(rpc::makeInt64Attribute({next_rx_id_++}));
      });
    }
    // What each kind offers: its actions, and whether it has tags and a
    // history.
    struct Kind {
      std::string name;
      std::vector<const char*> actions;
      bool tagged;
      bool history;
    };
    const Kind kinds[] = {
        {"Trigger", {"Destroy", "SetFilter", "ClearCounters"}, false, true},
        {"SizeDistribution", {"Destroy", "SetFilter", "ClearCounters"}, false, false},
        {"OutOfSequence", {"Destroy", "SetFilter", "ClearCounters"}, true, true},
        {"Latency.Basic", {"Destroy", "SetFilter", "ClearCounters"}, true, true},
        {"Latency.Tracker", {"Destroy", "SetFilter", "Reset", "SetRange"}, true, true},
        {"Capture", {"Destroy", "SetFilter", "Start", "Stop", "Clear"}, false, false},
    };
    for (const Kind& kind : kinds) {
      std::vector<std::string> actions(kind.actions.begin(), kind.actions.end());
      if (kind.tagged) {
        for (const char* tag : {"SetTagFormat", "SetTagMetrics", "SetTagPosition", "SetDefaultTagFormat",
                                "SetDefaultTagMetrics", "SetDefaultTagPosition"}) {
          actions.push_back(tag);
        }
        const int type = kind.name == "OutOfSequence" ? 1 : 0;
        Answer(kind.name + ".GetTagPosition", rpc::makeIntAttribute({12}));
        Answer(kind.name + ".GetTagFormat",
               rpc::makeListAttribute({rpc::makeIntAttribute({type}), rpc::makeIntAttribute({2})}));
        Answer(kind.name + ".GetTagMetrics",
               rpc::makeListAttribute({rpc::makeIntAttribute({8}), rpc::makeIntAttribute({1})}));
      }
      if (kind.history) {
        actions.push_back("SetIntervalDuration");
        actions.push_back("SetIntervalBufferLength");
        Answer(kind.name + ".GetIntervalDuration", rpc::makeInt64Attribute({1000000000}));
        Answer(kind.name + ".GetIntervalBufferLength", rpc::makeInt64Attribute({60}));
        Answer(kind.name + ".GetHistoryCounters", tx::HistoryRecord(kRefreshTime, {}, {}));
        Answer(kind.name + ".GetCounters", tx::SnapshotRecord(kRefreshTime, tx::Counters({})));
      }
      for (const std::string& action : actions) {
        Handle(kind.name + "." + action, [](const sim::Request&, sim::Reply& reply) { reply.done(); });
      }
    }
    Answer("Latency.Tracker.GetRange",
           rpc::makeListAttribute({rpc::makeInt64Attribute({0}), rpc::makeInt64Attribute({1000000000})}));
    Answer("Latency.Tracker.GetBucketCount", rpc::makeIntAttribute({10}));
    Answer("Latency.Tracker.GetBucketWidth", rpc::makeInt64Attribute({100000000}));
    Answer("Latency.Tracker.GetCounters", rx::DistributionRecord(kRefreshTime, tx::Counters({}), {}));
    Answer("Latency.Tracker.GetHistoryCounters", rx::DistributionHistory(kRefreshTime, {}, {}, {}, {}));
    Answer("SizeDistribution.GetCounters",
           rpc::makeListAttribute({rpc::makeInt64Attribute({kRefreshTime}), tx::Counters({}), tx::Counters({})}));
    Answer("Capture.GetStatus", tx::Counters({}));
    Answer("Capture.GetFrames", rx::FramesPage(kRefreshTime, {}));
    // The receive results' batch forms, should the model serve them, only
    // once a test offers them.
    std::vector<std::string> batches;
    for (const std::string& name : model_.commandNames()) {
      const bool batch = name.size() > 6 && name.compare(name.size() - 6, 6, "/Batch") == 0;
      if (batch && IsReceiveCommand(name)) batches.push_back(name);
    }
    Withhold(batches);
  }
  ~RxFixture() noexcept override {}

  // A port, made on first use.
  API::TrellimondPort* Port() {
    if (port_ == nullptr) port_ = NewPort();
    return port_;
  }

  // The id text ("INT64[8001]") of the next object a creating command makes.
  std::string NextIdText() const { return "INT64[" + std::to_string(next_rx_id_.load()) + "]"; }

 private:
  static bool IsReceiveCommand(const std::string& name) {
    for (const char* prefix : {"Trigger.", "SizeDistribution.", "OutOfSequence.", "Latency.", "Capture."}) {
      if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  std::atomic<int64_t> next_rx_id_{8001};
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_RX_FIXTURE_H_
