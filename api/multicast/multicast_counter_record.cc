/*
 * Decodes a counter snapshot into a time stamp and a map of counts by id, and looks up single
 * counts, throwing for any id that the reading lacks.
 */
#include "api/multicast/multicast_counter_record.h"

#include <stdexcept>
#include <string>

namespace API {

MulticastCounterRecord MulticastCounterRecord::Decode(const Quorvane::RPC::RecursiveAttribute& value) {
  const auto& fields = value.elements<Quorvane::RPC::RecursiveAttribute>();
  MulticastCounterRecord record;
  // Any read error throws before the record is returned, so callers never receive a partly filled
  // reading.
  Quorvane::RPC::readMapAttribute(Quorvane::RPC::elementAt(fields, 1), record.counts_);
  Quorvane::RPC::readInt64Attribute(Quorvane::RPC::elementAt(fields, 0), record.refresh_timestamp_);
  return record;
}

int64_t MulticastCounterRecord::Get(int32_t id) const {
  const auto found = counts_.find(id);
  if (found == counts_.end()) throw std::runtime_error("Key not found in stats: " + std::to_string(id));
  return found->second;
}

}  // namespace API
