#ifndef TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_SNAPSHOT_H_

// The counters and bucket counts of a latency distribution
// ("Latency.Tracker.GetCounters"). The distribution makes a new one at every
// ResultGet (which fetches once) and keeps only the newest; it changes only
// when refreshed, alone or batched with "Latency.Tracker.GetCounters/Batch".
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <vector>

#include "api/base/counter_snapshot.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/latency_tracker.h"
#include "api/rx/receive_counters.h"
#include "api/rx/receive_result_counters.h"

namespace API {
class LatencyDistributionResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::LatencyDistributionResultSnapshot, "class API::LatencyDistributionResultSnapshot")

namespace API {

/// The counters and bucket counts of a latency distribution, as the
/// ResultGet that made it (or its last refresh) brought them. Each
/// LatencyDistribution.ResultGet makes a new snapshot and destroys the one
/// before, whose handles raise ReferenceError from then on. Reading sends
/// nothing.
class LatencyDistributionResultSnapshot
    : public CounterSnapshot<LatencyDistributionResultSnapshot, Quorvane::Communication::Latency::Tracker::Result,
                             Quorvane::Communication::Latency::Tracker::GetCounters, kNoIntervalDuration,
                             LatencyDistributionCounters<LatencyDistributionCounterTable>>,
      public proxy::Proxiable<LatencyDistributionResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(LatencyDistributionResultSnapshot)

 public:
  // The snapshot of the distribution `distribution` (its parent), whose
  // client and id (`remote`, borrowed) carry the commands; fetches once.
  // Throws what the fetch throws. Only distributions construct it.
  LatencyDistributionResultSnapshot(AbstractObject* distribution, const Quorvane::RPC::AbstractClientObject& remote);
  ~LatencyDistributionResultSnapshot() noexcept(false) override;

  /// The number of frames counted as invalid (counter 260), 0 when the
  /// server did not send the counter. Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  int64_t PacketCountInvalidGet() const override;
  /// The number of frames whose latency fell below the range (counter 270),
  /// 0 when the server did not send the counter. Sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  int64_t PacketCountBelowMinimumGet() const override;
  /// The number of frames whose latency fell at or above the range's upper
  /// bound (counter 280), 0 when the server did not send the counter. Sends
  /// nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  int64_t PacketCountAboveMaximumGet() const override;

  const std::vector<int64_t>& BucketsGet() const override { return buckets_; }

 protected:
  // The counters' attributes, the latency ones and "Range.Minimum",
  // "Range.Maximum".
  bool Initialize() override;
  // Keeps or empties the bucket counts.
  void RecordApply(const Quorvane::Communication::Latency::Tracker::Result& item) override;
  void RecordClear() override;

 private:
  std::vector<int64_t> buckets_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_SNAPSHOT_H_
