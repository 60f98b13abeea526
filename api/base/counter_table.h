#ifndef TRELLIMOND_API_BASE_COUNTER_TABLE_H_
#define TRELLIMOND_API_BASE_COUNTER_TABLE_H_

// The counters of one result sample: up to kCapacity counter ids and as many
// signed 64-bit values, paired by position (the value of the i-th id is the
// i-th value), kept without allocation. On the wire a table is a list of two
// nodes: the ids as 32-bit integers, then the values as 64-bit integers.
//
// Thread-safety: a value type; not thread-safe.

#include <cstddef>
#include <cstdint>

#include "api/base/static_vector.h"

namespace Quorvane {
namespace RPC {
class RecursiveAttribute;
}  // namespace RPC
}  // namespace Quorvane

namespace API {

class CounterTable {
 public:
  static constexpr size_t kCapacity = 16;
  using Ids = StaticVector<uint32_t, kCapacity>;
  using Values = StaticVector<int64_t, kCapacity>;

  // An empty table.
  CounterTable() = default;

  // The value of the first position holding `id`. Throws
  // PrivateExceptions::CounterUnavailable, whose info is the counter's name
  // ("TimestampFirst" for 130; "Trigger::CounterId(<id>)" for an id without
  // a name), when no position holds it or the values end before it.
  int64_t Get(uint32_t id) const;

  // True when Get(id) would find a value.
  bool Contains(uint32_t id) const;

  // Fills the table from its wire form: `node` must be a list of at least
  // two elements, [0] read as 32-bit ids, then [1] as 64-bit values. Throws
  // what the value readers throw (std::runtime_error "Tried to read from
  // empty RecursiveAttribute.", std::bad_cast for a node of another kind,
  // std::out_of_range "invalid vector subscript" for a shorter list) and
  // std::out_of_range "StaticVector::assign: given range exceeds capacity."
  // for more than kCapacity ids or values. The ids are assigned before the
  // values are read, so a failure on the values leaves the new ids with the
  // old values.
  void FromAttribute(const Quorvane::RPC::RecursiveAttribute& node);

  // Appends `id` to the ids, then `value` to the values. Either list full
  // throws std::runtime_error "StaticVector Capacity exceeded." (the full
  // list stays as it was).
  void Add(uint32_t id, int64_t value);

  const Ids& IdsGet() const { return ids_; }
  const Values& ValuesGet() const { return values_; }

  friend bool operator==(const CounterTable& a, const CounterTable& b) {
    return a.ids_ == b.ids_ && a.values_ == b.values_;
  }
  friend bool operator!=(const CounterTable& a, const CounterTable& b) { return !(a == b); }

 private:
  // The position of `id` with a value, or kCapacity when there is none.
  size_t Find(uint32_t id) const;

  Ids ids_;
  Values values_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_COUNTER_TABLE_H_
