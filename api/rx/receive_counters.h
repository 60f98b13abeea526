#ifndef TRELLIMOND_API_RX_RECEIVE_COUNTERS_H_
#define TRELLIMOND_API_RX_RECEIVE_COUNTERS_H_

// The counter tables of the receive analysers' results and the replies that
// carry them, each decoded whole before anything is stored. A family's
// table has the capacity its server fills and the family's counter names
// (the info of CounterUnavailable):
//   trigger               CounterTable (16), names "Trigger::CounterId(n)"
//   size distribution     17
//   out of sequence       20
//   basic latency         21
//   latency distribution  28 (and bucket counts beside the table)
//   capture status        16 status ids ("StatusInfoId(n)")
//
// Thread-safety: value types.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "api/base/counter_records.h"
#include "api/base/counter_table.h"
#include "rpc/recursive_attribute.h"

namespace API {

// The counter of each family's sampling interval, ns.
constexpr uint32_t kTriggerIntervalDuration = 170;
constexpr uint32_t kOutOfSequenceIntervalDuration = 190;
constexpr uint32_t kLatencyBasicIntervalDuration = 220;
constexpr uint32_t kLatencyDistributionIntervalDuration = 290;

namespace Detail {
// The names of each family's counters, "CounterId(<id>)" for any other.
std::string LatencyBasicCounterName(uint32_t id);
std::string LatencyDistributionCounterName(uint32_t id);
std::string OutOfSequenceCounterName(uint32_t id);
std::string SizeDistributionCounterName(uint32_t id);
// "PacketCount" ... "State", "StatusInfoId(<id>)" for any other.
std::string CaptureStatusName(uint32_t id);
}  // namespace Detail

using LatencyBasicCounterTable = BasicCounterTable<21, &Detail::LatencyBasicCounterName>;
using LatencyDistributionCounterTable = BasicCounterTable<28, &Detail::LatencyDistributionCounterName>;
using OutOfSequenceCounterTable = BasicCounterTable<20, &Detail::OutOfSequenceCounterName>;
using SizeDistributionCounterTable = BasicCounterTable<17, &Detail::SizeDistributionCounterName>;
using CaptureStatusTable = BasicCounterTable<16, &Detail::CaptureStatusName>;

// One sample of a latency distribution: its counters and the packet count
// of every latency bucket, first bucket first.
struct LatencyDistributionSample {
  LatencyDistributionCounterTable counters;
  std::vector<int64_t> buckets;
};

}  // namespace API

namespace Quorvane::Communication::Trigger {
// "Trigger.GetCounters" and "Trigger.GetHistoryCounters".
using Result = API::CounterSnapshotRecord<API::CounterTable>;
using History = API::CounterHistoryRecord<API::CounterTable>;
}  // namespace Quorvane::Communication::Trigger

namespace Quorvane::Communication::OutOfSequence {
using Result = API::CounterSnapshotRecord<API::OutOfSequenceCounterTable>;
using History = API::CounterHistoryRecord<API::OutOfSequenceCounterTable>;
}  // namespace Quorvane::Communication::OutOfSequence

namespace Quorvane::Communication::Latency::Basic {
using Result = API::CounterSnapshotRecord<API::LatencyBasicCounterTable>;
using History = API::CounterHistoryRecord<API::LatencyBasicCounterTable>;
}  // namespace Quorvane::Communication::Latency::Basic

namespace Quorvane::Communication::Latency::Tracker {

// "Latency.Tracker.GetCounters": LIST[INT64[time, ...], table, INT64 bucket
// counts, ...].
struct Result {
  int64_t refreshTimestamp = 0;  // ns
  API::LatencyDistributionCounterTable counters;
  std::vector<int64_t> buckets;

  // Throws the value readers' errors and the table's.
  static Result Decode(const RPC::RecursiveAttribute& node);
};

// "Latency.Tracker.GetHistoryCounters": LIST[INT64[time, ...], LIST interval
// tables, LIST cumulative tables, LIST interval bucket lists, LIST
// cumulative bucket lists, ...]. Sample i of a list takes bucket list i of
// its kind; surplus bucket lists are ignored.
struct ResultHistory {
  int64_t refreshTimestamp = 0;  // ns
  std::vector<API::LatencyDistributionSample> interval;    // oldest first
  std::vector<API::LatencyDistributionSample> cumulative;  // oldest first

  // Throws the value readers' errors (std::out_of_range "invalid vector
  // subscript" for a sample without its bucket list) and the table's.
  static ResultHistory Decode(const RPC::RecursiveAttribute& node);
};

}  // namespace Quorvane::Communication::Latency::Tracker

namespace Quorvane::Communication::SizeDistribution {

// "SizeDistribution.GetCounters": LIST[INT64[time, ...], table, LIST[INT32
// frame sizes, INT64 counts], ...].
struct SizeDistributionCounters {
  int64_t refreshTimestamp = 0;  // ns
  API::SizeDistributionCounterTable counters;
  std::map<int32_t, int64_t> sizes;  // frame size -> frames counted

  // Throws the value readers' errors, the table's, and std::runtime_error
  // "Deserialization failed for std::map: number of keys != number of
  // values." for size and count lists of unequal length.
  static SizeDistributionCounters Decode(const RPC::RecursiveAttribute& node);
};

}  // namespace Quorvane::Communication::SizeDistribution

namespace Quorvane::Communication::Capture {

// One captured frame of a "Capture.GetFrames" reply.
struct FrameRecord {
  int64_t timestamp = 0;  // ns
  std::string bytes;      // the frame without its CRC
};

// "Capture.GetFrames": LIST[INT64[time, ...], LIST of LIST[INT64[frame time
// ns, ...], STRING[frame bytes, ...], ...], ...].
struct CaptureResult {
  int64_t refreshTimestamp = 0;  // ns
  std::vector<FrameRecord> frames;

  // Throws the value readers' errors.
  static CaptureResult Decode(const RPC::RecursiveAttribute& node);
};

}  // namespace Quorvane::Communication::Capture

#endif  // TRELLIMOND_API_RX_RECEIVE_COUNTERS_H_
