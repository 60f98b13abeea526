#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_DATA_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_DATA_H_

// One sample of a port's result history (see the class comment).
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

/// One sample of a port's result history: the receive counters of one
/// sampling interval, or the running totals at its end (cumulative), as
/// three views: unicast, broadcast and all frames. The history's lists own
/// the samples: a sample lives until its history's Clear(), a new sampling
/// interval duration or the port's end; its handle raises ReferenceError afterwards. A sample is not
/// refreshed itself: its history's refresh updates it when the server sends
/// it again.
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

  /// The counters of all frames of the sample, unicast and broadcast
  /// combined.
  ///
  /// :return: the view (borrowed: owned by the sample)
  /// :rtype: TrellimondPortResultRxData
  TrellimondPortResultRxData* RxAllGet() const;
  /// The counters of the sample's unicast frames.
  ///
  /// :return: the view (borrowed: owned by the sample)
  /// :rtype: TrellimondPortResultRxData
  TrellimondPortResultRxData* RxUnicastGet() const;
  /// The counters of the sample's broadcast frames.
  ///
  /// :return: the view (borrowed: owned by the sample)
  /// :rtype: TrellimondPortResultRxData
  TrellimondPortResultRxData* RxBroadcastGet() const;

  /// When the sample was taken: the unicast view's timestamp, which
  /// identifies the sample in its list (TrellimondPortResultHistory's
  /// GetByTime functions).
  ///
  /// :return: nanoseconds on the server's clock
  /// :rtype: int
  /// :raises DomainError: "The counter Timestamp is unavailable" when the
  ///     server did not report it
  int64_t TimestampGet() const;
  /// The interval the sample covers: the unicast view's interval duration.
  ///
  /// :return: nanoseconds
  /// :rtype: int
  /// :raises DomainError: "The counter IntervalDuration is unavailable"
  ///     when the server did not report it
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
