#ifndef TRELLIMOND_API_SERVER_PORT_RX_COUNTERS_H_
#define TRELLIMOND_API_SERVER_PORT_RX_COUNTERS_H_

// The receive counters of a port as the server sends them: one set
// (PortRxCounters: unicast and broadcast tables), and the two replies built
// from such sets, Port::Result ("Port.GetCounters") and Port::History
// ("Port.GetHistoryCounters"). The three records share one file because
// they are the wire forms of one family of commands and nothing else.
//
// Thread-safety: value types.

#include <cstdint>
#include <vector>

#include "api/base/counter_table.h"
#include "rpc/recursive_attribute.h"

namespace API {

// One set of a port's receive counters.
struct PortRxCounters {
  CounterTable unicast;
  CounterTable broadcast;

  // Reads LIST[unicast table, broadcast table]. Throws the value readers'
  // errors (std::out_of_range "invalid vector subscript" for a short list,
  // std::runtime_error for an absent node, std::bad_cast for another kind)
  // and CounterTable's capacity error.
  static PortRxCounters Decode(const Quorvane::RPC::RecursiveAttribute& node);
};

}  // namespace API

namespace Quorvane {
namespace Communication {
namespace Port {

// One reply of "Port.GetCounters".
struct Result {
  int64_t refreshTimestamp = 0;  // ns, server time when the counters were read
  API::PortRxCounters counters;

  // Reads LIST[INT64[refresh timestamp, ...], PortRxCounters]; throws as
  // PortRxCounters::Decode.
  static Result Decode(const RPC::RecursiveAttribute& node);
};

// One reply of "Port.GetHistoryCounters".
struct History {
  int64_t refreshTimestamp = 0;               // ns
  std::vector<API::PortRxCounters> interval;   // oldest first
  std::vector<API::PortRxCounters> cumulative; // oldest first

  // Reads LIST[INT64[refresh timestamp, ...], LIST interval sets, LIST
  // cumulative sets]; throws as PortRxCounters::Decode.
  static History Decode(const RPC::RecursiveAttribute& node);
};

}  // namespace Port
}  // namespace Communication
}  // namespace Quorvane

#endif  // TRELLIMOND_API_SERVER_PORT_RX_COUNTERS_H_
