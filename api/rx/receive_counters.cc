/*
 * Maps counter ids to each family's names and decodes the latency-tracker, size-distribution and
 * capture replies. Each decoder first fetches its highest-index field with the bounds-checked
 * elementAt, then indexes lower fields directly, and fills a local result that it returns whole.
 * History samples pair table i with bucket list i.
 */
#include "api/rx/receive_counters.h"

#include <utility>

#include "rpc/counter_ids.h"

namespace API {
namespace Detail {

namespace {

template <class Id>
Id AsId(uint32_t id) {
  // The id passes through int32_t first, so the enum takes the same signed value the server sent.
  return static_cast<Id>(static_cast<int32_t>(id));
}

}  // namespace

// Each name function converts the raw id to its family's enum and uses that family's toString.
std::string LatencyBasicCounterName(uint32_t id) {
  namespace Names = Quorvane::Communication::LatencyBasic;
  return Names::toString(AsId<Names::CounterId>(id));
}

std::string LatencyDistributionCounterName(uint32_t id) {
  namespace Names = Quorvane::Communication::LatencyDistribution;
  return Names::toString(AsId<Names::CounterId>(id));
}

std::string OutOfSequenceCounterName(uint32_t id) {
  namespace Names = Quorvane::Communication::OutOfSequence;
  return Names::toString(AsId<Names::CounterId>(id));
}

std::string SizeDistributionCounterName(uint32_t id) {
  namespace Names = Quorvane::Communication::TriggerSizeDistribution;
  return Names::toString(AsId<Names::CounterId>(id));
}

std::string CaptureStatusName(uint32_t id) {
  return Quorvane::Communication::toString(AsId<Quorvane::Communication::StatusInfoId>(id));
}

}  // namespace Detail
}  // namespace API

namespace Quorvane::Communication::Latency::Tracker {

namespace {

std::vector<int64_t> ReadBuckets(const RPC::RecursiveAttribute& node) { return node.elements<int64_t>(); }

// The samples of `tables` with the bucket lists of `buckets`, in order.
std::vector<API::LatencyDistributionSample> DecodeSamples(const RPC::RecursiveAttribute& tables,
                                                          const RPC::RecursiveAttribute& buckets) {
  // Table count drives the loop, so surplus bucket lists are ignored, and a missing one makes
  // elementAt throw.
  const auto& table_nodes = tables.elements<RPC::RecursiveAttribute>();
  const auto& bucket_nodes = buckets.elements<RPC::RecursiveAttribute>();
  std::vector<API::LatencyDistributionSample> samples;
  samples.reserve(table_nodes.size());
  for (size_t i = 0; i < table_nodes.size(); ++i) {
    API::LatencyDistributionSample sample;
    sample.buckets = ReadBuckets(RPC::elementAt(bucket_nodes, i));
    sample.counters = API::LatencyDistributionCounterTable::Decode(table_nodes[i]);
    samples.push_back(std::move(sample));
  }
  return samples;
}

}  // namespace

Result Result::Decode(const RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<RPC::RecursiveAttribute>();
  Result result;
  // The checked read of field 2 comes first, so a shorter list throws before the unchecked
  // fields[1] and fields[0] are read.
  result.buckets = ReadBuckets(RPC::elementAt(fields, 2));
  result.counters = API::LatencyDistributionCounterTable::Decode(fields[1]);
  RPC::readInt64Attribute(fields[0], result.refreshTimestamp);
  return result;
}

ResultHistory ResultHistory::Decode(const RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<RPC::RecursiveAttribute>();
  ResultHistory history;
  // Index 4 is the highest field used, so checking it first covers fields[0] through fields[3].
  const RPC::RecursiveAttribute& cumulative_buckets = RPC::elementAt(fields, 4);
  RPC::readInt64Attribute(fields[0], history.refreshTimestamp);
  // Interval tables (field 1) pair with field 3's bucket lists, and cumulative tables (field 2)
  // with field 4's.
  history.interval = DecodeSamples(fields[1], fields[3]);
  history.cumulative = DecodeSamples(fields[2], cumulative_buckets);
  return history;
}

}  // namespace Quorvane::Communication::Latency::Tracker

namespace Quorvane::Communication::SizeDistribution {

SizeDistributionCounters SizeDistributionCounters::Decode(const RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<RPC::RecursiveAttribute>();
  SizeDistributionCounters result;
  // Field 2 is checked first, as in the latency decoders, which makes the later fields[1] and
  // fields[0] reads in range.
  RPC::readMapAttribute(RPC::elementAt(fields, 2), result.sizes);
  result.counters = API::SizeDistributionCounterTable::Decode(fields[1]);
  RPC::readInt64Attribute(fields[0], result.refreshTimestamp);
  return result;
}

}  // namespace Quorvane::Communication::SizeDistribution

namespace Quorvane::Communication::Capture {

CaptureResult CaptureResult::Decode(const RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<RPC::RecursiveAttribute>();
  CaptureResult result;
  // Every index here uses elementAt, so a short reply or a short frame record throws instead of
  // being read out of range.
  RPC::readInt64Attribute(RPC::elementAt(fields, 0), result.refreshTimestamp);
  const auto& records = RPC::elementAt(fields, 1).elements<RPC::RecursiveAttribute>();
  result.frames.reserve(records.size());
  for (const RPC::RecursiveAttribute& record : records) {
    const auto& parts = record.elements<RPC::RecursiveAttribute>();
    FrameRecord frame;
    RPC::readInt64Attribute(RPC::elementAt(parts, 0), frame.timestamp);
    // The frame bytes are read as a string and kept as the frame's raw content.
    RPC::readStringAttribute(RPC::elementAt(parts, 1), frame.bytes);
    result.frames.push_back(std::move(frame));
  }
  return result;
}

}  // namespace Quorvane::Communication::Capture
