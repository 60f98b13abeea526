/*
 * Holds a random size modifier's minimum and maximum and mirrors them to the frame on the server.
 * Both setters go through Set. Set checks each size, sends the pair in one command and stores it
 * only after the reply was checked, so a failure keeps the old pair.
 */
#include "api/tx/frame_size_modifier_random.h"

#include "api/commands/frame.h"
#include "api/tx/frame.h"

namespace API {

FrameSizeModifierRandom::FrameSizeModifierRandom(Frame* frame) : FrameSizeModifier(frame, "FrameSizeModifierRandom") {
  Set(DEFAULT_MIN_SIZE, DEFAULT_MAX_SIZE);
}

FrameSizeModifierRandom::~FrameSizeModifierRandom() noexcept(false) = default;

int32_t FrameSizeModifierRandom::MinimumGet() const { return static_cast<int32_t>(minimum_); }
int32_t FrameSizeModifierRandom::MaximumGet() const { return static_cast<int32_t>(maximum_); }

void FrameSizeModifierRandom::MinimumSet(int32_t minimum) { Set(minimum, maximum_); }
void FrameSizeModifierRandom::MaximumSet(int32_t maximum) { Set(minimum_, maximum); }

// Reaches the stream through the owning frame; the modifier keeps no stream pointer of its own.
Stream* FrameSizeModifierRandom::StreamGet() const { return FrameGet()->StreamGet(); }

void FrameSizeModifierRandom::Set(int64_t minimum, int64_t maximum) {
  CheckFrameSize(minimum);
  CheckFrameSize(maximum);
  const Frame& frame = *FrameGet();
  Quorvane::RPC::perform<Quorvane::Communication::Frame::SetRandomSizeModifier>(
      frame.getClient(), Quorvane::RPC::makeArguments(frame.getRemoteId(), minimum, maximum),
      &Quorvane::RPC::AbstractClientObject::CheckReply);
  minimum_ = minimum;
  maximum_ = maximum;
}

bool FrameSizeModifierRandom::Initialize() {
  AttributeRegister("Minimum", &FrameSizeModifierRandom::MinimumGet);
  AttributeRegister("Maximum", &FrameSizeModifierRandom::MaximumGet);
  return true;
}

}  // namespace API
