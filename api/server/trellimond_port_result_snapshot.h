#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_SNAPSHOT_H_

// The latest receive counters of a port ("Port.GetCounters"), as three views:
// unicast, broadcast and "all". The port creates it on the first ResultGet
// and owns it; it is refreshed at creation and then only on request (alone,
// or batched with "Port.GetCounters/Batch" through ResultsRefreshByType).
// The view objects survive refreshes; Clear replaces them.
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

  // The views (borrowed; valid until Clear or the port's finalisation).
  TrellimondPortResultRxData* RxAllGet() const;
  TrellimondPortResultRxData* RxUnicastGet() const;
  TrellimondPortResultRxData* RxBroadcastGet() const;

  // Counter 120 and 170 of the unicast view; PrivateExceptions::
  // CounterUnavailable when it lacks them.
  int64_t TimestampGet() const;
  int64_t IntervalDurationGet() const;
  // The server time of the last refresh (ns); 0 before it and after Clear.
  int64_t RefreshTimestampGet() const;

  // Resets the refresh timestamp to 0 and replaces the three views with
  // empty ones (pointers to the old views become invalid). Sends nothing:
  // the server's counters stay (TrellimondPort::ResultClear resets both).
  void Clear();

  // One refresh now ("Port.GetCounters"). Throws what the command or the
  // decoding throws; the snapshot then keeps its values.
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
