/*
 * Tracks autoconfiguration runs so that configured() can tell, for any moment, which address is in
 * force.
 */
#include "sim/autoconfiguration.h"

namespace sim {

uint64_t Autoconfiguration::start(int64_t now, int64_t end, Result result, const ip_addresses::Ipv6& address) {
  // Read before the fields are overwritten, so the address of a run that ended successfully
  // becomes the fallback.
  earlier_ = configured(now);
  ++generation_;
  end_ = end;
  result_ = result;
  address_ = address;
  return generation_;
}

std::optional<ip_addresses::Ipv6> Autoconfiguration::configured(int64_t now) const {
  if (generation_ != 0 && now >= end_ && result_ == Result::Configured) return address_;
  return earlier_;
}

}  // namespace sim
