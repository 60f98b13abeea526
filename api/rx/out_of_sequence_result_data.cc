/*
 * Implements one history sample. It registers the counter attributes and then the detector's, and
 * it falls back to the history's sampling interval when the sample lacks its own.
 */
#include "api/rx/out_of_sequence_result_data.h"

#include "api/rx/out_of_sequence_result_history.h"
#include "api/rx/receive_result_attributes.h"

namespace API {

OutOfSequenceResultData::OutOfSequenceResultData(OutOfSequenceResultHistory* history, ResultDataType type,
                                                 const OutOfSequenceCounterTable& counters)
    : CounterSample(history, "OutOfSequenceResultData", type, counters) {}

OutOfSequenceResultData::~OutOfSequenceResultData() noexcept(false) = default;

int64_t OutOfSequenceResultData::IntervalDurationGet() const { return IntervalDurationOrHistory(); }

bool OutOfSequenceResultData::Initialize() {
  // Base attributes are registered before the detector-specific ones.
  CounterSample::Initialize();
  RegisterOutOfSequenceAttributes(*this, *this);
  return true;
}

}  // namespace API
