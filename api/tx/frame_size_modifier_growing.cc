/*
 * Holds a growing size modifier's four values and mirrors them to the frame on the server. Each
 * setter replaces one value and passes it, with the three kept ones, to Set. Set checks both
 * sizes, sends all four in one command and only then stores them, so a rejected call leaves the
 * kept values as they were.
 */
#include "api/tx/frame_size_modifier_growing.h"

#include "api/commands/frame.h"
#include "api/tx/frame.h"

namespace API {

FrameSizeModifierGrowing::FrameSizeModifierGrowing(Frame* frame)
    : FrameSizeModifier(frame, "FrameSizeModifierGrowing") {
  Set(DEFAULT_MIN_SIZE, DEFAULT_MAX_SIZE, DEFAULT_STEP_SIZE, DEFAULT_ITERATION);
}

FrameSizeModifierGrowing::~FrameSizeModifierGrowing() noexcept(false) = default;

// Set receives only int32_t setter arguments and int32_t defaults, so these narrowing casts lose
// nothing.
int32_t FrameSizeModifierGrowing::MinimumGet() const { return static_cast<int32_t>(minimum_); }
int32_t FrameSizeModifierGrowing::MaximumGet() const { return static_cast<int32_t>(maximum_); }
int32_t FrameSizeModifierGrowing::StepGet() const { return static_cast<int32_t>(step_); }
int32_t FrameSizeModifierGrowing::IterationGet() const { return static_cast<int32_t>(iteration_); }

void FrameSizeModifierGrowing::MinimumSet(int32_t minimum) { Set(minimum, maximum_, step_, iteration_); }
void FrameSizeModifierGrowing::MaximumSet(int32_t maximum) { Set(minimum_, maximum, step_, iteration_); }
void FrameSizeModifierGrowing::StepSet(int32_t step) { Set(minimum_, maximum_, step, iteration_); }
void FrameSizeModifierGrowing::IterationSet(int32_t iteration) { Set(minimum_, maximum_, step_, iteration); }

void FrameSizeModifierGrowing::Set(int64_t minimum, int64_t maximum, int64_t step, int64_t iteration) {
  // The kept sizes are checked again even when only the step or iteration changes, so if the
  // port's maximum MDL shrank, those setters throw too.
  CheckFrameSize(minimum);
  CheckFrameSize(maximum);
  const Frame& frame = *FrameGet();
  Quorvane::RPC::perform<Quorvane::Communication::Frame::SetGrowingSizeModifier>(
      frame.getClient(), Quorvane::RPC::makeArguments(frame.getRemoteId(), minimum, maximum, step, iteration),
      &Quorvane::RPC::AbstractClientObject::CheckReply);
  minimum_ = minimum;
  maximum_ = maximum;
  step_ = step;
  iteration_ = iteration;
}

bool FrameSizeModifierGrowing::Initialize() {
  AttributeRegister("Minimum", &FrameSizeModifierGrowing::MinimumGet);
  AttributeRegister("Maximum", &FrameSizeModifierGrowing::MaximumGet);
  AttributeRegister("Step", &FrameSizeModifierGrowing::StepGet);
  AttributeRegister("Iteration", &FrameSizeModifierGrowing::IterationGet);
  return true;
}

}  // namespace API
