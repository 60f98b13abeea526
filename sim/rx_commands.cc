/*
 * Registers every receiver command by combining the shapes in rx_command_helpers. Each receiver
 * kind has a lookup that checks the id against its kind and then fetches its model from
 * state.rx(). The install functions use that lookup to wire the lifetime, filter, clear, tag,
 * sampling and result commands. Capture also gets paging commands, whose batch form shares one
 * byte budget across all its pages.
 */
#include "sim/rx_commands.h"

#include <string>
#include <utility>
#include <vector>

#include "sim/rx_command_helpers.h"
#include "sim/rx_state.h"

namespace sim {

namespace rpc = Quorvane::RPC;

using command_helpers::int32Value;
using command_helpers::int64Value;
using command_helpers::none;
using command_helpers::on;
using rx_command_helpers::action;
using rx_command_helpers::HistorySamples;
using rx_command_helpers::installFilter;
using rx_command_helpers::installLifetime;
using rx_command_helpers::installResult;
using rx_command_helpers::installSampling;
using rx_command_helpers::installTag;
using rx_command_helpers::OneSample;

namespace {

// Each lookup calls state.object with the kind first and discards the result, so that check of the
// id runs before the model is fetched from RxState.
TriggerModel& triggerOf(ModelState& state, const rpc::RemoteId& id) {
  state.object(id, RxState::kTrigger);
  return state.rx().trigger(id);
}

SizeDistributionModel& distributionOf(ModelState& state, const rpc::RemoteId& id) {
  state.object(id, RxState::kSizeDistribution);
  return state.rx().sizeDistribution(id);
}

// Both latency kinds share LatencyModel. Basic maps to Kind::Basic and Tracker maps to
// Kind::Distribution.
LatencyModel& basicOf(ModelState& state, const rpc::RemoteId& id) {
  state.object(id, RxState::kLatencyBasic);
  return state.rx().latency(id, LatencyModel::Kind::Basic);
}

LatencyModel& trackerOf(ModelState& state, const rpc::RemoteId& id) {
  state.object(id, RxState::kLatencyTracker);
  return state.rx().latency(id, LatencyModel::Kind::Distribution);
}

OutOfSequenceModel& sequenceOf(ModelState& state, const rpc::RemoteId& id) {
  state.object(id, RxState::kOutOfSequence);
  return state.rx().outOfSequence(id);
}

CaptureModel& captureOf(ModelState& state, const rpc::RemoteId& id) {
  state.object(id, RxState::kCapture);
  return state.rx().capture(id);
}

// A filter takes effect alone: the counters go on until the client clears them.
const auto kNothingMore = [](auto&) {};

// The history and snapshot results of a sampled receiver under `ns`.
template <class Lookup>
void installCounters(CommandSet& commands, const std::string& ns, Lookup lookup) {
  // A snapshot counts as one sample in a batch. A history counts as 2 * (intervals to hand out +
  // 1) samples.
  installResult(commands, ns + ".GetCounters", lookup, [](auto& receiver) { return receiver.counters(); },
                OneSample());
  installResult(commands, ns + ".GetHistoryCounters", lookup, [](auto& receiver) { return receiver.takeHistory(); },
                HistorySamples());
  installSampling(commands, ns, lookup);
}

void installTrigger(CommandSet& commands) {
  // The kind's name serves both as the object kind for creation and as the command namespace. Only
  // the create command has its own name, "CreateBasic".
  const std::string ns = RxState::kTrigger;
  installLifetime(commands, ns, "Trigger.CreateBasic", "Trigger.Destroy",
                  [](ModelState& state, const rpc::RemoteId& id, const rpc::RemoteId& port) {
                    // The receiver is given the model's current time when it is created.
                    state.rx().addTrigger(id, port, state.now());
                  });
  installFilter(commands, ns, triggerOf, kNothingMore);
  // Clearing a trigger resets its history. Its filter is not touched.
  commands.add("Trigger.ClearCounters", action(triggerOf, [](TriggerModel& trigger) { trigger.history().reset(); }));
  installCounters(commands, ns, triggerOf);
}

void installSizeDistribution(CommandSet& commands) {
  const std::string ns = RxState::kSizeDistribution;
  installLifetime(commands, ns, ns + ".Create", ns + ".Destroy",
                  [](ModelState& state, const rpc::RemoteId& id, const rpc::RemoteId& port) {
                    state.rx().addSizeDistribution(id, port, state.now());
                  });
  installFilter(commands, ns, distributionOf, kNothingMore);
  // The size distribution gets only a snapshot result: it has no tag, sampling or history
  // commands.
  commands.add(ns + ".ClearCounters", action(distributionOf, [](SizeDistributionModel& model) { model.clear(); }));
  installResult(commands, ns + ".GetCounters", distributionOf,
                [](SizeDistributionModel& model) { return model.counters(); }, OneSample());
}

template <class Lookup>
void installLatency(CommandSet& commands, const std::string& ns, LatencyModel::Kind kind, Lookup lookup,
                    const std::string& clear) {
  // Each latency kind gets its own create and destroy commands. The lambda captures the kind so
  // that each one adds the right LatencyModel kind.
  installLifetime(commands, ns, ns + ".Create", ns + ".Destroy",
                  [kind](ModelState& state, const rpc::RemoteId& id, const rpc::RemoteId& port) {
                    state.rx().addLatency(id, kind, port, state.now());
                  });
  installFilter(commands, ns, lookup, kNothingMore);
  // The clear command is named by the caller: "ClearCounters" for Basic and "Reset" for Tracker.
  commands.add(ns + "." + clear, action(lookup, [](LatencyModel& model) { model.history().reset(); }));
  installTag(commands, ns, lookup);
  installCounters(commands, ns, lookup);
}

void installTrackerRange(CommandSet& commands) {
  // These commands look up ids through trackerOf, so the id of a Basic latency receiver fails the
  // lookup.
  commands.add("Latency.Tracker.GetRange", on(1, trackerOf, [](LatencyModel& model, const ArgumentReader&, ModelState&) {
                 return rpc::makeListAttribute({int64Value(model.rangeMinimum()), int64Value(model.rangeMaximum())});
               }));
  commands.add("Latency.Tracker.SetRange",
               on(3, trackerOf, [](LatencyModel& model, const ArgumentReader& arguments, ModelState&) {
                 // Argument 1 is the minimum and argument 2 is the maximum, so the command takes 3
                 // arguments with the id.
                 model.setRange(arguments.int64(1), arguments.int64(2));
                 return none();
               }));
  commands.add("Latency.Tracker.GetBucketCount",
               on(1, trackerOf, [](LatencyModel&, const ArgumentReader&, ModelState&) {
                 // The count is a constant, but the id is still looked up, so an unknown id is
                 // still refused.
                 return int32Value(LatencyModel::kBucketCount);
               }));
  commands.add("Latency.Tracker.GetBucketWidth",
               on(1, trackerOf, [](LatencyModel& model, const ArgumentReader&, ModelState&) {
                 return int64Value(model.bucketWidth());
               }));
}

void installOutOfSequence(CommandSet& commands) {
  const std::string ns = RxState::kOutOfSequence;
  installLifetime(commands, ns, ns + ".Create", ns + ".Destroy",
                  [](ModelState& state, const rpc::RemoteId& id, const rpc::RemoteId& port) {
                    state.rx().addOutOfSequence(id, port, state.now());
                  });
  installFilter(commands, ns, sequenceOf, kNothingMore);
  commands.add(ns + ".ClearCounters", action(sequenceOf, [](OutOfSequenceModel& model) { model.clear(); }));
  // Unlike the trigger and the size distribution, out-of-sequence receivers carry tag commands.
  installTag(commands, ns, sequenceOf);
  installCounters(commands, ns, sequenceOf);
}

void installCapture(CommandSet& commands) {
  const std::string ns = RxState::kCapture;
  // A capture is created with "Capture.Add" rather than ".Create".
  installLifetime(commands, ns, "Capture.Add", "Capture.Destroy",
                  [](ModelState& state, const rpc::RemoteId& id, const rpc::RemoteId& port) {
                    state.rx().addCapture(id, port, state.now());
                  });
  installFilter(commands, ns, captureOf, kNothingMore);
  commands.add("Capture.Start", action(captureOf, [](CaptureModel& capture) { capture.start(); }));
  commands.add("Capture.Stop", action(captureOf, [](CaptureModel& capture) { capture.stop(); }));
  commands.add("Capture.Clear", action(captureOf, [](CaptureModel& capture) { capture.clear(); }));
  commands.add("Capture.GetStatus", on(1, captureOf, [](CaptureModel& capture, const ArgumentReader&, ModelState&) {
                 return capture.status();
               }));
  commands.add("Capture.GetFrames",
               on(3, captureOf, [](CaptureModel& capture, const ArgumentReader& arguments, ModelState&) {
                 // Each single page request starts with the full byte budget.
                 size_t budget = CaptureModel::kMaximumPageBytes;
                 return capture.page(arguments.int64(1), arguments.int64(2), budget);
               }));
  commands.add("Capture.GetFrames/Batch", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(3);
    const std::vector<rpc::RemoteId> ids = arguments.ids(0);
    // Offsets and counts are read against the number of ids. The size check below refuses a
    // mismatch.
    const std::vector<int64_t> offsets = arguments.int64s(1, ids.size());
    const std::vector<int64_t> counts = arguments.int64s(2, ids.size());
    if (offsets.size() != ids.size() || counts.size() != ids.size()) {
      arguments.fail("takes one offset and one count per id");
    }
    std::vector<CaptureModel*> captures;
    // Every id is resolved before any page is built, so one unknown id refuses the whole batch
    // before any capture is read.
    for (const rpc::RemoteId& id : ids) captures.push_back(&captureOf(state, id));
    // One budget is passed to the pages in id order, so they share a single reply's bytes.
    size_t budget = CaptureModel::kMaximumPageBytes;
    std::vector<rpc::RecursiveAttribute> pages;
    for (size_t i = 0; i < captures.size(); ++i) pages.push_back(captures[i]->page(offsets[i], counts[i], budget));
    return rpc::makeListAttribute(std::move(pages));
  });
}

}  // namespace

void RxCommands::install(CommandSet& commands) {
  installTrigger(commands);
  installSizeDistribution(commands);
  // Tracker range commands are added after installLatency; they only add commands that
  // installLatency does not register.
  installLatency(commands, RxState::kLatencyBasic, LatencyModel::Kind::Basic, basicOf, "ClearCounters");
  installLatency(commands, RxState::kLatencyTracker, LatencyModel::Kind::Distribution, trackerOf, "Reset");
  installTrackerRange(commands);
  installOutOfSequence(commands);
  installCapture(commands);
}

}  // namespace sim
