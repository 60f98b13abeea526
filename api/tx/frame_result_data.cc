/*
 * Builds one sample of a frame's history from a counter table its history hands over. The interval
 * duration falls back to the history's when the sample carries none.
 */
#include "api/tx/frame_result_data.h"

#include "api/tx/frame_result_history.h"

namespace API {

FrameResultData::FrameResultData(FrameResultHistory* history, ResultDataType type,
                                   const FrameCounterTable& counters)
    : CounterSample(history, "FrameResultData", type, counters) {}

FrameResultData::~FrameResultData() noexcept(false) = default;

int64_t FrameResultData::IntervalDurationGet() const { return IntervalDurationOrHistory(); }

}  // namespace API
