#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_DATA_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_DATA_H_

// One sample of a port's result history: the receive counters of one
// sampling interval (Interval) or the running totals at its end
// (Cumulative), as three views: unicast, broadcast and "all". The history's
// lists own the samples; a sample is not refreshed itself, its history
// fills it and may overwrite its counters when the server sends the same
// sample again.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>

#include "api/base/abstract_object.h"
#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/server/port_rx_counters.h"

namespace API {
class TrellimondPortResultData;
class TrellimondPortResultHistory;
class TrellimondPortResultRxData;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondPortResultData, "class API::TrellimondPortResultData")

namespace API {

class TrellimondPortResultData : public AbstractObject, public proxy::Proxiable<TrellimondPortResultData> {
  TRELLIMOND_OBJECT_TYPE(TrellimondPortResultData)

 public:
  // A sample of `type` from `counters` for `history`, whose meta-data child
  // list it leaves at once (the history's lists own it). Builds the views;
  // throws what that throws (an "all" view without an interval duration
  // asks the history's sampling interval). Only the history constructs
  // samples.
  TrellimondPortResultData(TrellimondPortResultHistory* history, ResultDataType type,
                           const PortRxCounters& counters);
  ~TrellimondPortResultData() noexcept(false) override;

  // The views (borrowed; valid as long as the sample).
  TrellimondPortResultRxData* RxAllGet() const;
  TrellimondPortResultRxData* RxUnicastGet() const;
  TrellimondPortResultRxData* RxBroadcastGet() const;

  // Counter 120 and 170 of the unicast view; PrivateExceptions::
  // CounterUnavailable when it lacks them.
  int64_t TimestampGet() const;
  int64_t IntervalDurationGet() const;

  ResultDataType ResultDataTypeGet() const;

 protected:
  // Registers "Snapshot.Type" and "Timestamp". Returns true.
  bool Initialize() override;
  // Releases the views. Returns true.
  bool Finalize() override;

 private:
  // The history merges a repeated sample into the stored one.
  friend class TrellimondPortResultHistory;
  // Keeps `counters` as received and rebuilds the views in place.
  void CountersReplace(const PortRxCounters& counters);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_DATA_H_
