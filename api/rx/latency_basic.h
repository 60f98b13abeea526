#ifndef TRELLIMOND_API_RX_LATENCY_BASIC_H_
#define TRELLIMOND_API_RX_LATENCY_BASIC_H_

// A basic latency analyser on a port ("Latency.Basic.*"): the server
// measures the latency of the received frames that match the filter from
// their time-stamp tags. The remote object is created when the port adds
// this object (then its filter is set empty and its counters cleared) and
// destroyed when the port releases it; its results are created on first
// request and kept.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/latency_basic.h"
#include "api/rx/latency.h"
#include "api/rx/tagged_rx_remote.h"
#include "rpc/client_object.h"

namespace API {
class LatencyBasic;
class LatencyBasicResultHistory;
class LatencyBasicResultSnapshot;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::LatencyBasic, "class API::LatencyBasic")

namespace API {

// AbstractObject is the first base, so that an analyser and its
// AbstractObject part share one address, as every tree object does for the
// binding's handles.
/// A latency analyser on a port: the server measures the one-way latency of
/// the received frames that match its filter, from their time stamps, and
/// keeps counters (frames, bytes, sizes, minimum, average and maximum
/// latency, jitter, invalid frames). TrellimondPort.RxLatencyBasicAdd
/// creates it and RxLatencyBasicRemove removes it; the port owns it and
/// scripts borrow it.
class LatencyBasic : public TaggedRxRemote<Latency, Quorvane::Communication::Latency::Basic::TagCommands>,
                     public Quorvane::RPC::ClientObject<LatencyBasic>,
                     public proxy::Proxiable<LatencyBasic> {
  TRELLIMOND_OBJECT_TYPE(LatencyBasic)

 public:
  // Creates the remote object with "Latency.Basic.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // basic latency analysers.
  explicit LatencyBasic(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~LatencyBasic() noexcept override;

  /// Sets the analyser's BPF filter text on the server, unchanged
  /// ("Latency.Basic.SetFilter"); once the server accepted it, keeps it and
  /// clears the results as ResultClear does (a new filter starts the
  /// counters and the history anew).
  ///
  /// :param bpfString: the BPF filter text, "" to match every frame
  /// :raises ConfigError: the server refused the filter (BadFilter); the
  ///     kept filter and the results stay. The clear was refused.
  void FilterSet(const std::string& bpfString) override;
  std::string FilterGet() const override;

  /// Clears the analyser's counters on the server ("Latency.Basic.ClearCounters"),
  /// then, once the server did, the snapshot's counters (unavailable until
  /// its next refresh, refresh time stamp 0) and both lists of the history,
  /// where they exist. Creates no result object.
  ///
  /// :raises ConfigError: the server refused; the results stay as they were.
  void ResultClear();
  /// The analyser's snapshot, created on the first call, which fetches it
  /// once ("Latency.Basic.GetCounters"); later calls return the same object
  /// without a command (AbstractObject.Refresh fetches it again).
  ///
  /// :return: the snapshot
  /// :rtype: LatencyBasicResultSnapshot
  /// :raises ConfigError: the first fetch failed; nothing is kept and the
  ///     next call tries again.
  LatencyBasicResultSnapshot* ResultGet();
  /// The analyser's history, created on the first call, which fetches it
  /// once ("Latency.Basic.GetHistoryCounters"); later calls return the same
  /// object.
  ///
  /// :return: the history
  /// :rtype: LatencyBasicResultHistory
  /// :raises ConfigError: the first fetch failed; nothing is kept.
  LatencyBasicResultHistory* ResultHistoryGet();

 protected:
  // Registers "Filter", then sets the empty filter (FilterClear). Returns
  // true; throws what the commands throw.
  bool Initialize() override;
  // Releases the snapshot and the history, sends "Latency.Basic.Destroy"
  // [id] without waiting (no error of it reaches the caller), then releases
  // the receive tag. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_BASIC_H_
