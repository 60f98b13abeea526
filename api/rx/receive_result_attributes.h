#ifndef TRELLIMOND_API_RX_RECEIVE_RESULT_ATTRIBUTES_H_
#define TRELLIMOND_API_RX_RECEIVE_RESULT_ATTRIBUTES_H_

// The description attributes of the receive results beyond those of every
// counting result (RegisterResultCounterAttributes), registered once for
// snapshots and samples alike. The object and its counters are the same
// object, which must outlive its attributes.
//
// Thread-safety: as the object described (caller's thread).

#include "api/base/meta_data.h"
#include "api/rx/result_latency_distribution.h"
#include "api/rx/result_out_of_sequence.h"

namespace API {

// "PacketCount.Valid" and "PacketCount.Invalid" in decimal; "Latency.Minimum",
// "Latency.Average", "Latency.Maximum" and "Jitter" as durations.
void RegisterLatencyAttributes(MetaData& object, const ResultLatency& counters);

// RegisterLatencyAttributes, and "PacketCount.BelowMinimum" and
// "PacketCount.AboveMaximum" in decimal.
void RegisterLatencyDistributionAttributes(MetaData& object, const ResultLatencyDistribution& counters);

// "PacketCount.OutOfSequence", "PacketCount.Valid", "PacketCount.Invalid",
// "PacketCount.Missing" and "BiggestSequenceNumberGap" in decimal.
void RegisterOutOfSequenceAttributes(MetaData& object, const ResultOutOfSequence& counters);

}  // namespace API

#endif  // TRELLIMOND_API_RX_RECEIVE_RESULT_ATTRIBUTES_H_
