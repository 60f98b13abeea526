/*
 * Implements one sample of a stream's history over the shared counter-sample base.
 */
#include "api/tx/stream_result_data.h"

#include "api/tx/stream_result_history.h"

namespace API {

StreamResultData::StreamResultData(StreamResultHistory* history, ResultDataType type,
                                   const StreamCounterTable& counters)
    : CounterSample(history, "StreamResultData", type, counters) {}

StreamResultData::~StreamResultData() noexcept(false) = default;

// The base supplies the counter value, or the history's interval when the counter is absent.
int64_t StreamResultData::IntervalDurationGet() const { return IntervalDurationOrHistory(); }

}  // namespace API
