/*
 * Implements the growing frame-size modifier of a whole stream: four values are checked, written
 * into each current frame's growing size modifier one at a time, and only then kept. The
 * constructor takes the same path with the defaults. ReCommitValues replays the kept values onto a
 * single frame.
 */
#include "api/tx/stream_growing_size_modifier.h"

#include "api/tx/frame.h"
#include "api/tx/frame_size_modifier_growing.h"
#include "api/tx/stream.h"

namespace API {

StreamGrowingSizeModifier::StreamGrowingSizeModifier(Stream* stream)
    : SizeModifier(stream, "StreamGrowingSizeModifier", ModifierType_GrowingSize) {
  // This runs the full Set, so construction already pushes the defaults into every existing frame
  // and throws if a frame refuses.
  Set({FrameSizeModifier::DEFAULT_MIN_SIZE, FrameSizeModifier::DEFAULT_MAX_SIZE,
       FrameSizeModifierGrowing::DEFAULT_STEP_SIZE, FrameSizeModifierGrowing::DEFAULT_ITERATION});
}

StreamGrowingSizeModifier::~StreamGrowingSizeModifier() noexcept(false) = default;

int64_t StreamGrowingSizeModifier::MinimumGet() const { return values_.minimum; }
int64_t StreamGrowingSizeModifier::MaximumGet() const { return values_.maximum; }
int64_t StreamGrowingSizeModifier::StepGet() const { return values_.step; }
int64_t StreamGrowingSizeModifier::IterationGet() const { return values_.iteration; }

void StreamGrowingSizeModifier::MinimumSet(int64_t minimum) {
  // Each setter rebuilds all four values, so every change re-checks and re-sends the whole set.
  Set({minimum, values_.maximum, values_.step, values_.iteration});
}
void StreamGrowingSizeModifier::MaximumSet(int64_t maximum) {
  Set({values_.minimum, maximum, values_.step, values_.iteration});
}
void StreamGrowingSizeModifier::StepSet(int64_t step) {
  Set({values_.minimum, values_.maximum, step, values_.iteration});
}
void StreamGrowingSizeModifier::IterationSet(int64_t iteration) {
  Set({values_.minimum, values_.maximum, values_.step, iteration});
}

void StreamGrowingSizeModifier::ReCommitValues(Frame& frame) { ApplyToFrame(frame, values_); }

void StreamGrowingSizeModifier::Set(const Values& values) {
  // All checks run before any frame is touched, and step and iteration are only range-checked
  // here, with the narrowed result discarded.
  CheckFrameSize(values.minimum);
  CheckFrameSize(values.maximum);
  FrameValue(values.step);
  FrameValue(values.iteration);
  for (Frame* frame : GetTrellimondStream()->FrameGet()) ApplyToFrame(*frame, values);
  // The values are kept only after the loop: if the third frame throws, the first two hold the new
  // values while values_ keeps the old ones.
  values_ = values;
}

void StreamGrowingSizeModifier::ApplyToFrame(Frame& frame, const Values& values) {
  FrameSizeModifierGrowing* modifier = frame.ModifierSizeGrowingGet();
  // A frame that lacks a growing modifier gets one created here.
  if (modifier == nullptr) modifier = frame.ModifierSizeGrowingSet();
  // One value at a time, as the frame's own setters take them.
  modifier->MinimumSet(FrameValue(values.minimum));
  modifier->MaximumSet(FrameValue(values.maximum));
  modifier->StepSet(FrameValue(values.step));
  modifier->IterationSet(FrameValue(values.iteration));
}

bool StreamGrowingSizeModifier::Initialize() {
  AttributeRegister("Minimum", &StreamGrowingSizeModifier::MinimumGet);
  AttributeRegister("Maximum", &StreamGrowingSizeModifier::MaximumGet);
  AttributeRegister("Step", &StreamGrowingSizeModifier::StepGet);
  AttributeRegister("Iteration", &StreamGrowingSizeModifier::IterationGet);
  return true;
}

}  // namespace API
