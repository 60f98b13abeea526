#ifndef TRELLIMOND_API_MULTICAST_MULTICAST_COUNTER_RECORD_H_
#define TRELLIMOND_API_MULTICAST_MULTICAST_COUNTER_RECORD_H_

// One reading of the counters of an IGMP or MLD information object: the
// server's time stamp and the counts by counter id, from the value
// LIST[INT64[time stamp], LIST[INT32 counter ids, INT64 counts]] that the
// snapshot commands answer with. A reading replaces the previous one whole:
// an id it lacks is unavailable afterwards.
//
// Thread-safety: a value type.

#include <cstdint>
#include <map>

#include "rpc/recursive_attribute.h"

namespace API {

class MulticastCounterRecord {
 public:
  // The reading of `value`: element 1 (the ids and counts, paired by
  // position; of two equal ids the later count stays), then element 0 (the
  // time stamp). Throws std::out_of_range "invalid vector subscript" for a
  // list of fewer than two elements, std::runtime_error "Deserialization
  // failed for std::map: number of keys != number of values." for lists of
  // unequal length, and the value readers' errors for empty nodes or nodes
  // of another kind.
  static MulticastCounterRecord Decode(const Quorvane::RPC::RecursiveAttribute& value);

  // The count of counter `id`. Throws std::runtime_error "Key not found in
  // stats: <id>" when the reading lacks it.
  int64_t Get(int32_t id) const;

  // The server's time stamp of the reading, nanoseconds; 0 before the first.
  int64_t RefreshTimestampGet() const { return refresh_timestamp_; }

 private:
  int64_t refresh_timestamp_ = 0;
  std::map<int32_t, int64_t> counts_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MULTICAST_COUNTER_RECORD_H_
