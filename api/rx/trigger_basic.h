#ifndef TRELLIMOND_API_RX_TRIGGER_BASIC_H_
#define TRELLIMOND_API_RX_TRIGGER_BASIC_H_

// A basic receive trigger on a port ("Trigger.*"): the server counts the
// received frames that match the trigger's filter. The remote object is
// created when the port adds this object (then its filter is set empty and
// its counters cleared) and destroyed when the port releases it; its
// results are created on first request and kept.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/rx/trigger.h"
#include "rpc/client_object.h"

namespace API {
class TriggerBasic;
class TriggerBasicResultHistory;
class TriggerBasicResultSnapshot;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TriggerBasic, "class API::TriggerBasic")

namespace API {

/// A receive trigger on a port: the server counts the received frames that
/// match its filter (frames, bytes, the first and last frame's times, the
/// smallest and largest size). TrellimondPort.RxTriggerBasicAdd creates it
/// and RxTriggerBasicRemove removes it; the port owns it and scripts borrow
/// it.
class TriggerBasic : public Trigger,
                     public Quorvane::RPC::ClientObject<TriggerBasic>,
                     public proxy::Proxiable<TriggerBasic> {
  TRELLIMOND_OBJECT_TYPE(TriggerBasic)

 public:
  // Creates the remote object with "Trigger.CreateBasic" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // triggers.
  explicit TriggerBasic(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~TriggerBasic() noexcept override;

  /// Sets the trigger's BPF filter text on the server, unchanged
  /// ("Trigger.SetFilter"); once the server accepted it, keeps it and clears
  /// the results as ResultClear does (a new filter starts the counters and
  /// the history anew).
  ///
  /// :param bpfString: the BPF filter text, "" to match every frame
  /// :raises ConfigError: the server refused the filter (BadFilter); the
  ///     kept filter and the results stay. The clear was refused.
  void FilterSet(const std::string& bpfString) override;
  std::string FilterGet() const override;

  /// Clears the trigger's counters on the server ("Trigger.ClearCounters"),
  /// then, once the server did, the snapshot's counters (unavailable until
  /// its next refresh, refresh time stamp 0) and both lists of the history,
  /// where they exist. Creates no result object and sends nothing else.
  ///
  /// :raises ConfigError: the server refused; the results stay as they were.
  void ResultClear();
  /// The trigger's snapshot, created on the first call, which fetches it
  /// once ("Trigger.GetCounters"); later calls return the same object
  /// without a command.
  ///
  /// :return: the snapshot
  /// :rtype: TriggerBasicResultSnapshot
  /// :raises ConfigError: the first fetch failed; nothing is kept.
  TriggerBasicResultSnapshot* ResultGet();
  /// The trigger's history, created on the first call, which fetches it
  /// once ("Trigger.GetHistoryCounters"); later calls return the same
  /// object.
  ///
  /// :return: the history
  /// :rtype: TriggerBasicResultHistory
  /// :raises ConfigError: the first fetch failed; nothing is kept.
  TriggerBasicResultHistory* ResultHistoryGet();

 protected:
  // Registers "Filter", then sets the empty filter (FilterClear). Returns
  // true; throws what the commands throw.
  bool Initialize() override;
  // Releases the snapshot and the history, then sends "Trigger.Destroy" [id]
  // without waiting; no error of it reaches the caller. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_BASIC_H_
