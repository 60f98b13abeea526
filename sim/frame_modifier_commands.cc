/*
 * Registers the field-modifier commands on a CommandSet. Two add commands create a modifier of
 * either kind on a frame, the kSettings table is expanded into one Get and one Set command per
 * entry, and a destroy command removes the object. Getters and setters reach the modifier from
 * argument 0 through modifierOf. Each setter then tells the transmit side about the change at the
 * state's current time. The table's flags choose the value width and whether random modifiers
 * refuse the setting.
 */
#include "sim/frame_modifier_commands.h"

#include <string>

#include "rpc/remote_errors.h"
#include "sim/command_helpers.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using command_helpers::int32Value;
using command_helpers::int64Value;
using command_helpers::none;
using command_helpers::on;
using Kind = FieldModifierModel::Kind;

namespace {

constexpr char kFieldModifier[] = "FrameModifier";
constexpr char kPrefix[] = "FrameModifier.";

// Handed to on() as the way to turn the id in argument 0 into the modifier the command body works
// on.
FieldModifierModel& modifierOf(ModelState& state, const rpc::RemoteId& id) { return state.fieldModifier(id); }

// Refuses what a random modifier does not have.
void requireIncremental(const FieldModifierModel& modifier, const char* what) {
  // The check runs before any read or write, so a refused Set leaves the modifier unchanged.
  if (modifier.kind() != Kind::Incremental) {
    throw remote::InvalidConfig(std::string("A random field modifier has no ") + what);
  }
}

// One setting: "Get<name>" and "Set<name>" of the modifier, `incremental`
// when random modifiers lack it.
struct Setting {
  const char* name;
  bool int32;
  bool incremental;
  int64_t (*get)(const FieldModifierModel&);
  void (*set)(FieldModifierModel&, int64_t);
};

// Each entry yields two commands, named prefix + "Get"/"Set" + name, for example
// "FrameModifier.GetFieldModifierOffset". Offset and Length travel as INT32 and the rest as INT64,
// and only InitialValue and ValueStep are limited to incremental modifiers.
const Setting kSettings[] = {
    {"FieldModifierOffset", true, false, [](const FieldModifierModel& m) -> int64_t { return m.offset(); },
     [](FieldModifierModel& m, int64_t v) { m.setOffset(static_cast<int32_t>(v)); }},
    {"FieldModifierLength", true, false, [](const FieldModifierModel& m) -> int64_t { return m.length(); },
     [](FieldModifierModel& m, int64_t v) { m.setLength(static_cast<int32_t>(v)); }},
    {"FieldModifierInitialValue", false, true, [](const FieldModifierModel& m) { return m.initial(); },
     [](FieldModifierModel& m, int64_t v) { m.setInitial(v); }},
    {"FieldModifierMinimumValue", false, false, [](const FieldModifierModel& m) { return m.minimum(); },
     [](FieldModifierModel& m, int64_t v) { m.setMinimum(v); }},
    {"FieldModifierMaximumValue", false, false, [](const FieldModifierModel& m) { return m.maximum(); },
     [](FieldModifierModel& m, int64_t v) { m.setMaximum(v); }},
    {"FieldModifierValueStep", false, true, [](const FieldModifierModel& m) { return m.step(); },
     [](FieldModifierModel& m, int64_t v) { m.setStep(v); }},
};

void installSetting(CommandSet& commands, const Setting& setting) {
  // The leading 1 and 2 match the argument lists [id] and [id, value] of Get and Set. The lambdas
  // copy the Setting, so each holds its own name and accessor pointers.
  commands.add(std::string(kPrefix) + "Get" + setting.name,
               on(1, modifierOf, [setting](FieldModifierModel& modifier, const ArgumentReader&, ModelState&) {
                 if (setting.incremental) requireIncremental(modifier, setting.name);
                 const int64_t value = setting.get(modifier);
                 // Offset and Length are narrowed back to 32 bits so the reply has the INT32 kind
                 // the Get command promises.
                 return setting.int32 ? int32Value(static_cast<int32_t>(value)) : int64Value(value);
               }));
  commands.add(std::string(kPrefix) + "Set" + setting.name,
               on(2, modifierOf,
                  [setting](FieldModifierModel& modifier, const ArgumentReader& arguments, ModelState& state) {
                    if (setting.incremental) requireIncremental(modifier, setting.name);
                    // Reads argument 1 at the width the setting declares, then stores it through
                    // the table's setter, which narrows it to int32_t for Offset and Length.
                    setting.set(modifier, setting.int32 ? arguments.int32(1) : arguments.int64(1));
                    // Notified only after the value is stored, so the transmit side sees the new
                    // setting from the state's current time on.
                    state.transmit().fieldModifierChanged(arguments.id(0), state.now());
                    return none();
                  }));
}

// One closure per kind. Argument 0 is the frame id, and the reply is the packed id of the new
// modifier that addFieldModifier returns.
CommandSet::Function add(Kind kind) {
  return [kind](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    return state.addFieldModifier(arguments.id(0), kind).pack();
  };
}

}  // namespace

void FrameModifierCommands::install(CommandSet& commands) {
  commands.add("FrameModifier.AddIncrementalFieldModifier", add(Kind::Incremental));
  commands.add("FrameModifier.AddRandomFieldModifier", add(Kind::Random));
  // Six table entries give twelve Get and Set commands.
  for (const Setting& setting : kSettings) installSetting(commands, setting);
  commands.add("FrameModifier.DestroyFieldModifier", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    // Unlike Get and Set, this does not go through modifierOf; it passes the kind name
    // kFieldModifier to removeObject with the id.
    state.removeObject(arguments.id(0), kFieldModifier);
    return none();
  });
}

}  // namespace sim
