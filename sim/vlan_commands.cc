/*
 * Registers the VLAN commands on a CommandSet: two for the tag stack, and from the kFields table a
 * getter and a setter for each field, by index and, except where the row forbids it, on tag 0.
 * Each command finds the port from argument 0 and checks the argument count. It then reads or
 * writes one int32 of a PortModel::VlanTag through the row's function pointers. Setters
 * range-check the value before writing.
 */
#include "sim/vlan_commands.h"

#include <string>

#include "rpc/remote_errors.h"
#include "sim/command_helpers.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using command_helpers::int32Value;
using command_helpers::none;
using rpc::RecursiveAttribute;
using VlanTag = PortModel::VlanTag;

namespace {

// One row per tag field; lowest and highest are inclusive bounds.
struct Field {
  const char* name;   // of the commands
  const char* label;  // of the value in error messages
  int32_t lowest;
  int32_t highest;
  bool byIndexOnly;
  int32_t (*get)(const VlanTag&);
  void (*set)(VlanTag&, int32_t);
};

// DropEligible is a bool exchanged as 0 or 1; checked() limits the value before the setter turns
// it into a bool.
const Field kFields[] = {
    {"Id", "VLAN id", 0, VlanCommands::kMaximumId, false, [](const VlanTag& tag) { return tag.id; },
     [](VlanTag& tag, int32_t value) { tag.id = value; }},
    {"Priority", "Priority", 0, VlanCommands::kMaximumPriority, false,
     [](const VlanTag& tag) { return tag.priority; }, [](VlanTag& tag, int32_t value) { tag.priority = value; }},
    {"DropEligible", "Drop eligible flag", 0, 1, false,
     [](const VlanTag& tag) { return tag.dropEligible ? 1 : 0; },
     [](VlanTag& tag, int32_t value) { tag.dropEligible = value != 0; }},
    {"ProtocolId", "Protocol id", VlanCommands::kLowestProtocolId, VlanCommands::kHighestProtocolId, true,
     [](const VlanTag& tag) { return tag.protocolId; }, [](VlanTag& tag, int32_t value) { tag.protocolId = value; }},
};

// Priority 8 throws "Priority 8 is outside [0, 7]" and nothing is written.
int32_t checked(const Field& field, int32_t value) {
  if (value < field.lowest || value > field.highest) {
    throw remote::InvalidConfig(std::string(field.label) + " " + std::to_string(value) + " is outside [" +
                                std::to_string(field.lowest) + ", " + std::to_string(field.highest) + "]");
  }
  return value;
}

// The getter and setter of `field`, with the tag's index as argument 1
// (`indexed`) or tag 0.
void installField(CommandSet& commands, const Field& field, bool indexed) {
  // "VLAN.GetIdByIndex" takes [port, index], so its value is at 2; "VLAN.GetId" takes [port], so
  // its value is at 1. Getters expect value_at arguments and setters one more.
  const std::string suffix = indexed ? "ByIndex" : "";
  const size_t value_at = indexed ? 2 : 1;
  // `indexed` is captured by value, so each command keeps its own copy after installField returns.
  const auto tagOf = [indexed](ModelState& state, const ArgumentReader& arguments) -> VlanTag& {
    PortModel& port = state.port(arguments.id(0));
    return port.vlanTag(indexed ? arguments.int32(1) : 0);
  };
  commands.add("VLAN.Get" + std::string(field.name) + suffix,
               [field, tagOf, value_at](ModelState& state, const ArgumentReader& arguments) {
                 arguments.expectCount(value_at);
                 return int32Value(field.get(tagOf(state, arguments)));
               });
  commands.add("VLAN.Set" + std::string(field.name) + suffix,
               [field, tagOf, value_at](ModelState& state, const ArgumentReader& arguments) {
                 arguments.expectCount(value_at + 1);
                 // The tag is looked up before the value is checked, so a bad port or index is
                 // reported ahead of a bad value.
                 VlanTag& tag = tagOf(state, arguments);
                 field.set(tag, checked(field, arguments.int32(value_at)));
                 return none();
               });
}

}  // namespace

void VlanCommands::install(CommandSet& commands) {
  commands.add("VLAN.AddVLANTag", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    state.port(arguments.id(0)).addVlanTag();
    return none();
  });
  commands.add("VLAN.GetCount", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    return int32Value(state.port(arguments.id(0)).vlanCount());
  });
  // Every field gets its ByIndex pair; only fields not marked byIndexOnly also get the tag-0 form,
  // so ProtocolId has no plain "VLAN.GetProtocolId".
  for (const Field& field : kFields) {
    installField(commands, field, true);
    if (!field.byIndexOnly) installField(commands, field, false);
  }
}

}  // namespace sim
