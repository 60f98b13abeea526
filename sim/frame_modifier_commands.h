#ifndef TRELLIMOND_SIM_FRAME_MODIFIER_COMMANDS_H_
#define TRELLIMOND_SIM_FRAME_MODIFIER_COMMANDS_H_

// The commands of a modelled server's field modifiers (rules, adjustments
// and errors: FieldModifierModel). Each takes exactly the arguments listed,
// of exactly these kinds. A change takes effect at once in a running stream.
//
//   "FrameModifier.AddIncrementalFieldModifier",
//   "FrameModifier.AddRandomFieldModifier"   [frame id] -> the new modifier's
//                                    id (UnsupportedConfig "Multiple Frame
//                                    Field Modifiers" when the frame has one)
//   "FrameModifier.GetFieldModifierOffset", "...Length"  [id] -> INT32
//   "FrameModifier.SetFieldModifierOffset", "...Length"  [id, INT32] -> nothing
//   "FrameModifier.GetFieldModifierInitialValue", "...MinimumValue",
//   "...MaximumValue", "...ValueStep"   [id] -> INT64
//   "FrameModifier.SetFieldModifierInitialValue", "...MinimumValue",
//   "...MaximumValue", "...ValueStep"   [id, INT64] -> nothing
//   "FrameModifier.DestroyFieldModifier"  [id] -> nothing
//
// A random modifier has no initial value and no step: those commands
// refuse it with InvalidConfig.
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class FrameModifierCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_FRAME_MODIFIER_COMMANDS_H_
