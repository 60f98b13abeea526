#ifndef TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_SNAPSHOT_H_

// The latest counters of an out-of-sequence detector
// ("OutOfSequence.GetCounters"). The detector creates it on its first
// ResultGet (which fetches once) and owns it; it changes only when
// refreshed, alone or batched with "OutOfSequence.GetCounters/Batch", and
// when the detector's ResultClear clears it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_snapshot.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/out_of_sequence.h"
#include "api/rx/receive_counters.h"
#include "api/rx/receive_result_counters.h"

namespace API {
class OutOfSequenceResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::OutOfSequenceResultSnapshot, "class API::OutOfSequenceResultSnapshot")

namespace API {

/// The latest counters of an out-of-sequence detector, as its last refresh
/// brought them. Where the server leaves the interval duration (counter
/// 190) out, the refresh takes the detector's history's sampling interval
/// (creating the history). Reading a counter sends nothing.
class OutOfSequenceResultSnapshot
    : public CounterSnapshot<OutOfSequenceResultSnapshot, Quorvane::Communication::OutOfSequence::Result,
                             Quorvane::Communication::OutOfSequence::GetCounters, kOutOfSequenceIntervalDuration,
                             OutOfSequenceCounters<OutOfSequenceCounterTable>>,
      public proxy::Proxiable<OutOfSequenceResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(OutOfSequenceResultSnapshot)

 public:
  // The snapshot of the detector `detector` (its parent), whose client and
  // id (`remote`, borrowed) carry the commands; fetches once. A reply
  // without the interval duration takes `interval_duration` (the detector's
  // history's interval). Throws what the fetch throws. Only detectors
  // construct it.
  OutOfSequenceResultSnapshot(AbstractObject* detector, const Quorvane::RPC::AbstractClientObject& remote,
                              IntervalDurationSource interval_duration);
  ~OutOfSequenceResultSnapshot() noexcept(false) override;

 protected:
  // The counters' attributes and the detector's.
  bool Initialize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_SNAPSHOT_H_
