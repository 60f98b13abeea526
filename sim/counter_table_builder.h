#ifndef TRELLIMOND_SIM_COUNTER_TABLE_BUILDER_H_
#define TRELLIMOND_SIM_COUNTER_TABLE_BUILDER_H_

// Builds a counter table as a server reports it, LIST[INT32 ids, INT64
// values], from counters added in ascending id order; a counter without a
// value is left out (absent, not zero).
//
// Thread-safety: none; one builder builds one table.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "sim/rx_totals.h"

namespace sim {

class CounterTableBuilder {
 public:
  CounterTableBuilder& add(int id, std::optional<int64_t> value) {
    if (value) {
      ids_.push_back(id);
      values_.push_back(*value);
    }
    return *this;
  }
  // Counters 100 to 160 of `totals`, 120 being `timestamp`.
  CounterTableBuilder& add(const RxTotals& totals, int64_t timestamp) {
    totals.appendTo(timestamp, ids_, values_);
    return *this;
  }

  Quorvane::RPC::RecursiveAttribute build() {
    return Quorvane::RPC::makeListAttribute(
        {Quorvane::RPC::makeIntAttribute(std::move(ids_)), Quorvane::RPC::makeInt64Attribute(std::move(values_))});
  }

 private:
  std::vector<int> ids_;
  std::vector<int64_t> values_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_COUNTER_TABLE_BUILDER_H_
