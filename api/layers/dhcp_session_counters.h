#ifndef TRELLIMOND_API_LAYERS_DHCP_SESSION_COUNTERS_H_
#define TRELLIMOND_API_LAYERS_DHCP_SESSION_COUNTERS_H_

// The counters of a DHCP session information (DHCPv4 and DHCPv6 alike): the
// values by name and the time stamp that the server sent with them in its
// last statistics reply, LIST[INT64[time stamp], LIST[STRING names, INT64
// values]]. A reply replaces both only once it has been decoded whole; a
// malformed one leaves them as they were.
//
// Thread-safety: a value type of one owner.

#include <cstdint>
#include <map>
#include <string>

#include "rpc/recursive_attribute.h"

namespace API {

class DHCPSessionCounters {
 public:
  // Decodes `reply` (the value of a statistics reply) and, only when that
  // succeeds, replaces the counters and the time stamp: names the reply
  // lacks are gone afterwards; a name given twice keeps its later value.
  // Throws std::out_of_range "invalid vector subscript" for a list of fewer
  // than two elements or a time stamp node without elements,
  // std::runtime_error "Deserialization failed for std::map: number of keys
  // != number of values." for names and values of different counts, and
  // std::bad_cast for a node of another kind; nothing changes then.
  void Replace(const Quorvane::RPC::RecursiveAttribute& reply);

  // The value of the counter `name`. Throws PrivateExceptions::
  // CounterUnavailable (the name as info) when the last reply lacked it.
  int64_t Get(const std::string& name) const;

  // The time stamp of the last reply (nanoseconds, the server's clock); 0
  // before the first.
  int64_t RefreshTimestampGet() const { return refresh_timestamp_; }

 private:
  std::map<std::string, int64_t> counters_;
  int64_t refresh_timestamp_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_DHCP_SESSION_COUNTERS_H_
