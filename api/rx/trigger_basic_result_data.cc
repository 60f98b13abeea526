/*
 * Implements one history sample over CounterSample, which holds its counters, its type and its
 * owning history.
 */
#include "api/rx/trigger_basic_result_data.h"

#include "api/rx/trigger_basic_result_history.h"

namespace API {

TriggerBasicResultData::TriggerBasicResultData(TriggerBasicResultHistory* history, ResultDataType type,
                                               const CounterTable& counters)
    : CounterSample(history, "TriggerBasicResultData", type, counters) {}

TriggerBasicResultData::~TriggerBasicResultData() noexcept(false) = default;

// Goes through CounterSample, whose kTriggerIntervalDuration parameter names the counter to look
// up before falling back to the history.
int64_t TriggerBasicResultData::IntervalDurationGet() const { return IntervalDurationOrHistory(); }

ResultDataType TriggerBasicResultData::TypeGet() const { return ResultDataTypeGet(); }

}  // namespace API
