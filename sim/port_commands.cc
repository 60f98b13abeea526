/*
 * Registers the port commands in a CommandSet as functions over ModelState. onPort and
 * actionOnPort look up the port named by argument 0 through state.port and hand it, with the
 * arguments, to a body. Each handler therefore only reads its own arguments and calls one
 * PortModel or ModelState method. Range errors come from those methods or from ArgumentReader.
 */
#include "sim/port_commands.h"

#include <string>
#include <utility>

#include "sim/capability_report.h"

namespace sim {

namespace rpc = Quorvane::RPC;

using rpc::RecursiveAttribute;

namespace {

// Bound passed to arguments.text for the address text of Port.SetMAC.
constexpr size_t kMaximumMacTextLength = 64;

// Wraps one value as a single-element integer attribute, the form the Get replies take.
RecursiveAttribute int32Value(int32_t value) { return rpc::makeIntAttribute(rpc::makeIntAttributeVector(value)); }
RecursiveAttribute int64Value(int64_t value) { return rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(value)); }

// A command addressed to the port named by argument 0.
template <class Body>
CommandSet::Function onPort(Body body) {
  // The body is captured by value so the returned function outlives the lambda passed in; the port
  // is looked up anew on every call, not at install time.
  return [body](ModelState& state, const ArgumentReader& arguments) -> RecursiveAttribute {
    return body(state.port(arguments.id(0)), arguments);
  };
}

// A command without reply value addressed to the port named by argument 0.
template <class Body>
CommandSet::Function actionOnPort(Body body) {
  return onPort([body](PortModel& port, const ArgumentReader& arguments) {
    body(port, arguments);
    // An empty RecursiveAttribute is the reply of commands that return nothing.
    return RecursiveAttribute();
  });
}

RecursiveAttribute create(ModelState& state, const ArgumentReader& arguments) {
  const rpc::RemoteId interface = arguments.id(0);
  std::string user = arguments.text(1, PortCommands::kMaximumUserLength);
  // An empty client identification is refused through arguments.fail instead of being stored on a
  // new port.
  if (user.empty()) arguments.fail("the client identification is empty");
  return state.addPort(interface, std::move(user)).id().pack();
}

RecursiveAttribute capabilities(ModelState& state, const ArgumentReader& arguments) {
  const PortModel& port = state.port(arguments.id(0));
  // The report depends on the layout's version and series and on the type of the port's interface,
  // not on any setting of the port itself.
  const std::string& type = state.interfaceLayout(port.interfaceId()).type;
  return CapabilityReport(state.layout().version, state.layout().series, type).value();
}

void installSettings(CommandSet& commands) {
  commands.add("Port.GetMDL", onPort([](PortModel& port, const ArgumentReader&) {
                 // The unsigned MDL is sent with the same bits as INT32, so 9216 arrives as 9216
                 // but values above 2147483647 would appear negative to the client.
                 return int32Value(static_cast<int32_t>(port.mdl()));
               }));
  commands.add("Port.GetMaximumMDL", onPort([](PortModel& port, const ArgumentReader&) {
                 return int32Value(static_cast<int32_t>(port.maximumMdl()));
               }));
  commands.add("Port.SetMDL", actionOnPort([](PortModel& port, const ArgumentReader& arguments) {
                 // A negative INT32 becomes a large unsigned value here, which setMdl refuses
                 // unless it lies within the port's maximum.
                 port.setMdl(static_cast<uint32_t>(arguments.int32(1)));
               }));
  commands.add("Port.GetIntervalDuration", onPort([](PortModel& port, const ArgumentReader&) {
                 return int64Value(port.intervalDuration());
               }));
  commands.add("Port.SetIntervalDuration", actionOnPort([](PortModel& port, const ArgumentReader& arguments) {
                 port.setIntervalDuration(arguments.int64(1));
               }));
  commands.add("Port.GetIntervalCount", onPort([](PortModel& port, const ArgumentReader&) {
                 return int64Value(port.intervalCount());
               }));
  commands.add("Port.SetIntervalCount", actionOnPort([](PortModel& port, const ArgumentReader& arguments) {
                 port.setIntervalCount(arguments.int64(1));
               }));
  // Goes through ModelState rather than the port alone so the virtual switch learns the new
  // address along with the port.
  commands.add("Port.SetMAC", [](ModelState& state, const ArgumentReader& arguments) {
    state.setPortMac(arguments.id(0), arguments.text(1, kMaximumMacTextLength));
    return RecursiveAttribute();
  });
}

}  // namespace

void PortCommands::install(CommandSet& commands) {
  commands.add("Port.Create", create);
  commands.add("Port.Destroy", [](ModelState& state, const ArgumentReader& arguments) {
    state.removePort(arguments.id(0));
    return RecursiveAttribute();
  });
  commands.add("Port.Start", actionOnPort([](PortModel& port, const ArgumentReader&) { port.start(); }));
  commands.add("Port.Stop", actionOnPort([](PortModel& port, const ArgumentReader&) { port.stop(); }));
  commands.add("Port.ResetCounters",
               actionOnPort([](PortModel& port, const ArgumentReader&) { port.resetCounters(); }));
  commands.add("Port.CapabilitiesGet", capabilities);
  installSettings(commands);
}

}  // namespace sim
