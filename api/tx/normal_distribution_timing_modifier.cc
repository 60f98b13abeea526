/*
 * Mirrors the variance locally. Each change is sent as a stream command and stored only after the
 * command returns, so VarianceGet reports the last accepted value without sending a request.
 */
#include "api/tx/normal_distribution_timing_modifier.h"

#include "api/commands/stream.h"
#include "api/tx/stream.h"

namespace API {

NormalDistributionTimingModifier::NormalDistributionTimingModifier(Stream* stream)
    : AbstractModifier(stream, "NormalDistributionTimingModifier", ModifierType_NormalDistributionTiming) {
  // Sending the default from the constructor means a refused default throws out of construction,
  // so no modifier is created.
  VarianceSet(kDefaultVariance);
}

NormalDistributionTimingModifier::~NormalDistributionTimingModifier() noexcept(false) = default;

int64_t NormalDistributionTimingModifier::VarianceGet() const { return variance_; }

void NormalDistributionTimingModifier::VarianceSet(int64_t variance) {
  const Stream& stream = *GetTrellimondStream();
  Quorvane::RPC::perform<Quorvane::Communication::Stream::SetNormalDistributionModifier>(
      stream.getClient(), Quorvane::RPC::makeArguments(stream.getRemoteId(), variance),
      &Quorvane::RPC::AbstractClientObject::CheckReply);
  variance_ = variance;
}

bool NormalDistributionTimingModifier::Initialize() {
  AttributeRegister("Variance", &NormalDistributionTimingModifier::VarianceGet);
  return true;
}

}  // namespace API
