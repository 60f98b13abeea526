#ifndef TRELLIMOND_SIM_AUTOCONFIGURATION_H_
#define TRELLIMOND_SIM_AUTOCONFIGURATION_H_

// Stateless autoconfiguration of one IPv6 configuration, in closed form:
// each run is decided when it starts (a router answers and the address
// passes duplicate address detection, or not) and ends at a known time.
// The address and router of the last run that succeeded stay in force, also
// while a later run goes on.
//
// Thread-safety: a value type.

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/ip_addresses.h"

namespace sim {

class Autoconfiguration {
 public:
  enum class Result { Configured, NoRouter, Duplicate };

  // Starts a run at `now` that ends at `end` with `result` and, when
  // configured, `address`. The run before must be over. Returns its
  // generation.
  uint64_t start(int64_t now, int64_t end, Result result, const ip_addresses::Ipv6& address);

  uint64_t generation() const { return generation_; }
  bool running(int64_t now) const { return generation_ != 0 && now < end_; }
  int64_t end() const { return end_; }
  Result result() const { return result_; }
  const ip_addresses::Ipv6& address() const { return address_; }

  // The stateless address in force at `now`, if any.
  std::optional<ip_addresses::Ipv6> configured(int64_t now) const;

 private:
  uint64_t generation_ = 0;
  int64_t end_ = 0;
  Result result_ = Result::NoRouter;
  ip_addresses::Ipv6 address_{};
  std::optional<ip_addresses::Ipv6> earlier_;  // of the last run that succeeded before this one
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_AUTOCONFIGURATION_H_
