/*
 * Keeps the gap and the burst size locally and sends both on every change, because the stream
 * command takes the pair. Each setter reuses the other kept value.
 */
#include "api/tx/multiple_burst_modifier.h"

#include "api/base/units.h"
#include "api/commands/stream.h"
#include "api/tx/stream.h"

namespace API {

MultipleBurstModifier::MultipleBurstModifier(Stream* stream)
    : AbstractModifier(stream, "MultipleBurstModifier", ModifierType_MultiBurst) {
  // Runs in the constructor, so a refused default aborts construction. Both members stay 0 until
  // the server has accepted a value.
  Set(kDefaultInterBurstGap, kDefaultBurstSize);
}

MultipleBurstModifier::~MultipleBurstModifier() noexcept(false) = default;

int64_t MultipleBurstModifier::InterBurstGapGet() const { return gap_; }

void MultipleBurstModifier::InterBurstGapSet(int64_t interburstgap) { Set(interburstgap, burst_size_); }

int64_t MultipleBurstModifier::BurstSizeGet() const { return burst_size_; }

void MultipleBurstModifier::BurstSizeSet(int64_t burstsize) { Set(gap_, burstsize); }

void MultipleBurstModifier::Set(int64_t gap, int64_t burst_size) {
  const Stream& stream = *GetTrellimondStream();
  Quorvane::RPC::perform<Quorvane::Communication::Stream::SetMultipleBurstModifier>(
      stream.getClient(), Quorvane::RPC::makeArguments(stream.getRemoteId(), gap, burst_size),
      &Quorvane::RPC::AbstractClientObject::CheckReply);
  // Assigned after perform returns, so a failed command leaves both previous values in place.
  gap_ = gap;
  burst_size_ = burst_size;
}

bool MultipleBurstModifier::Initialize() {
  AttributeRegister("BurstSize", &MultipleBurstModifier::BurstSizeGet);
  // The gap is shown as a Duration instead of a raw nanosecond count.
  AttributeRegister("InterBurstGap", [this] { return Duration(gap_); });
  return true;
}

}  // namespace API
