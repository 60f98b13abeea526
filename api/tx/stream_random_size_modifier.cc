/*
 * Implements the random frame-size modifier of a whole stream: a minimum and a maximum are
 * checked, written into each current frame, and kept only once all frames have taken them.
 */
#include "api/tx/stream_random_size_modifier.h"

#include "api/tx/frame.h"
#include "api/tx/frame_size_modifier_random.h"
#include "api/tx/stream.h"

namespace API {

StreamRandomSizeModifier::StreamRandomSizeModifier(Stream* stream)
    : SizeModifier(stream, "StreamRandomSizeModifier", ModifierType_RandomSize) {
  // Construction goes through Set, so the defaults reach every existing frame at once.
  Set(FrameSizeModifier::DEFAULT_MIN_SIZE, FrameSizeModifier::DEFAULT_MAX_SIZE);
}

StreamRandomSizeModifier::~StreamRandomSizeModifier() noexcept(false) = default;

int64_t StreamRandomSizeModifier::MinimumGet() const { return minimum_; }
int64_t StreamRandomSizeModifier::MaximumGet() const { return maximum_; }

void StreamRandomSizeModifier::MinimumSet(int64_t minimum) { Set(minimum, maximum_); }
void StreamRandomSizeModifier::MaximumSet(int64_t maximum) { Set(minimum_, maximum); }

void StreamRandomSizeModifier::ReCommitValues(Frame& frame) { ApplyToFrame(frame, minimum_, maximum_); }

void StreamRandomSizeModifier::Set(int64_t minimum, int64_t maximum) {
  CheckFrameSize(minimum);
  CheckFrameSize(maximum);
  for (Frame* frame : GetTrellimondStream()->FrameGet()) ApplyToFrame(*frame, minimum, maximum);
  minimum_ = minimum;
  // The fields change only after every frame has taken the pair, so a throw midway leaves the
  // earlier frames updated and the fields unchanged.
  maximum_ = maximum;
}

void StreamRandomSizeModifier::ApplyToFrame(Frame& frame, int64_t minimum, int64_t maximum) {
  FrameSizeModifierRandom* modifier = frame.ModifierSizeRandomGet();
  if (modifier == nullptr) modifier = frame.ModifierSizeRandomSet();
  modifier->MinimumSet(FrameValue(minimum));
  // The minimum is sent before the maximum, each in its own call to the frame's modifier.
  modifier->MaximumSet(FrameValue(maximum));
}

bool StreamRandomSizeModifier::Initialize() {
  AttributeRegister("Minimum", &StreamRandomSizeModifier::MinimumGet);
  AttributeRegister("Maximum", &StreamRandomSizeModifier::MaximumGet);
  return true;
}

}  // namespace API
