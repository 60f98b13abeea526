/*
 * Holds one history sample: the counters received for it and three receive views built from them,
 * rebuilt in place when the history merges a repeated sample through CountersReplace. The
 * timestamp and interval getters read the unicast view, so the history's time-ordered lists depend
 * on that view carrying counter 120.
 */
#include "api/server/trellimond_port_result_data.h"

#include "api/base/units.h"
#include "api/server/port_rx_views.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_rx_data.h"

namespace API {

struct TrellimondPortResultData::Impl {
  TrellimondPortResultHistory* history;
  ResultDataType type;
  PortRxCounters counters;
  PortRxViews views;
};

TrellimondPortResultData::TrellimondPortResultData(TrellimondPortResultHistory* history, ResultDataType type,
                                                   const PortRxCounters& counters)
    : AbstractObject(history, "TrellimondPortResultData"), impl_(new Impl{history, type, {}, {}}) {
  // The history's lists own the samples; its description and refresh walk
  // do not visit them.
  MetaChildListLeave();
  CountersReplace(counters);
}

TrellimondPortResultData::~TrellimondPortResultData() noexcept(false) = default;

TrellimondPortResultRxData* TrellimondPortResultData::RxAllGet() const { return impl_->views.AllGet(); }

TrellimondPortResultRxData* TrellimondPortResultData::RxUnicastGet() const { return impl_->views.UnicastGet(); }

TrellimondPortResultRxData* TrellimondPortResultData::RxBroadcastGet() const {
  return impl_->views.BroadcastGet();
}

int64_t TrellimondPortResultData::TimestampGet() const { return RxUnicastGet()->TimestampGet(); }

int64_t TrellimondPortResultData::IntervalDurationGet() const { return RxUnicastGet()->IntervalDurationGet(); }

ResultDataType TrellimondPortResultData::ResultDataTypeGet() const { return impl_->type; }

void TrellimondPortResultData::CountersReplace(const PortRxCounters& counters) {
  impl_->counters = counters;
  TrellimondPortResultHistory* history = impl_->history;
  // Builds from the stored copy rather than the argument. The lambda captures the history, not the
  // sample, and is consulted for an "all" view without an interval duration, which then sends a
  // command to the server.
  impl_->views.Build(this, impl_->counters, [history] { return history->SamplingIntervalDurationGet(); });
}

bool TrellimondPortResultData::Initialize() {
  AttributeRegister("Snapshot.Type", &TrellimondPortResultData::ResultDataTypeGet);
  AttributeRegister("Timestamp", [this] { return Duration(TimestampGet()); });
  return true;
}

bool TrellimondPortResultData::Finalize() {
  // Drops the stored counters and the three views together with the record.
  impl_.reset();
  return true;
}

}  // namespace API
