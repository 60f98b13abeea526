#ifndef TRELLIMOND_API_COMMANDS_FRAME_MODIFIER_H_
#define TRELLIMOND_API_COMMANDS_FRAME_MODIFIER_H_

// Remote commands of the field modifiers of a frame. The two Add commands
// take the frame's RemoteId, every other one the modifier's.
//   AddIncrementalFieldModifier, AddRandomFieldModifier [frame id]
//                        -> the modifier's id (optional: a server without
//                        them has no field modifiers)
//   DestroyFieldModifier [id] -> sent without waiting
//   GetFieldModifierOffset, GetFieldModifierLength [id] -> INT32
//   SetFieldModifierOffset, SetFieldModifierLength [id, INT32] -> nothing
//   GetFieldModifierInitialValue, GetFieldModifierMinimumValue,
//   GetFieldModifierMaximumValue, GetFieldModifierValueStep [id] -> INT64
//   SetFieldModifierInitialValue, SetFieldModifierMinimumValue,
//   SetFieldModifierMaximumValue, SetFieldModifierValueStep [id, INT64] -> nothing

#include "rpc/command_name.h"

QUORVANE_COMMAND(FrameModifier, AddIncrementalFieldModifier)
QUORVANE_COMMAND(FrameModifier, AddRandomFieldModifier)
QUORVANE_COMMAND(FrameModifier, DestroyFieldModifier)
QUORVANE_COMMAND(FrameModifier, GetFieldModifierOffset)
QUORVANE_COMMAND(FrameModifier, GetFieldModifierLength)
QUORVANE_COMMAND(FrameModifier, GetFieldModifierInitialValue)
QUORVANE_COMMAND(FrameModifier, GetFieldModifierMinimumValue)
QUORVANE_COMMAND(FrameModifier, GetFieldModifierMaximumValue)
QUORVANE_COMMAND(FrameModifier, GetFieldModifierValueStep)
QUORVANE_COMMAND(FrameModifier, SetFieldModifierOffset)
QUORVANE_COMMAND(FrameModifier, SetFieldModifierLength)
QUORVANE_COMMAND(FrameModifier, SetFieldModifierInitialValue)
QUORVANE_COMMAND(FrameModifier, SetFieldModifierMinimumValue)
QUORVANE_COMMAND(FrameModifier, SetFieldModifierMaximumValue)
QUORVANE_COMMAND(FrameModifier, SetFieldModifierValueStep)

#endif  // TRELLIMOND_API_COMMANDS_FRAME_MODIFIER_H_
