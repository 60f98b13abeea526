/*
 * Implements the incremental field modifier. The base constructor creates the server's modifier
 * and reads its offset and length; this constructor then reads the initial value, minimum and
 * maximum together, and the step last. Each setter of those three values sends its value and then
 * reads all three back, because the server may adjust them; the step setter keeps the sent value
 * instead.
 */
#include "api/tx/frame_field_modifier_incremental.h"

#include "api/commands/frame_modifier.h"

namespace API {

namespace Command = Quorvane::Communication::FrameModifier;

FrameFieldModifierIncremental::FrameFieldModifierIncremental(Frame* frame)
    : FrameFieldModifier(frame, "FrameFieldModifierIncremental",
                         AddRemote<Command::AddIncrementalFieldModifier>(*frame)) {
  ValuesReadBack();
  step_ = Fetch<Command::GetFieldModifierValueStep>();
}

FrameFieldModifierIncremental::~FrameFieldModifierIncremental() noexcept(false) = default;

int64_t FrameFieldModifierIncremental::InitialValueGet() const { return initial_; }

void FrameFieldModifierIncremental::InitialValueSet(int64_t initial) {
  Send<Command::SetFieldModifierInitialValue>(initial);
  ValuesReadBack();
}

int64_t FrameFieldModifierIncremental::MinimumGet() const { return minimum_; }

void FrameFieldModifierIncremental::MinimumSet(int64_t minimum) {
  Send<Command::SetFieldModifierMinimumValue>(minimum);
  ValuesReadBack();
}

int64_t FrameFieldModifierIncremental::MaximumGet() const { return maximum_; }

void FrameFieldModifierIncremental::MaximumSet(int64_t maximum) {
  Send<Command::SetFieldModifierMaximumValue>(maximum);
  ValuesReadBack();
}

int64_t FrameFieldModifierIncremental::StepGet() const { return step_; }

void FrameFieldModifierIncremental::StepSet(int64_t step) {
  Send<Command::SetFieldModifierValueStep>(step);
  // Unlike the three values above, the step is kept as sent, with no read-back.
  step_ = step;
}

void FrameFieldModifierIncremental::ValuesReadBack() {
  // All three are read before any is kept, so a failed read keeps the
  // values as they were.
  const int64_t initial = Fetch<Command::GetFieldModifierInitialValue>();
  const int64_t minimum = Fetch<Command::GetFieldModifierMinimumValue>();
  const int64_t maximum = Fetch<Command::GetFieldModifierMaximumValue>();
  initial_ = initial;
  minimum_ = minimum;
  maximum_ = maximum;
}

bool FrameFieldModifierIncremental::Initialize() {
  AttributeRegister("Offset", [this] { return OffsetGet(); });
  AttributeRegister("Length", [this] { return LengthGet(); });
  AttributeRegister("Initial value", &FrameFieldModifierIncremental::InitialValueGet);
  AttributeRegister("Minimum value", &FrameFieldModifierIncremental::MinimumGet);
  AttributeRegister("Maximum value", &FrameFieldModifierIncremental::MaximumGet);
  AttributeRegister("Step", &FrameFieldModifierIncremental::StepGet);
  return true;
}

}  // namespace API
