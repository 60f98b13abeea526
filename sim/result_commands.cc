/*
 * Registers the port result commands. The single forms look up one port by the id in the first
 * argument and reply with its counters or its history. The batch forms give command_helpers::batch
 * a lookup, a reply function and a per-port sample count, which it checks against
 * kMaximumSamplesPerReply.
 */
#include "sim/result_commands.h"

#include "sim/command_helpers.h"

namespace sim {

namespace rpc = Quorvane::RPC;

using rpc::RecursiveAttribute;

namespace {

PortModel& portOf(ModelState& state, const rpc::RemoteId& id) { return state.port(id); }

RecursiveAttribute counters(const PortModel& port) { return port.counters(); }
RecursiveAttribute history(PortModel& port) { return port.takeHistory(); }
// A snapshot reply counts as a single sample toward the batch limit.
size_t oneSample(const PortModel&) { return 1; }
// Both lists of a history: the completed intervals not handed out yet and
// the running one.
size_t historySamples(const PortModel& port) { return 2 * (port.intervalsToHandOut() + 1); }

}  // namespace

void ResultCommands::install(CommandSet& commands) {
  commands.add("Port.GetCounters", [](ModelState& state, const ArgumentReader& arguments) {
    return state.port(arguments.id(0)).counters();
  });
  commands.add("Port.GetCounters/Batch", command_helpers::batch(portOf, counters, oneSample, kMaximumSamplesPerReply));
  commands.add("Port.GetHistoryCounters", [](ModelState& state, const ArgumentReader& arguments) {
    return state.port(arguments.id(0)).takeHistory();
  });
  // Example: for 3 ports that each have 4 intervals to hand out, the batch counts 3 * 2 * (4 + 1)
  // = 30 samples against the limit.
  commands.add("Port.GetHistoryCounters/Batch",
               command_helpers::batch(portOf, history, historySamples, kMaximumSamplesPerReply));
}

}  // namespace sim
