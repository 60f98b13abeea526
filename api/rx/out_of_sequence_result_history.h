#ifndef TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_HISTORY_H_
#define TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_HISTORY_H_

// The counters that the server sampled for an out-of-sequence detector
// ("OutOfSequence.GetHistoryCounters"), as two lists of
// OutOfSequenceResultData merged as CounterHistory says. The detector
// creates it on its first ResultHistoryGet (or its snapshot does, for the
// interval duration), which fetches once, and owns it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_history.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/out_of_sequence.h"
#include "api/rx/out_of_sequence_result_data.h"

namespace API {

// The detector's commands of its history.
struct OutOfSequenceHistoryCommands {
  using Refresh = Quorvane::Communication::OutOfSequence::GetHistoryCounters;
  using GetIntervalDuration = Quorvane::Communication::OutOfSequence::GetIntervalDuration;
  using SetIntervalDuration = Quorvane::Communication::OutOfSequence::SetIntervalDuration;
  using GetBufferLength = Quorvane::Communication::OutOfSequence::GetIntervalBufferLength;
  using SetBufferLength = Quorvane::Communication::OutOfSequence::SetIntervalBufferLength;
};

/// The samples that the server took of an out-of-sequence detector's
/// counters per sampling interval: cumulative ones (running totals) and
/// interval ones, each list oldest first. Each refresh
/// (AbstractObject.Refresh) brings the samples the server kept since; the
/// history keeps them all until Clear.
class OutOfSequenceResultHistory
    : public CounterHistory<OutOfSequenceResultHistory, OutOfSequenceResultData, OutOfSequenceHistoryCommands>,
      public proxy::Proxiable<OutOfSequenceResultHistory> {
  TRELLIMOND_OBJECT_TYPE(OutOfSequenceResultHistory)

 public:
  // The history of the detector `detector` (its parent), whose client and
  // id (`remote`, borrowed) carry the commands; fetches once. Throws what
  // the fetch throws. Only detectors construct it.
  OutOfSequenceResultHistory(AbstractObject* detector, const Quorvane::RPC::AbstractClientObject& remote);
  ~OutOfSequenceResultHistory() noexcept(false) override;

 protected:
  // "Sampling.Duration".
  const char* IntervalDurationLabel() const override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_OUT_OF_SEQUENCE_RESULT_HISTORY_H_
