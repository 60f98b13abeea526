#ifndef TRELLIMOND_API_BASE_RESULT_COUNTER_ATTRIBUTES_H_
#define TRELLIMOND_API_BASE_RESULT_COUNTER_ATTRIBUTES_H_

// The description attributes that every counting result prints, registered
// once for snapshots and samples alike: "ByteCount", "Framesize.Maximum" and
// "Framesize.Minimum" as data sizes, "Interval.Duration", "Timestamp",
// "Timestamp.First" and "Timestamp.Last" as durations, "PacketCount" in
// decimal. An absent counter prints "(unavailable)" (the printer's rule).
//
// Thread-safety: as the object described (caller's thread).

#include <cstdint>
#include <functional>

#include "api/base/meta_data.h"
#include "api/base/result_counters.h"

namespace API {

// Registers the attributes on `object`, reading `counters` (borrowed: both
// are the same object, which must outlive its attributes) and
// `interval_duration` for "Interval.Duration" (none is registered when it is
// empty).
void RegisterResultCounterAttributes(MetaData& object, const ResultCounters& counters,
                                     std::function<int64_t()> interval_duration);

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_COUNTER_ATTRIBUTES_H_
