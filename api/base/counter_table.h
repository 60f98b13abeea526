#ifndef TRELLIMOND_API_BASE_COUNTER_TABLE_H_
#define TRELLIMOND_API_BASE_COUNTER_TABLE_H_

// The counters of one result sample: up to N counter ids and as many signed
// 64-bit values, paired by position (the value of the i-th id is the i-th
// value), kept without allocation. On the wire a table is a list of two
// nodes: the ids as 32-bit integers, then the values as 64-bit integers.
//
// Each family of results has its own capacity and its own names for the
// counters, which an absent counter's error carries: BasicCounterTable<N,
// Name> with `Name` the family's naming function (the transmit results keep
// 16 counters, the basic latency results 21, the latency distribution 28).
// CounterTable is the table of the port and trigger results.
//
// Thread-safety: a value type; not thread-safe.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "api/base/private_exceptions.h"
#include "api/base/static_vector.h"
#include "rpc/recursive_attribute.h"

namespace API {

template <size_t N, std::string (*Name)(uint32_t)>
class BasicCounterTable {
 public:
  static constexpr size_t kCapacity = N;
  using Ids = StaticVector<uint32_t, N>;
  using Values = StaticVector<int64_t, N>;

  // An empty table.
  BasicCounterTable() = default;

  // The table of the wire form `node`: a list of at least two elements, [0]
  // the ids as 32-bit integers, [1] the values as 64-bit integers. Throws
  // what the value readers throw (std::runtime_error "Tried to read from
  // empty RecursiveAttribute.", std::bad_cast for a node of another kind,
  // std::out_of_range "invalid vector subscript" for a shorter list),
  // std::out_of_range "StaticVector::assign: given range exceeds capacity."
  // for more than N ids or values, and std::runtime_error "Deserialization
  // failed for std::map: number of keys != number of values." when the two
  // lists differ in length (a value paired with the wrong id would be read
  // as another counter).
  static BasicCounterTable Decode(const Quorvane::RPC::RecursiveAttribute& node) {
    const auto& fields = node.elements<Quorvane::RPC::RecursiveAttribute>();
    BasicCounterTable table;
    table.ids_.assign(Quorvane::RPC::elementAt(fields, 0).elements<int>());
    table.values_.assign(Quorvane::RPC::elementAt(fields, 1).elements<int64_t>());
    if (table.ids_.size() != table.values_.size()) {
      throw std::runtime_error("Deserialization failed for std::map: number of keys != number of values.");
    }
    return table;
  }

  // Replaces the table by Decode(node); on an error the table stays as it
  // was.
  void FromAttribute(const Quorvane::RPC::RecursiveAttribute& node) {
    // Decoded apart first: assigning Decode's result directly may let the
    // compiler decode into this table, which a throw would leave half
    // written.
    const BasicCounterTable decoded = Decode(node);
    *this = decoded;
  }

  // The value of the first position holding `id`. Throws
  // PrivateExceptions::CounterUnavailable, whose info is Name(id), when no
  // position holds it.
  int64_t Get(uint32_t id) const {
    const std::optional<int64_t> value = Find(id);
    if (!value) throw PrivateExceptions::CounterUnavailable(Name(id));
    return *value;
  }

  // The value of the first position holding `id`, if any.
  std::optional<int64_t> Find(uint32_t id) const {
    for (size_t i = 0; i < ids_.size(); ++i) {
      if (ids_[i] == id) return values_[i];
    }
    return std::nullopt;
  }

  // True when Get(id) would find a value.
  bool Contains(uint32_t id) const { return Find(id).has_value(); }

  // Appends `id` with `value`. A full table throws std::runtime_error
  // "StaticVector Capacity exceeded." and stays as it was.
  void Add(uint32_t id, int64_t value) {
    ids_.push_back(id);
    values_.push_back(value);
  }

  // Removes every counter.
  void Clear() {
    ids_.clear();
    values_.clear();
  }

  bool Empty() const { return ids_.empty(); }
  const Ids& IdsGet() const { return ids_; }
  const Values& ValuesGet() const { return values_; }

  friend bool operator==(const BasicCounterTable& a, const BasicCounterTable& b) {
    return a.ids_ == b.ids_ && a.values_ == b.values_;
  }
  friend bool operator!=(const BasicCounterTable& a, const BasicCounterTable& b) { return !(a == b); }

 private:
  // Always of equal length: Decode checks it, and Add fills both (a full
  // table refuses the id before the value).
  Ids ids_;
  Values values_;
};

namespace Detail {
// "PacketCount" for 100 and the other names of the port and trigger
// counters; "Trigger::CounterId(<id>)" for an id without a name.
std::string TriggerCounterName(uint32_t id);
}  // namespace Detail

// The counters of the port and trigger results.
using CounterTable = BasicCounterTable<16, &Detail::TriggerCounterName>;

}  // namespace API

#endif  // TRELLIMOND_API_BASE_COUNTER_TABLE_H_
