/*
 * Holds a port's latest receive counters as three views, plus the refresh timestamp that the
 * server sent. Construction refreshes once. Each later refresh decodes one item, stores its
 * timestamp and rebuilds the views in place. Clear zeroes the timestamp and ends the views.
 */
#include "api/server/trellimond_port_result_snapshot.h"

#include "api/base/units.h"
#include "api/server/port_rx_views.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_rx_data.h"

namespace API {

struct TrellimondPortResultSnapshot::Impl {
  TrellimondPort* port;
  PortRxViews views;
  // 0 until the first refresh applies an item, and again after Clear.
  int64_t refresh_timestamp = 0;
};

TrellimondPortResultSnapshot::TrellimondPortResultSnapshot(TrellimondPort* port)
    : AbstractRefreshableResult(port, "TrellimondPortResultSnapshot"), impl_(new Impl{port, {}, 0}) {
  // impl_ is already built here, which RefreshItemApply needs; a failing refresh makes the
  // constructor throw.
  RefreshSingle();
}

TrellimondPortResultSnapshot::~TrellimondPortResultSnapshot() noexcept(false) = default;

TrellimondPortResultRxData* TrellimondPortResultSnapshot::RxAllGet() const { return impl_->views.AllGet(); }

TrellimondPortResultRxData* TrellimondPortResultSnapshot::RxUnicastGet() const {
  return impl_->views.UnicastGet();
}

TrellimondPortResultRxData* TrellimondPortResultSnapshot::RxBroadcastGet() const {
  return impl_->views.BroadcastGet();
}

// This is when the server read the counters (from the unicast view); RefreshTimestampGet is the
// timestamp carried by the refresh item.
int64_t TrellimondPortResultSnapshot::TimestampGet() const { return RxUnicastGet()->TimestampGet(); }

int64_t TrellimondPortResultSnapshot::IntervalDurationGet() const { return RxUnicastGet()->IntervalDurationGet(); }

int64_t TrellimondPortResultSnapshot::RefreshTimestampGet() const { return impl_->refresh_timestamp; }

void TrellimondPortResultSnapshot::Clear() {
  impl_->refresh_timestamp = 0;
  impl_->views.Clear(this);
}

void TrellimondPortResultSnapshot::RefreshImpl() { RefreshSingle(); }

bool TrellimondPortResultSnapshot::Initialize() {
  AttributeRegister("Timestamp", [this] { return Duration(TimestampGet()); });
  AttributeRegister("Refresh.Timestamp", [this] { return Duration(RefreshTimestampGet()); });
  return true;
}

bool TrellimondPortResultSnapshot::Finalize() {
  impl_.reset();
  return true;
}

TrellimondPortResultSnapshot::RefreshItem TrellimondPortResultSnapshot::RefreshItemDecode(
    const Quorvane::RPC::RecursiveAttribute& value) {
  return RefreshItem::Decode(value);
}

const TrellimondPort& TrellimondPortResultSnapshot::RefreshOwnerGet() const { return *impl_->port; }

void TrellimondPortResultSnapshot::RefreshItemApply(const RefreshItem& item) {
  impl_->refresh_timestamp = item.refreshTimestamp;
  // A server that reports no interval duration: the port's sampling
  // interval stands in, asked through the port's history.
  TrellimondPort* port = impl_->port;
  // The lambda captures the port rather than the snapshot. Calling it may create the port's
  // history, whose construction runs a refresh of its own.
  impl_->views.Build(this, item.counters,
                     [port] { return port->ResultHistoryGet()->SamplingIntervalDurationGet(); });
}

}  // namespace API
