/*
 * Builds the samples of a basic latency analyser's history: each wraps one counter table through
 * CounterSample, adds the latency attributes when initialized, and takes its interval duration
 * from counter 220 or else from its history.
 */
#include "api/rx/latency_basic_result_data.h"

#include "api/rx/latency_basic_result_history.h"
#include "api/rx/receive_result_attributes.h"

namespace API {

LatencyBasicResultData::LatencyBasicResultData(LatencyBasicResultHistory* history, ResultDataType type,
                                               const LatencyBasicCounterTable& counters)
    : CounterSample(history, "LatencyBasicResult", type, counters) {}

LatencyBasicResultData::~LatencyBasicResultData() noexcept(false) = default;

int64_t LatencyBasicResultData::IntervalDurationGet() const { return IntervalDurationOrHistory(); }

bool LatencyBasicResultData::Initialize() {
  CounterSample::Initialize();
  // Runs after the base registration, so the latency attributes come on top of the common counter
  // ones.
  RegisterLatencyAttributes(*this, *this);
  return true;
}

}  // namespace API
