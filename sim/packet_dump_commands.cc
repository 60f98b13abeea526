/*
 * Registers the PacketDump commands. Every command except Create and Destroy looks up the dump
 * named by argument 0 in the model state and calls one PacketDumpModel method with the other
 * arguments, wrapping any result as an RPC attribute; Create and Destroy go through the model
 * state, which owns the dumps.
 */
#include "sim/packet_dump_commands.h"

#include <string>
#include <utility>

namespace sim {

namespace rpc = Quorvane::RPC;

using rpc::RecursiveAttribute;

namespace {

// Wraps `value` as a STRING attribute of one element.
RecursiveAttribute text(std::string value) {
  return rpc::makeStringAttribute(rpc::makeStringAttributeVector(std::move(value)));
}

// A command addressed to the packet dump named by argument 0.
template <class Body>
CommandSet::Function onDump(Body body) {
  // The dump is looked up on each call, so a failed look-up fails only that command.
  return [body](ModelState& state, const ArgumentReader& arguments) -> RecursiveAttribute {
    return body(state.packetDump(arguments.id(0)), arguments);
  };
}

// The same for a command without reply value.
template <class Body>
CommandSet::Function actionOnDump(Body body) {
  // An empty attribute is the reply of a command that returns nothing.
  return onDump([body](PacketDumpModel& dump, const ArgumentReader& arguments) {
    body(dump, arguments);
    return RecursiveAttribute();
  });
}

}  // namespace

void PacketDumpCommands::install(CommandSet& commands) {
  commands.add("PacketDump.Create", [](ModelState& state, const ArgumentReader& arguments) {
    // The reply is the new dump's packed id.
    return state.addPacketDump(arguments.id(0)).id().pack();
  });
  commands.add("PacketDump.GetFilter",
               onDump([](PacketDumpModel& dump, const ArgumentReader&) { return text(dump.filter()); }));
  commands.add("PacketDump.SetFilter", actionOnDump([](PacketDumpModel& dump, const ArgumentReader& arguments) {
                 dump.setFilter(arguments.text(1));
               }));
  commands.add("PacketDump.GetSnapshotLength", onDump([](PacketDumpModel& dump, const ArgumentReader&) {
                 return rpc::makeIntAttribute(rpc::makeIntAttributeVector(dump.snapshotLength()));
               }));
  commands.add("PacketDump.SetSnapshotLength",
               actionOnDump([](PacketDumpModel& dump, const ArgumentReader& arguments) {
                 dump.setSnapshotLength(arguments.int32(1));
               }));
  commands.add("PacketDump.Start", actionOnDump([](PacketDumpModel& dump, const ArgumentReader&) { dump.start(); }));
  commands.add("PacketDump.Stop", actionOnDump([](PacketDumpModel& dump, const ArgumentReader&) { dump.stop(); }));
  commands.add("PacketDump.DownloadPart", onDump([](PacketDumpModel& dump, const ArgumentReader& arguments) {
                 // Argument 1 is the byte offset and argument 2 the maximum length; part checks
                 // both.
                 return text(dump.part(arguments.int64(1), arguments.int32(2)));
               }));
  commands.add("PacketDump.Destroy", [](ModelState& state, const ArgumentReader& arguments) {
    state.removePacketDump(arguments.id(0));
    return RecursiveAttribute();
  });
}

}  // namespace sim
