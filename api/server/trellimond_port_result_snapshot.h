#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_SNAPSHOT_H_

// The latest receive counters of a port (see the class comment). Batched
// refreshes go through ResultsRefreshByType.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/proxiable.h"
#include "api/base/refreshable_result_impl.h"
#include "api/base/type_name.h"
#include "api/commands/port.h"
#include "api/server/port_rx_counters.h"

namespace API {
class TrellimondPortResultSnapshot;
class TrellimondPortResultRxData;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondPortResultSnapshot, "class API::TrellimondPortResultSnapshot")

namespace API {

/// The latest receive counters of a port ("Port.GetCounters"), as three
/// views: unicast, broadcast and all frames. The port creates it on the
/// first TrellimondPort.ResultGet() and owns it until it is destroyed. It
/// is refreshed at creation and then only on request: its Refresh(), or in
/// batches ("Port.GetCounters/Batch") by Trellimond.ResultsRefresh() and
/// TrellimondServer.ResultsRefreshAll(). The views stay the same objects
/// across refreshes; Clear() replaces them.
class TrellimondPortResultSnapshot
    : public AbstractRefreshableResult,
      public RefreshableResultImpl<TrellimondPortResultSnapshot, Quorvane::Communication::Port::GetCounters>,
      public proxy::Proxiable<TrellimondPortResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(TrellimondPortResultSnapshot)

 public:
  // The snapshot of `port` (its parent); refreshes once. Throws what the
  // refresh throws. Only the port constructs it.
  explicit TrellimondPortResultSnapshot(TrellimondPort* port);
  ~TrellimondPortResultSnapshot() noexcept(false) override;

  /// The counters of all frames received, unicast and broadcast combined.
  /// Sends nothing.
  ///
  /// :return: the view (borrowed: owned by the snapshot until Clear() or
  ///     the port's end; refreshes update it in place)
  /// :rtype: TrellimondPortResultRxData
  TrellimondPortResultRxData* RxAllGet() const;
  /// The counters of the unicast frames received. Sends nothing.
  ///
  /// :return: the view (borrowed: owned by the snapshot until Clear() or
  ///     the port's end; refreshes update it in place)
  /// :rtype: TrellimondPortResultRxData
  TrellimondPortResultRxData* RxUnicastGet() const;
  /// The counters of the broadcast frames received. Sends nothing.
  ///
  /// :return: the view (borrowed: owned by the snapshot until Clear() or
  ///     the port's end; refreshes update it in place)
  /// :rtype: TrellimondPortResultRxData
  TrellimondPortResultRxData* RxBroadcastGet() const;

  /// When the server read the counters: the unicast view's timestamp.
  /// Sends nothing.
  ///
  /// :return: nanoseconds on the server's clock
  /// :rtype: int
  /// :raises DomainError: "The counter Timestamp is unavailable" when the
  ///     server did not report it (also after Clear())
  int64_t TimestampGet() const;
  /// The interval the counters cover: the unicast view's interval duration.
  /// Sends nothing.
  ///
  /// :return: nanoseconds
  /// :rtype: int
  /// :raises DomainError: "The counter IntervalDuration is unavailable"
  ///     when the server did not report it (also after Clear())
  int64_t IntervalDurationGet() const;
  /// When the last refresh was answered, as the server reported it. Sends
  /// nothing.
  ///
  /// :return: nanoseconds on the server's clock; 0 after Clear()
  /// :rtype: int
  int64_t RefreshTimestampGet() const;

  /// Empties the snapshot locally: the refresh timestamp becomes 0 and the
  /// three views are replaced by empty ones, whose counters raise
  /// DomainError until the next refresh (handles of the old views raise
  /// ReferenceError). Sends nothing: the server's counters stay;
  /// TrellimondPort.ResultClear() resets both.
  void Clear();

  /// Refreshes the snapshot now, alone ("Port.GetCounters"); the same as
  /// Refresh(). After an error the snapshot keeps its values.
  ///
  /// :raises ConfigError: (or another API exception) when the server
  ///     refuses
  void RefreshImpl() override;

 protected:
  // Registers "Timestamp" and "Refresh.Timestamp". Returns true.
  bool Initialize() override;
  // Releases the views; sends nothing. Returns true.
  bool Finalize() override;

 private:
  friend class RefreshableResultImpl<TrellimondPortResultSnapshot, Quorvane::Communication::Port::GetCounters>;
  using RefreshItem = Quorvane::Communication::Port::Result;
  static RefreshItem RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value);
  const TrellimondPort& RefreshOwnerGet() const;
  void RefreshItemApply(const RefreshItem& item);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_SNAPSHOT_H_
