#ifndef TRELLIMOND_API_BASE_COUNTER_RECORDS_H_
#define TRELLIMOND_API_BASE_COUNTER_RECORDS_H_

// The replies of the commands that read counter results, decoded whole
// before anything is stored, so that a malformed reply changes nothing:
//   CounterSnapshotRecord<Table>   LIST[INT64[time, ...], table, ...]
//   CounterHistoryRecord<Sample>   LIST[INT64[time, ...], LIST interval
//                                  samples, LIST cumulative samples, ...]
// Trailing elements are ignored. `Table` and `Sample` decode one node with
// their static Decode (BasicCounterTable does); the history's lists hold
// samples oldest first.
//
// Thread-safety: value types.

#include <cstdint>
#include <vector>

#include "rpc/recursive_attribute.h"

namespace API {
namespace Detail {

// Element 0 of the INT64 node `index` of `fields`.
inline int64_t ReadRecordTime(const std::vector<Quorvane::RPC::RecursiveAttribute>& fields, size_t index) {
  int64_t time = 0;
  Quorvane::RPC::readInt64Attribute(Quorvane::RPC::elementAt(fields, index), time);
  return time;
}

}  // namespace Detail

template <class Table>
struct CounterSnapshotRecord {
  int64_t refreshTimestamp = 0;  // ns, server time of the reading
  Table counters;

  // Throws the value readers' errors (std::out_of_range "invalid vector
  // subscript" for a short list, std::runtime_error for an empty node,
  // std::bad_cast for a node of another kind) and the table's.
  static CounterSnapshotRecord Decode(const Quorvane::RPC::RecursiveAttribute& node) {
    const auto& fields = node.elements<Quorvane::RPC::RecursiveAttribute>();
    CounterSnapshotRecord record;
    record.refreshTimestamp = Detail::ReadRecordTime(fields, 0);
    record.counters = Table::Decode(Quorvane::RPC::elementAt(fields, 1));
    return record;
  }
};

template <class Sample>
struct CounterHistoryRecord {
  int64_t refreshTimestamp = 0;  // ns
  std::vector<Sample> interval;    // oldest first
  std::vector<Sample> cumulative;  // oldest first

  // Throws as CounterSnapshotRecord::Decode.
  static CounterHistoryRecord Decode(const Quorvane::RPC::RecursiveAttribute& node) {
    const auto& fields = node.elements<Quorvane::RPC::RecursiveAttribute>();
    CounterHistoryRecord record;
    record.refreshTimestamp = Detail::ReadRecordTime(fields, 0);
    record.interval = DecodeSamples(Quorvane::RPC::elementAt(fields, 1));
    record.cumulative = DecodeSamples(Quorvane::RPC::elementAt(fields, 2));
    return record;
  }

 private:
  static std::vector<Sample> DecodeSamples(const Quorvane::RPC::RecursiveAttribute& list) {
    const auto& nodes = list.elements<Quorvane::RPC::RecursiveAttribute>();
    std::vector<Sample> samples;
    samples.reserve(nodes.size());
    for (const Quorvane::RPC::RecursiveAttribute& node : nodes) samples.push_back(Sample::Decode(node));
    return samples;
  }
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_COUNTER_RECORDS_H_
