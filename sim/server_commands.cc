/*
 * Registers the handlers for the server-wide and interface commands, each of which turns part of
 * the model state or layout into an RPC reply node. Helpers build one reply shape each. Read-only
 * handlers read the layout or the state at each call, and only the port start and stop handlers
 * change anything.
 */
#include "sim/server_commands.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace sim {

namespace rpc = Quorvane::RPC;

using rpc::RecursiveAttribute;
using rpc::RemoteId;

namespace {

RecursiveAttribute text(std::string value) {
  return rpc::makeStringAttribute(rpc::makeStringAttributeVector(std::move(value)));
}

RecursiveAttribute int64Value(int64_t value) { return rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(value)); }

// One node of ids; no ids give an empty node of the server's id form.
RecursiveAttribute packIds(const std::vector<RemoteId>& ids, IdForm form) {
  if (!ids.empty()) return rpc::packRemoteIds(ids);
  return form == IdForm::Integer ? rpc::makeInt64Attribute({}) : rpc::makeStringAttribute({});
}

RecursiveAttribute interfaces(const ModelState& state) {
  std::vector<RecursiveAttribute> descriptions;
  // Index i pairs the state's physical interface with layout entry i, so both lists must have the
  // same length and order.
  for (size_t i = 0; i < state.physicalInterfaces().size(); ++i) {
    const ModelState::PhysicalInterface& physical = state.physicalInterfaces()[i];
    const PhysicalInterfaceLayout& layout = state.layout().physicalInterfaces[i];
    // The MAC address comes from the state, not the layout, because an empty layout address is
    // filled in by the model; every other text comes from the layout.
    descriptions.push_back(rpc::makeListAttribute({physical.otherId.pack(), physical.id.pack(),
                                                   packIds(physical.interfaceIds, state.layout().idForm),
                                                   text(layout.type), text(layout.linkStatus),
                                                   text(physical.macAddress), text(layout.vendorName),
                                                   text(layout.productName)}));
  }
  return rpc::makeListAttribute(std::move(descriptions));
}

RecursiveAttribute users(const ModelState& state) {
  std::vector<RemoteId> keys;
  std::vector<RecursiveAttribute> names;
  // Keys follow the order of the test interfaces in the state, and each interface scans every
  // port, so the cost grows with interfaces times ports.
  for (const RemoteId& interface : state.interfaceIds()) {
    std::vector<std::string> users;
    for (const auto& entry : state.ports()) {
      const PortModel& port = entry.second;
      // The linear find keeps only the first copy of each user text in first-seen order, so two
      // ports of one interface that both say "a@h" yield a single "a@h".
      if (port.interfaceId() == interface && std::find(users.begin(), users.end(), port.user()) == users.end()) {
        users.push_back(port.user());
      }
    }
    // Interfaces without ports are skipped on both lists, so keys and names stay parallel entry
    // for entry.
    if (users.empty()) continue;
    keys.push_back(interface);
    names.push_back(rpc::makeStringAttribute(std::move(users)));
  }
  return rpc::makeListAttribute({packIds(keys, state.layout().idForm), rpc::makeListAttribute(std::move(names))});
}

// Starts or stops every port of the request, or none when one id is unknown.
RecursiveAttribute startPorts(ModelState& state, const ArgumentReader& arguments, bool start) {
  // Every id is looked up before any port changes, so a failing lookup for any id ends the request
  // with every port as it was.
  std::vector<PortModel*> ports;
  for (const RemoteId& id : arguments.ids(0)) ports.push_back(&state.port(id));
  for (PortModel* port : ports) {
    if (start) {
      port->start();
    } else {
      port->stop();
    }
  }
  // An empty attribute serves as the reply that carries nothing.
  return RecursiveAttribute();
}

template <class Text>
CommandSet::Function constantText(Text pick) {
  return [pick](ModelState& state, const ArgumentReader&) { return text(pick(state.layout())); };
}

}  // namespace

void ServerCommands::install(CommandSet& commands) {
  commands.add("Server.GetType", constantText([](const ServerLayout& l) { return l.serviceType + " " + l.series; }));
  commands.add("Server.GetServiceType", constantText([](const ServerLayout& l) { return l.serviceType; }));
  commands.add("Server.GetSeries", constantText([](const ServerLayout& l) { return l.series; }));
  commands.add("Server.GetVersion", constantText([](const ServerLayout& l) { return l.version; }));
  commands.add("Server.GetMachineId", constantText([](const ServerLayout& l) { return l.machineId; }));
  commands.add("Server.GetServiceID", constantText([](const ServerLayout& l) { return l.serviceId; }));
  commands.add("Server.GetCurrentTimestamp",
               [](ModelState& state, const ArgumentReader&) { return int64Value(state.now()); });
  commands.add("Server.GetInterfaces", [](ModelState& state, const ArgumentReader&) { return interfaces(state); });
  commands.add("Server.GetUsers", [](ModelState& state, const ArgumentReader&) { return users(state); });
  commands.add("Server.StartPorts", [](ModelState& state, const ArgumentReader& arguments) {
    return startPorts(state, arguments, true);
  });
  commands.add("Server.StopPorts", [](ModelState& state, const ArgumentReader& arguments) {
    return startPorts(state, arguments, false);
  });
  commands.add("Interface.GetSpeed", [](ModelState& state, const ArgumentReader& arguments) {
    return int64Value(state.interfaceLayout(arguments.id(0)).speed);
  });
  commands.add("Interface.GetSwitchId", [](ModelState& state, const ArgumentReader& arguments) {
    return int64Value(state.interfaceLayout(arguments.id(0)).switchId);
  });
}

}  // namespace sim
