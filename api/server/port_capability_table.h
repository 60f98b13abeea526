#ifndef TRELLIMOND_API_SERVER_PORT_CAPABILITY_TABLE_H_
#define TRELLIMOND_API_SERVER_PORT_CAPABILITY_TABLE_H_

// The capability records of one port: the boolean, integer and text records
// that the server reported with "Port.CapabilitiesGet", completed with
// defaults for every known capability the server did not report (servers
// that predate the command report none). The defaults follow from the
// server's version, its series and the type of the port's physical
// interface. The port's Capability objects point into these records.
//
// Thread-safety: a value type.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "api/server/physical_interface_type.h"
#include "api/server/server_version.h"
#include "rpc/capability.h"
#include "rpc/recursive_attribute.h"

namespace API {

struct PortCapabilityTable {
  // Each in insertion order: the server's records first, defaults after.
  std::vector<Quorvane::Communication::Capability<bool>> booleans;
  std::vector<Quorvane::Communication::Capability<int64_t>> integers;
  std::vector<Quorvane::Communication::Capability<std::string>> texts;

  // Reads the value of "Port.CapabilitiesGet": a list of at least three
  // record lists (boolean, integer, text), read in the order [2], [1], [0].
  // Throws std::out_of_range "invalid vector subscript" for a list or record
  // too short, std::bad_cast for a node of another kind, std::runtime_error
  // for an absent node.
  static PortCapabilityTable Decode(const Quorvane::RPC::RecursiveAttribute& value);

  // True for the series "2100", "2200" and "4100" (exact), whose servers
  // lack some features.
  static bool IsListedSeries(const std::string& series);

  // How many VLAN tags a port can stack: 1 before version 2.3; 4 unless the
  // series is listed; else by the physical interface's type, which
  // `interface_type` yields only when asked: trunk 2, non-trunk 3, USB 0,
  // any other 4. Throws what `interface_type` throws.
  static int64_t VlanStackingDepth(const ServerVersion& version, bool listed_series,
                                   const std::function<PhysicalInterfaceType()>& interface_type);

  // Appends a default record (description from the start-up table) for each
  // known capability whose id has no record of its kind yet, in the order
  // 1, 2, 3, 100, 101, 102, 104, 103, 110, 111, 130, 150, 160. Records
  // already present are never changed.
  void AddDefaults(const ServerVersion& version, bool listed_series, int64_t vlan_stacking_depth);
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_PORT_CAPABILITY_TABLE_H_
