#ifndef TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_H_
#define TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_H_

// A latency-distribution analyser on a port ("Latency.Tracker.*"): the
// server sorts the latency of the received frames, taken from their
// time-stamp tags, into buckets over a range. The remote tracker is created
// when the port adds this object, which reads the tracker's range once and
// keeps it (and every range it sets), and destroyed when the port releases
// it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/latency_tracker.h"
#include "api/rx/latency.h"
#include "api/rx/tagged_rx_remote.h"
#include "rpc/client_object.h"

namespace API {
class LatencyDistribution;
class LatencyDistributionResultHistory;
class LatencyDistributionResultSnapshot;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::LatencyDistribution, "class API::LatencyDistribution")

namespace API {

/// A latency-distribution analyser on a port: the server measures the
/// latency of the received frames that match its filter from their time
/// stamps and counts them per bucket of a range [minimum, maximum[ divided
/// into equal buckets (by default [0, 1 s[), with the frames below and
/// above apart. TrellimondPort.RxLatencyDistributionAdd creates it and
/// RxLatencyDistributionRemove removes it; the port owns it and scripts
/// borrow it.
class LatencyDistribution
    : public TaggedRxRemote<Latency, Quorvane::Communication::Latency::Tracker::TagCommands>,
      public Quorvane::RPC::ClientObject<LatencyDistribution>,
      public proxy::Proxiable<LatencyDistribution> {
  TRELLIMOND_OBJECT_TYPE(LatencyDistribution)

 public:
  // Creates the remote tracker with "Latency.Tracker.Create" [port id] under
  // `port` (its parent and client giver), then reads its range with
  // "Latency.Tracker.GetRange" [id]. Throws what the commands throw, and
  // TechnicalError when the creating reply carries no usable id; a tracker
  // created before the range could be read is destroyed on the server again.
  // Only the port constructs latency distributions.
  explicit LatencyDistribution(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~LatencyDistribution() noexcept override;

  /// Sets the analyser's BPF filter text on the server, unchanged
  /// ("Latency.Tracker.SetFilter"), and keeps it once the server accepted
  /// it. The counters go on.
  ///
  /// :param bpfString: the BPF filter text, "" to match every frame
  /// :raises ConfigError: the server refused the filter (BadFilter); the
  ///     kept filter stays.
  void FilterSet(const std::string& bpfString) override;
  std::string FilterGet() const override;

  /// Sets the bucketed range [minimum, maximum[ on the server, unchecked
  /// (the server refuses a range it cannot use), and keeps it once the
  /// server accepted it.
  ///
  /// :param minimum: the inclusive lower bound, ns
  /// :param maximum: the exclusive upper bound, ns
  /// :raises ConfigError: the server refused; the kept range stays.
  void RangeSet(int64_t minimum, int64_t maximum);
  /// The kept range: the server's at creation, else the last one set. Sends
  /// nothing.
  ///
  /// :return: (minimum, maximum), ns
  /// :rtype: Int64Pair
  std::pair<int64_t, int64_t> RangeGet() const;
  /// The kept range's inclusive lower bound. Sends nothing.
  ///
  /// :return: the bound, ns
  /// :rtype: int
  int64_t RangeMinimumGet() const;
  /// The kept range's exclusive upper bound. Sends nothing.
  ///
  /// :return: the bound, ns
  /// :rtype: int
  int64_t RangeMaximumGet() const;
  /// The number of buckets the range is divided into, asked of the server
  /// at every call ("Latency.Tracker.GetBucketCount").
  ///
  /// :return: the bucket count
  /// :rtype: int
  /// :raises ConfigError: the server refused.
  int32_t BucketCountGet() const;
  /// The width of one bucket, asked of the server at every call
  /// ("Latency.Tracker.GetBucketWidth").
  ///
  /// :return: the width, ns
  /// :rtype: int
  /// :raises ConfigError: the server refused.
  int64_t BucketWidthGet() const;

  /// Resets the analyser's counters on the server ("Latency.Tracker.Reset").
  /// The snapshot and the history kept here change only at their next
  /// refresh.
  ///
  /// :raises ConfigError: the server refused.
  void ResultClear();
  /// A new snapshot of the analyser's counters and buckets, fetched now
  /// ("Latency.Tracker.GetCounters"). The snapshot made by the call before
  /// is destroyed (its handles raise ReferenceError); the analyser keeps the
  /// newest only.
  ///
  /// :return: the snapshot
  /// :rtype: LatencyDistributionResultSnapshot
  /// :raises ConfigError: the fetch failed; the snapshot made before stays.
  LatencyDistributionResultSnapshot* ResultGet();
  /// The analyser's history, created on the first call, which fetches it
  /// once ("Latency.Tracker.GetHistoryCounters"); later calls return the
  /// same object.
  ///
  /// :return: the history
  /// :rtype: LatencyDistributionResultHistory
  /// :raises ConfigError: the first fetch failed; nothing is kept.
  LatencyDistributionResultHistory* ResultHistoryGet();

 protected:
  // Registers "Filter", then sets the empty filter (FilterClear). Returns
  // true; throws what the command throws.
  bool Initialize() override;
  // Sends "Latency.Tracker.Destroy" [id] without waiting (no error of it
  // reaches the caller), then releases the receive tag. Returns true; the
  // results go with the object.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_H_
