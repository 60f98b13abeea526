#ifndef TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_H_
#define TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_H_

// A receive trigger that sorts the frames a port receives by their size
// ("SizeDistribution.*"). The remote object is created when the port adds
// this object (then its filter is set empty) and destroyed when the port
// releases it; its snapshot is created on first request and kept.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/rx/trigger.h"
#include "rpc/client_object.h"

namespace API {
class TriggerSizeDistribution;
class TriggerSizeDistributionResultSnapshot;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TriggerSizeDistribution, "class API::TriggerSizeDistribution")

namespace API {

/// A receive trigger on a port that counts the received frames matching
/// its filter, in total and per frame size.
/// TrellimondPort.RxTriggerSizeDistributionAdd creates it and
/// RxTriggerSizeDistributionRemove removes it; the port owns it and scripts
/// borrow it.
class TriggerSizeDistribution : public Trigger,
                                public Quorvane::RPC::ClientObject<TriggerSizeDistribution>,
                                public proxy::Proxiable<TriggerSizeDistribution> {
  TRELLIMOND_OBJECT_TYPE(TriggerSizeDistribution)

 public:
  // Creates the remote object with "SizeDistribution.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // size-distribution triggers.
  explicit TriggerSizeDistribution(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~TriggerSizeDistribution() noexcept override;

  /// Sets the size distribution's BPF filter text on the server, unchanged
  /// ("SizeDistribution.SetFilter"), and keeps it once the server accepted
  /// it. The counters go on.
  ///
  /// :param bpfstring: the BPF filter text, "" to match every frame
  /// :raises ConfigError: the server refused the filter (BadFilter); the
  ///     kept filter stays.
  void FilterSet(const std::string& bpfstring) override;
  std::string FilterGet() const override;

  /// Clears the trigger's counters on the server
  /// ("SizeDistribution.ClearCounters"), then, once the server did, the
  /// snapshot's (unavailable counters, no sizes, refresh time stamp 0)
  /// where it exists. Creates no snapshot.
  ///
  /// :raises ConfigError: the server refused; the snapshot stays as it was.
  void ResultClear();
  /// The trigger's snapshot, created on the first call, which fetches it
  /// once ("SizeDistribution.GetCounters"); later calls return the same
  /// object without a command.
  ///
  /// :return: the snapshot
  /// :rtype: TriggerSizeDistributionResultSnapshot
  /// :raises ConfigError: the first fetch failed; nothing is kept.
  TriggerSizeDistributionResultSnapshot* ResultGet();

 protected:
  // Sets the empty filter (FilterClear). Returns true; throws what the
  // command throws.
  bool Initialize() override;
  // Releases the snapshot, then sends "SizeDistribution.Destroy" [id]
  // without waiting; no error of it reaches the caller. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_H_
