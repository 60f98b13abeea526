#ifndef TRELLIMOND_API_TX_NORMAL_DISTRIBUTION_TIMING_MODIFIER_H_
#define TRELLIMOND_API_TX_NORMAL_DISTRIBUTION_TIMING_MODIFIER_H_

// The timing modifier that spreads a stream's inter-frame gaps normally
// ("Stream.SetNormalDistributionModifier" [stream id, INT64 variance], sent
// at creation and at every change).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/abstract_modifier.h"

namespace API {
class NormalDistributionTimingModifier;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::NormalDistributionTimingModifier, "class API::NormalDistributionTimingModifier")

namespace API {

/// The timing modifier of a stream that spreads the gaps between its frames
/// according to a normal distribution with the variance VarianceGet. A new
/// one starts with a variance of 10000000, which it sends to the server at
/// once. Destroying or replacing it sends nothing: no command undoes it, so
/// the server keeps its last setting.
class NormalDistributionTimingModifier : public AbstractModifier,
                                         public proxy::Proxiable<NormalDistributionTimingModifier> {
  TRELLIMOND_OBJECT_TYPE(NormalDistributionTimingModifier)

 public:
  static constexpr int64_t kDefaultVariance = 10000000;

  // The modifier of `stream` (its parent); sends the default. Throws what
  // the command throws. Only streams construct it.
  explicit NormalDistributionTimingModifier(Stream* stream);
  ~NormalDistributionTimingModifier() noexcept(false) override;

  /// The variance of the gaps, as last accepted by the server. Sends
  /// nothing.
  ///
  /// :return: the variance
  /// :rtype: int
  int64_t VarianceGet() const;
  /// Sets the variance of the gaps, sent unchanged (0 and negative values
  /// too: the server judges them); kept once the server accepted it.
  ///
  /// :param variance: the variance
  void VarianceSet(int64_t variance);

 protected:
  // Registers "Variance". Returns true.
  bool Initialize() override;

 private:
  int64_t variance_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_NORMAL_DISTRIBUTION_TIMING_MODIFIER_H_
