#ifndef TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_RESULT_SNAPSHOT_H_

// The counters of a size-distribution trigger ("SizeDistribution.GetCounters"):
// the frame counters, the frames below and above the counted sizes, and the
// frames per size. The trigger creates it on its first ResultGet (which
// fetches once) and owns it; it changes only when refreshed (alone or
// batched with "SizeDistribution.GetCounters/Batch") and when the trigger's
// ResultClear clears it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <map>

#include "api/base/counter_snapshot.h"
#include "api/base/proxiable.h"
#include "api/base/result_counters_size_distribution.h"
#include "api/base/type_name.h"
#include "api/commands/size_distribution.h"
#include "api/rx/receive_counters.h"

namespace API {
class TriggerSizeDistributionResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TriggerSizeDistributionResultSnapshot, "class API::TriggerSizeDistributionResultSnapshot")

namespace API {

/// The counters of a size-distribution trigger and its frames per frame
/// size, as the last refresh (AbstractObject.Refresh) brought them. Reading
/// sends nothing.
class TriggerSizeDistributionResultSnapshot
    : public CounterSnapshot<TriggerSizeDistributionResultSnapshot,
                             Quorvane::Communication::SizeDistribution::SizeDistributionCounters,
                             Quorvane::Communication::SizeDistribution::GetCounters, kNoIntervalDuration,
                             ResultCountersSizeDistribution>,
      public proxy::Proxiable<TriggerSizeDistributionResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(TriggerSizeDistributionResultSnapshot)

 public:
  // The snapshot of the trigger `trigger` (its parent), whose client and id
  // (`remote`, borrowed) carry the commands; fetches once. Throws what the
  // fetch throws. Only triggers construct it.
  TriggerSizeDistributionResultSnapshot(AbstractObject* trigger, const Quorvane::RPC::AbstractClientObject& remote);
  ~TriggerSizeDistributionResultSnapshot() noexcept(false) override;

  /// Without an argument, the number of frames counted (counter 100); with
  /// a frame size, the number of frames of exactly that size, 0 for a size
  /// the server did not report (never an error). Sends nothing.
  ///
  /// :param size: a frame size, bytes
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: without an argument, the server did not send the
  ///     counter (CounterUnavailable).
  int64_t PacketCountGet() const override;
  int64_t PacketCountGet(int32_t size) const override;
  /// The number of frames smaller than the sizes the server counts (counter
  /// 170). Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter PacketCountBelowMinimum is
  ///     unavailable").
  int64_t PacketCountBelowMinimumGet() const override;
  /// The number of frames larger than the sizes the server counts (counter
  /// 180). Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable).
  int64_t PacketCountAboveMaximumGet() const override;

 protected:
  // The counters' attributes and "PacketCount.BelowMinimum",
  // "PacketCount.AboveMaximum".
  bool Initialize() override;
  // Keeps or empties the counts per size.
  void RecordApply(const Quorvane::Communication::SizeDistribution::SizeDistributionCounters& item) override;
  void RecordClear() override;

 private:
  std::map<int32_t, int64_t> sizes_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_RESULT_SNAPSHOT_H_
