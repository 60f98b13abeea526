#ifndef TRELLIMOND_API_RX_OUT_OF_SEQUENCE_H_
#define TRELLIMOND_API_RX_OUT_OF_SEQUENCE_H_

// An out-of-sequence detector on a port ("OutOfSequence.*"): the server
// checks the sequence-number tags of the received frames that match the
// filter. The remote object is created when the port adds this object
// (then its filter is set empty and its counters cleared) and destroyed
// when the port releases it; its results are created on first request and
// kept.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/out_of_sequence.h"
#include "api/rx/tagged_rx.h"
#include "api/rx/tagged_rx_remote.h"
#include "rpc/client_object.h"

namespace API {
class OutOfSequence;
class OutOfSequenceResultHistory;
class OutOfSequenceResultSnapshot;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::OutOfSequence, "class API::OutOfSequence")

namespace API {

/// An out-of-sequence detector on a port: the server checks the
/// sequence-number tags (a frame's FrameTagSequenceGet) of the received
/// frames that match its filter and counts the frames out of sequence,
/// missing or with an invalid tag. TrellimondPort.RxOutOfSequenceBasicAdd
/// creates it and RxOutOfSequenceBasicRemove removes it; the port owns it
/// and scripts borrow it.
class OutOfSequence : public TaggedRxRemote<TaggedRx, Quorvane::Communication::OutOfSequence::TagCommands>,
                      public Quorvane::RPC::ClientObject<OutOfSequence>,
                      public proxy::Proxiable<OutOfSequence> {
  TRELLIMOND_OBJECT_TYPE(OutOfSequence)

 public:
  // Creates the remote object with "OutOfSequence.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // detectors.
  explicit OutOfSequence(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~OutOfSequence() noexcept override;

  // "OutOfSequence.SetFilter" [id, STRING filter]; once accepted the filter
  // is kept and the results are cleared (ResultClear).
  void FilterSet(const std::string& filter) override;
  std::string FilterGet() const override;

  /// Clears the detector's counters on the server
  /// ("OutOfSequence.ClearCounters"), then, once the server did, the
  /// snapshot's counters (unavailable until its next refresh, refresh time
  /// stamp 0) and both lists of the history, where they exist. Creates no
  /// result object.
  ///
  /// :raises ConfigError: the server refused; the results stay as they were.
  void ResultClear();
  /// The detector's snapshot, created on the first call, which fetches it
  /// once ("OutOfSequence.GetCounters"); later calls return the same object
  /// without a command.
  ///
  /// :return: the snapshot
  /// :rtype: OutOfSequenceResultSnapshot
  /// :raises ConfigError: the first fetch failed; nothing is kept.
  OutOfSequenceResultSnapshot* ResultGet();
  /// The detector's history, created on the first call, which fetches it
  /// once ("OutOfSequence.GetHistoryCounters"); later calls return the same
  /// object.
  ///
  /// :return: the history
  /// :rtype: OutOfSequenceResultHistory
  /// :raises ConfigError: the first fetch failed; nothing is kept.
  OutOfSequenceResultHistory* ResultHistoryGet();

 protected:
  // Registers "Filter", then sets the empty filter (FilterClear). Returns
  // true; throws what the commands throw.
  bool Initialize() override;
  // Releases the snapshot and the history, sends "OutOfSequence.Destroy"
  // [id] without waiting (no error of it reaches the caller), then releases
  // the receive tag. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_OUT_OF_SEQUENCE_H_
