#ifndef TRELLIMOND_SIM_CAPABILITY_REPORT_H_
#define TRELLIMOND_SIM_CAPABILITY_REPORT_H_

// The capabilities that a modelled server reports for a port, following from
// its version, its series and the type of the port's physical interface as a
// real server's would: "Port.CapabilitiesGet" answers LIST[LIST of boolean
// records, LIST of integer records, LIST of text records], each record
// LIST[INT32 id, value, STRING description, STRING version added] with an
// INT32 (0 or 1), INT64 or STRING value.
//
// Boolean records: 1, 2, 100, 101, 102, 103 (false for the series "2100",
// "2200" and "4100"), 104 (version 2.20 on), 110, 111, 120, 130 (version 2.9
// on), 150 (version 2.17.99 on), 160. Integer record: 3 "Vlan.Stacking" (1
// before version 2.3; 4 for other series; else trunk 2, nontrunk 3, usb 0).
// Text record: id kSeriesCapability, a capability that clients of this
// version do not know, carrying the series.
//
// Thread-safety: immutable after construction.

#include <cstdint>
#include <string>

#include "rpc/recursive_attribute.h"

namespace sim {

class CapabilityReport {
 public:
  static constexpr int32_t kSeriesCapability = 170;

  // An unreadable version counts as 2.0.0.
  CapabilityReport(const std::string& version, std::string series, std::string interface_type);

  // How many VLAN tags a port can stack.
  int32_t vlanStackingDepth() const;

  // The value of "Port.CapabilitiesGet".
  Quorvane::RPC::RecursiveAttribute value() const;

 private:
  bool atLeast(int major, int minor, int patch) const;
  bool listedSeries() const;

  int version_[3] = {2, 0, 0};
  std::string series_;
  std::string interface_type_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_CAPABILITY_REPORT_H_
