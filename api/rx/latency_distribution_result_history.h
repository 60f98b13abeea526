#ifndef TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_HISTORY_H_
#define TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_HISTORY_H_

// The counters and bucket counts that the server sampled for a latency
// distribution ("Latency.Tracker.GetHistoryCounters"), as two lists of
// LatencyDistributionResultData merged as CounterHistory says. The
// distribution creates it on its first ResultHistoryGet (which fetches
// once) and owns it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <vector>

#include "api/base/counter_history.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/latency_tracker.h"
#include "api/rx/latency_distribution_result_data.h"

namespace API {

// The distribution's commands of its history.
struct LatencyDistributionHistoryCommands {
  using Refresh = Quorvane::Communication::Latency::Tracker::GetHistoryCounters;
  using GetIntervalDuration = Quorvane::Communication::Latency::Tracker::GetIntervalDuration;
  using SetIntervalDuration = Quorvane::Communication::Latency::Tracker::SetIntervalDuration;
  using GetBufferLength = Quorvane::Communication::Latency::Tracker::GetIntervalBufferLength;
  using SetBufferLength = Quorvane::Communication::Latency::Tracker::SetIntervalBufferLength;
};

/// The samples that the server took of a latency distribution per sampling
/// interval, with their bucket counts: cumulative ones (running totals) and
/// interval ones, each list oldest first. Each refresh
/// (AbstractObject.Refresh) brings the samples the server kept since; the
/// history keeps them all until Clear.
class LatencyDistributionResultHistory
    : public CounterHistory<LatencyDistributionResultHistory, LatencyDistributionResultData,
                            LatencyDistributionHistoryCommands>,
      public proxy::Proxiable<LatencyDistributionResultHistory> {
  TRELLIMOND_OBJECT_TYPE(LatencyDistributionResultHistory)

 public:
  // The history of the distribution `distribution` (its parent), whose
  // client and id (`remote`, borrowed) carry the commands; fetches once.
  // Throws what the fetch throws. Only distributions construct it.
  LatencyDistributionResultHistory(AbstractObject* distribution, const Quorvane::RPC::AbstractClientObject& remote);
  ~LatencyDistributionResultHistory() noexcept(false) override;

  /// The cumulative samples without the newest one, which the server may
  /// still be filling: the completed ones, oldest first (a tuple of the
  /// history's own samples; empty for a list of one or none). Sends nothing.
  ///
  /// :return: the samples
  /// :rtype: tuple
  std::vector<LatencyDistributionResultData*> CumulativeCompletedGet() const;
  /// The interval samples without the newest one, the interval still
  /// running on the server: the completed ones, oldest first. Sends nothing.
  ///
  /// :return: the samples
  /// :rtype: tuple
  std::vector<LatencyDistributionResultData*> IntervalCompletedGet() const;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_RESULT_HISTORY_H_
