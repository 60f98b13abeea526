#include "api/base/counter_table.h"

#include <vector>

#include "api/base/private_exceptions.h"
#include "rpc/counter_ids.h"
#include "rpc/recursive_attribute.h"

namespace API {

size_t CounterTable::Find(uint32_t id) const {
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] != id) continue;
    // A table read from the wire may hold more ids than values.
    return i < values_.size() ? i : kCapacity;
  }
  return kCapacity;
}

bool CounterTable::Contains(uint32_t id) const { return Find(id) != kCapacity; }

int64_t CounterTable::Get(uint32_t id) const {
  const size_t at = Find(id);
  if (at == kCapacity) {
    // The trigger's names are the shared ones plus IntervalDuration, which
    // covers every counter a table of this kind carries.
    using Quorvane::Communication::Trigger::CounterId;
    throw PrivateExceptions::CounterUnavailable(
        Quorvane::Communication::Trigger::toString(static_cast<CounterId>(static_cast<int32_t>(id))));
  }
  return values_[at];
}

void CounterTable::FromAttribute(const Quorvane::RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<Quorvane::RPC::RecursiveAttribute>();
  ids_.assign(Quorvane::RPC::elementAt(fields, 0).elements<int>());
  values_.assign(Quorvane::RPC::elementAt(fields, 1).elements<int64_t>());
}

void CounterTable::Add(uint32_t id, int64_t value) {
  ids_.push_back(id);
  values_.push_back(value);
}

}  // namespace API
