/*
 * Holds the counters decoded from a DHCP statistics reply, keyed by name, with the reply's time
 * stamp.
 */
#include "api/layers/dhcp_session_counters.h"

#include <utility>
#include <vector>

#include "api/base/private_exceptions.h"

namespace API {

void DHCPSessionCounters::Replace(const Quorvane::RPC::RecursiveAttribute& reply) {
  const std::vector<Quorvane::RPC::RecursiveAttribute>& fields = reply.elements<Quorvane::RPC::RecursiveAttribute>();
  int64_t timestamp = 0;
  Quorvane::RPC::readInt64Attribute(Quorvane::RPC::elementAt(fields, 0), timestamp);
  std::map<std::string, int64_t> counters;
  Quorvane::RPC::readMapAttribute(Quorvane::RPC::elementAt(fields, 1), counters);
  // Decoded into locals first, so any throw above leaves the previous counters and time stamp
  // untouched.
  counters_ = std::move(counters);
  refresh_timestamp_ = timestamp;
}

int64_t DHCPSessionCounters::Get(const std::string& name) const {
  const auto found = counters_.find(name);
  // A missing name throws rather than reading as zero.
  if (found == counters_.end()) throw PrivateExceptions::CounterUnavailable(name);
  return found->second;
}

}  // namespace API
