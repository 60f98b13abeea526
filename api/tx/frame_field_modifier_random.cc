/*
 * Keeps a local copy of a random field modifier's minimum and maximum, mirrored from the server.
 * The constructor creates the remote modifier through the frame and reads both bounds. Each setter
 * sends one bound and then rereads both, so the copy holds what the server reports rather than
 * what was asked.
 */
#include "api/tx/frame_field_modifier_random.h"

#include "api/commands/frame_modifier.h"

namespace API {

namespace Command = Quorvane::Communication::FrameModifier;

FrameFieldModifierRandom::FrameFieldModifierRandom(Frame* frame)
    : FrameFieldModifier(frame, "FrameFieldModifierRandom", AddRemote<Command::AddRandomFieldModifier>(*frame)) {
  ValuesReadBack();
}

FrameFieldModifierRandom::~FrameFieldModifierRandom() noexcept(false) = default;

int64_t FrameFieldModifierRandom::MinimumGet() const { return minimum_; }

void FrameFieldModifierRandom::MinimumSet(int64_t minimum) {
  Send<Command::SetFieldModifierMinimumValue>(minimum);
  ValuesReadBack();
}

int64_t FrameFieldModifierRandom::MaximumGet() const { return maximum_; }

void FrameFieldModifierRandom::MaximumSet(int64_t maximum) {
  Send<Command::SetFieldModifierMaximumValue>(maximum);
  ValuesReadBack();
}

void FrameFieldModifierRandom::ValuesReadBack() {
  const int64_t minimum = Fetch<Command::GetFieldModifierMinimumValue>();
  const int64_t maximum = Fetch<Command::GetFieldModifierMaximumValue>();
  // Both fetches finish before either member is assigned, so a failing second fetch leaves the
  // kept pair unchanged instead of half updated.
  minimum_ = minimum;
  maximum_ = maximum;
}

bool FrameFieldModifierRandom::Initialize() {
  AttributeRegister("Offset", [this] { return OffsetGet(); });
  AttributeRegister("Length", [this] { return LengthGet(); });
  AttributeRegister("Minimum value", &FrameFieldModifierRandom::MinimumGet);
  AttributeRegister("Maximum value", &FrameFieldModifierRandom::MaximumGet);
  return true;
}

}  // namespace API
