#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_HISTORY_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_HISTORY_H_

// The receive counters that the server buffered for a port per sampling
// interval ("Port.GetHistoryCounters"), kept as two lists of samples, oldest
// first: per interval and cumulative. The port creates it on the first
// ResultHistoryGet and owns it; it is refreshed at creation and then only on
// request (alone, or batched with "Port.GetHistoryCounters/Batch").
//
// A refresh merges the received samples into the lists in time order: a
// sample with a stored timestamp overwrites that sample (same object), a
// newer one is appended, an older one is refused with a log record. The
// lists keep every sample across refreshes, so a script that refreshes
// periodically collects more than the server buffers, until it empties them
// with Clear (as every history of the library does).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/refreshable_result_impl.h"
#include "api/base/result_history_impl.h"
#include "api/base/type_name.h"
#include "api/commands/port.h"
#include "api/server/port_rx_counters.h"
#include "api/server/trellimond_port_result_data.h"

namespace API {
class TrellimondPortResultHistory;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondPortResultHistory, "class API::TrellimondPortResultHistory")

namespace API {

/// The receive counters that the server buffered for a port per sampling
/// interval ("Port.GetHistoryCounters"), kept as two lists of samples
/// (TrellimondPortResultData), oldest first: the counters of each interval,
/// and the running totals at its end (cumulative). The port creates it on
/// the first TrellimondPort.ResultHistoryGet() and owns it until it is
/// destroyed. It is refreshed at creation and then only on request: its
/// Refresh(), or in batches ("Port.GetHistoryCounters/Batch") by
/// Trellimond.ResultsRefresh() and TrellimondServer.ResultsRefreshAll().
///
/// A refresh adds the new samples and updates those it already has, so a
/// script that refreshes periodically collects more than the server buffers.
/// The lists keep every sample until Clear() or a new sampling interval
/// duration.
class TrellimondPortResultHistory
    : public AbstractRefreshableResult,
      public RefreshableResultImpl<TrellimondPortResultHistory, Quorvane::Communication::Port::GetHistoryCounters>,
      public ResultHistoryImpl<TrellimondPortResultData>,
      public proxy::Proxiable<TrellimondPortResultHistory> {
  TRELLIMOND_OBJECT_TYPE(TrellimondPortResultHistory)

 public:
  // The history of `port` (its parent); refreshes once. Throws what the
  // refresh throws. Only the port constructs it.
  explicit TrellimondPortResultHistory(TrellimondPort* port);
  ~TrellimondPortResultHistory() noexcept(false) override;

  /// The sampling interval of the port's history on the server, asked on
  /// every call ("Port.GetIntervalDuration").
  ///
  /// :return: nanoseconds
  /// :rtype: int
  int64_t SamplingIntervalDurationGet() const override;
  /// Sets the sampling interval of the port's history on the server
  /// ("Port.SetIntervalDuration"). Once the server has accepted, both lists
  /// are emptied, as the samples taken before no longer fit (handles of the
  /// old samples raise ReferenceError); when it refuses, both stay.
  ///
  /// :param duration_ns: the sampling interval in nanoseconds
  /// :raises ConfigError: when the server refuses the value
  void SamplingIntervalDurationSet(int64_t duration_ns) override;
  /// The number of samples the server buffers for the port, asked on every
  /// call ("Port.GetIntervalCount").
  ///
  /// :return: the number of samples
  /// :rtype: int
  int64_t SamplingBufferLengthGet() const override;
  /// Sets the number of samples the server buffers for the port
  /// ("Port.SetIntervalCount"). The kept lists stay.
  ///
  /// :param length: the number of samples
  /// :raises ConfigError: when the server refuses the value
  void SamplingBufferLengthSet(int64_t length) override;

  // Empties the interval list, then the cumulative list (samples finalised);
  // the refresh timestamp stays.
  using ResultHistoryImpl::Clear;

  // One refresh now ("Port.GetHistoryCounters"). Throws what the command or
  // the decoding throws, and PrivateExceptions::CounterUnavailable for a
  // sample without a timestamp (120); samples merged before stay.
  void RefreshImpl() override;

 protected:
  // Registers "Refresh.Timestamp", "Sampling.IntervalDuration" and
  // "Sampling.BufferLength" (both asked whenever printed). Returns true.
  bool Initialize() override;
  // Empties both lists; sends nothing. Returns true.
  bool Finalize() override;

 private:
  friend class RefreshableResultImpl<TrellimondPortResultHistory,
                                     Quorvane::Communication::Port::GetHistoryCounters>;
  using RefreshItem = Quorvane::Communication::Port::History;
  static RefreshItem RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value);
  const TrellimondPort& RefreshOwnerGet() const;
  void RefreshItemApply(const RefreshItem& item);

  // Merges the received `samples` of `type` into `list`.
  void Merge(HistoryList<TrellimondPortResultData>& list, ResultDataType type,
             const std::vector<PortRxCounters>& samples);
  void Insert(HistoryList<TrellimondPortResultData>& list, ResultDataType type, const PortRxCounters& counters);

  TrellimondPort* port_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_HISTORY_H_
