#include "sim/result_commands.h"

#include <vector>

#include "rpc/remote_errors.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using rpc::RecursiveAttribute;

namespace {

// The ports of a batch, all checked before any reply is built.
std::vector<const PortModel*> batchPorts(ModelState& state, const ArgumentReader& arguments) {
  std::vector<const PortModel*> ports;
  for (const rpc::RemoteId& id : arguments.ids(0)) ports.push_back(&state.port(id));
  return ports;
}

RecursiveAttribute counterBatch(ModelState& state, const ArgumentReader& arguments) {
  std::vector<RecursiveAttribute> items;
  for (const PortModel* port : batchPorts(state, arguments)) items.push_back(port->counters());
  return rpc::makeListAttribute(std::move(items));
}

RecursiveAttribute historyBatch(ModelState& state, const ArgumentReader& arguments) {
  const std::vector<const PortModel*> ports = batchPorts(state, arguments);
  size_t samples = 0;
  for (const PortModel* port : ports) samples += 2 * (port->completedIntervals() + 1);
  if (samples > ResultCommands::kMaximumSamplesPerReply) {
    throw remote::TechnicalError(arguments.command() + ": the reply would hold " + std::to_string(samples) +
                                 " samples, more than " + std::to_string(ResultCommands::kMaximumSamplesPerReply));
  }
  std::vector<RecursiveAttribute> items;
  items.reserve(ports.size());
  for (const PortModel* port : ports) items.push_back(port->history());
  return rpc::makeListAttribute(std::move(items));
}

}  // namespace

void ResultCommands::install(CommandSet& commands) {
  commands.add("Port.GetCounters", [](ModelState& state, const ArgumentReader& arguments) {
    return state.port(arguments.id(0)).counters();
  });
  commands.add("Port.GetCounters/Batch", counterBatch);
  commands.add("Port.GetHistoryCounters", [](ModelState& state, const ArgumentReader& arguments) {
    return state.port(arguments.id(0)).history();
  });
  commands.add("Port.GetHistoryCounters/Batch", historyBatch);
}

}  // namespace sim
