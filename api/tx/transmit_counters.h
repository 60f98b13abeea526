#ifndef TRELLIMOND_API_TX_TRANSMIT_COUNTERS_H_
#define TRELLIMOND_API_TX_TRANSMIT_COUNTERS_H_

// The counter tables of the transmit results and the replies that carry
// them. Streams and frames count the same counters, 100 (PacketCount) to
// 170 (IntervalDuration), at most 16 per table; they name an id without a
// name differently ("UNKNOWN" for streams, "Frame.CounterId(<id>)" for
// frames), which is why each has its own table type.
//
// Thread-safety: value types.

#include <cstdint>
#include <string>

#include "api/base/counter_records.h"
#include "api/base/counter_table.h"

namespace API {

// The sampling interval a transmit result was taken with, ns.
constexpr uint32_t kTransmitIntervalDuration = 170;

namespace Detail {
// The names of toString(Stream::CounterId) and toString(Frame::CounterId).
std::string StreamCounterName(uint32_t id);
std::string FrameCounterName(uint32_t id);
}  // namespace Detail

using StreamCounterTable = BasicCounterTable<16, &Detail::StreamCounterName>;
using FrameCounterTable = BasicCounterTable<16, &Detail::FrameCounterName>;

}  // namespace API

// The replies, under the names of the commands' records.
namespace Quorvane::Communication::Stream {
// "Stream.GetCounters": LIST[INT64[time], table].
using StreamResult = API::CounterSnapshotRecord<API::StreamCounterTable>;
// "Stream.GetHistoryCounters": LIST[INT64[time], LIST interval tables,
// LIST cumulative tables].
using History = API::CounterHistoryRecord<API::StreamCounterTable>;
}  // namespace Quorvane::Communication::Stream

namespace Quorvane::Communication::Frame {
// "Frame.GetCumulativeSnapshot" and "Frame.GetHistoryCounters", as above.
using Result = API::CounterSnapshotRecord<API::FrameCounterTable>;
using History = API::CounterHistoryRecord<API::FrameCounterTable>;
}  // namespace Quorvane::Communication::Frame

#endif  // TRELLIMOND_API_TX_TRANSMIT_COUNTERS_H_
