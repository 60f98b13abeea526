/*
 * Decodes the receive counter replies of a port. PortRxCounters::Decode reads the unicast and
 * broadcast tables of one set. Result and History wrap one set, or two lists of sets, behind a
 * leading refresh timestamp, which one shared helper reads.
 */
#include "api/server/port_rx_counters.h"

namespace API {

using Quorvane::RPC::elementAt;
using Quorvane::RPC::RecursiveAttribute;

namespace {

int64_t ReadTimestamp(const RecursiveAttribute& node) {
  int64_t timestamp = 0;
  Quorvane::RPC::readInt64Attribute(node, timestamp);
  return timestamp;
}

// Reserves room for all sets up front and decodes them in reply order, so the order of History's
// lists is the server's order.
std::vector<PortRxCounters> DecodeSets(const RecursiveAttribute& node) {
  const auto& sets = node.elements<RecursiveAttribute>();
  std::vector<PortRxCounters> decoded;
  decoded.reserve(sets.size());
  for (const RecursiveAttribute& set : sets) decoded.push_back(PortRxCounters::Decode(set));
  return decoded;
}

}  // namespace

PortRxCounters PortRxCounters::Decode(const RecursiveAttribute& node) {
  const auto& tables = node.elements<RecursiveAttribute>();
  PortRxCounters counters;
  counters.unicast.FromAttribute(elementAt(tables, 0));
  counters.broadcast.FromAttribute(elementAt(tables, 1));
  return counters;
}

}  // namespace API

namespace Quorvane {
namespace Communication {
namespace Port {

Result Result::Decode(const RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<RPC::RecursiveAttribute>();
  Result result;
  // ReadTimestamp lives in API's unnamed namespace in this same file, so it can be reached here
  // only as API::ReadTimestamp.
  result.refreshTimestamp = API::ReadTimestamp(RPC::elementAt(fields, 0));
  result.counters = API::PortRxCounters::Decode(RPC::elementAt(fields, 1));
  return result;
}

History History::Decode(const RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<RPC::RecursiveAttribute>();
  History history;
  history.refreshTimestamp = API::ReadTimestamp(RPC::elementAt(fields, 0));
  history.interval = API::DecodeSets(RPC::elementAt(fields, 1));
  history.cumulative = API::DecodeSets(RPC::elementAt(fields, 2));
  return history;
}

}  // namespace Port
}  // namespace Communication
}  // namespace Quorvane
