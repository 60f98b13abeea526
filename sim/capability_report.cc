/*
 * Builds the answer to a port's capability query from the server version, the series and the
 * interface type. The version string is parsed once into three numbers, and atLeast() compares
 * against them. listedSeries() and atLeast() decide the boolean and stacking values. value() wraps
 * each value into a four-field record and nests three lists of records.
 */
#include "sim/capability_report.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "rpc/capability.h"

namespace sim {

namespace rpc = Quorvane::RPC;

namespace {

// The version reported as added for records present from the first version on.
constexpr char kFirstVersion[] = "2.0.0";

struct BoolRecord {
  int32_t id;
  bool value;
  const char* versionAdded;
};

// Record layout: id, value, description, version added.
rpc::RecursiveAttribute record(int32_t id, rpc::RecursiveAttribute value, std::string description,
                               std::string version_added) {
  return rpc::makeListAttribute({rpc::makeIntAttribute(rpc::makeIntAttributeVector(id)), std::move(value),
                                 rpc::makeStringAttribute(rpc::makeStringAttributeVector(std::move(description))),
                                 rpc::makeStringAttribute(rpc::makeStringAttributeVector(std::move(version_added)))});
}

// Ids without a known description get the generic series text.
std::string describe(int32_t id) {
  const auto& descriptions = Quorvane::Communication::capabilityDescriptions();
  const auto found = descriptions.find(id);
  return found != descriptions.end() ? found->second : "Series of the test server";
}

}  // namespace

CapabilityReport::CapabilityReport(const std::string& version, std::string series, std::string interface_type)
    : series_(std::move(series)), interface_type_(std::move(interface_type)) {
  int parts[3];
  char rest = 0;
  // The result is 3 only for exactly three numbers with nothing after them: "2.21.0" is read,
  // while "2.21.0-rc" (4 fields) or "2.21" (2) keep 2.0.0.
  if (std::sscanf(version.c_str(), "%d.%d.%d%c", &parts[0], &parts[1], &parts[2], &rest) == 3) {
    for (int i = 0; i < 3; ++i) version_[i] = parts[i];
  }
}

bool CapabilityReport::atLeast(int major, int minor, int patch) const {
  const int wanted[3] = {major, minor, patch};
  for (int i = 0; i < 3; ++i) {
    if (version_[i] != wanted[i]) return version_[i] > wanted[i];
  }
  return true;
}

bool CapabilityReport::listedSeries() const {
  return series_ == "2100" || series_ == "2200" || series_ == "4100";
}

// The order matters: old versions report 1 whatever the series, and only the listed series depend
// on the interface type.
int32_t CapabilityReport::vlanStackingDepth() const {
  if (!atLeast(2, 3, 0)) return 1;
  if (!listedSeries()) return 4;
  if (interface_type_ == "trunk") return 2;
  if (interface_type_ == "nontrunk") return 3;
  if (interface_type_ == "usb") return 0;
  return 4;
}

rpc::RecursiveAttribute CapabilityReport::value() const {
  // Each entry is an id, its value and the version in which it was added.
  const BoolRecord bools[] = {
      {1, true, kFirstVersion},   {2, true, kFirstVersion},   {100, true, kFirstVersion},
      {101, true, kFirstVersion}, {102, true, kFirstVersion}, {103, !listedSeries(), kFirstVersion},
      {104, atLeast(2, 20, 0), "2.20.0"},                     {110, true, kFirstVersion},
      {111, true, kFirstVersion}, {120, true, kFirstVersion}, {130, atLeast(2, 9, 0), "2.9.0"},
      {150, atLeast(2, 17, 99), kFirstVersion},               {160, true, kFirstVersion},
  };
  std::vector<rpc::RecursiveAttribute> bool_records;
  for (const BoolRecord& entry : bools) {
    bool_records.push_back(record(entry.id, rpc::makeIntAttribute(rpc::makeIntAttributeVector(entry.value ? 1 : 0)),
                                  describe(entry.id), entry.versionAdded));
  }
  constexpr int32_t kVlanStacking = 3;
  rpc::RecursiveAttribute int_record =
      record(kVlanStacking, rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(vlanStackingDepth())),
             describe(kVlanStacking), kFirstVersion);
  rpc::RecursiveAttribute text_record =
      record(kSeriesCapability, rpc::makeStringAttribute(rpc::makeStringAttributeVector(series_)),
             describe(kSeriesCapability), "2.21.0");
  // Boolean, integer, then text records, the order a client reads them in.
  return rpc::makeListAttribute({rpc::makeListAttribute(std::move(bool_records)),
                                 rpc::makeListAttribute({std::move(int_record)}),
                                 rpc::makeListAttribute({std::move(text_record)})});
}

}  // namespace sim
