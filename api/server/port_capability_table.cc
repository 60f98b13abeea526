/*
 * Builds the capability table of one port. Decode reads the boolean, integer and text records the
 * server reported, and VlanStackingDepth picks a stacking depth from the version, the series and
 * the interface type. AddDefaults then appends a record for each known capability the server left
 * out. The depth is worked out before AddDefaults, which takes it only as a plain number.
 */
#include "api/server/port_capability_table.h"

#include <algorithm>
#include <utility>

namespace API {

namespace {

using Quorvane::Communication::Capability;

// The version recorded for defaults of capabilities that exist from the first server version on.
constexpr char kFirstVersion[] = "2.0.0";

// Capability ids of the start-up table that a port defaults.
enum PortCapabilityId : int32_t {
  kIPv4 = 1,
  kIPv6 = 2,
  kVlanStacking = 3,
  kTxLatency = 100,
  kRxLatencyBasic = 101,
  kRxLatencyDistribution = 102,
  kCombineL4ChecksumTxTimestamp = 103,
  kRxLatencyDistributionOverTime = 104,
  kTxOutOfSequence = 110,
  kRxOutOfSequenceBasic = 111,
  kPacketDump = 130,
  kScenarioStop = 150,
  kScenarioLiveResultUpdates = 160,
};

// Stacking depths by physical interface type, for servers of a listed
// series; other types and other series stack kDefaultVlanDepth tags.
constexpr int64_t kDefaultVlanDepth = 4;
constexpr int64_t kTrunkVlanDepth = 2;
constexpr int64_t kNonTrunkVlanDepth = 3;
constexpr int64_t kUsbVlanDepth = 0;
constexpr int64_t kOldServerVlanDepth = 1;

// Matches by id only within the one list of kind T, so an integer record with id 1 would not keep
// the boolean IPv4 default out; a record already present keeps its value and version.
template <class T>
void AddDefault(std::vector<Capability<T>>& records, int32_t id, T value, const char* version_added) {
  const bool present = std::any_of(records.begin(), records.end(),
                                   [id](const Capability<T>& record) { return record.id == id; });
  if (!present) records.emplace_back(id, std::move(value), version_added);
}

}  // namespace

PortCapabilityTable PortCapabilityTable::Decode(const Quorvane::RPC::RecursiveAttribute& value) {
  const auto& lists = value.elements<Quorvane::RPC::RecursiveAttribute>();
  PortCapabilityTable table;
  // Reading index 2 first, through elementAt, checks the length of the list once for the lower
  // indices read next.
  table.texts = Quorvane::Communication::unpackCapabilities<std::string>(Quorvane::RPC::elementAt(lists, 2));
  table.integers = Quorvane::Communication::unpackCapabilities<int64_t>(lists[1]);
  table.booleans = Quorvane::Communication::unpackCapabilities<bool>(lists[0]);
  return table;
}

bool PortCapabilityTable::IsListedSeries(const std::string& series) {
  return series == "2100" || series == "2200" || series == "4100";
}

int64_t PortCapabilityTable::VlanStackingDepth(const ServerVersion& version, bool listed_series,
                                               const std::function<PhysicalInterfaceType()>& interface_type) {
  // The version is checked before the series and the type, so `interface_type` is never called
  // before 2.3 or for an unlisted series; version 2.2 on a trunk gives 1.
  if (!version.AtLeast(2, 3)) return kOldServerVlanDepth;
  if (!listed_series) return kDefaultVlanDepth;
  switch (interface_type()) {
    case PhysicalInterfaceType_Trunk:
      return kTrunkVlanDepth;
    case PhysicalInterfaceType_NonTrunk:
      return kNonTrunkVlanDepth;
    case PhysicalInterfaceType_NonTrunkUSB:
      return kUsbVlanDepth;
  }
  // Reached only for a number outside the three enumerators, which the fixed underlying type can
  // hold.
  return kDefaultVlanDepth;
}

void PortCapabilityTable::AddDefaults(const ServerVersion& version, bool listed_series,
                                      int64_t vlan_stacking_depth) {
  AddDefault(booleans, kIPv4, true, kFirstVersion);
  AddDefault(booleans, kIPv6, true, kFirstVersion);
  AddDefault(integers, kVlanStacking, vlan_stacking_depth, kFirstVersion);
  AddDefault(booleans, kTxLatency, true, kFirstVersion);
  AddDefault(booleans, kRxLatencyBasic, true, kFirstVersion);
  AddDefault(booleans, kRxLatencyDistribution, true, kFirstVersion);
  // Older servers still get the record, with the value false, so a lookup by id finds it rather
  // than failing.
  AddDefault(booleans, kRxLatencyDistributionOverTime, version.AtLeast(2, 20), "2.20.0");
  // True only outside the listed series.
  AddDefault(booleans, kCombineL4ChecksumTxTimestamp, !listed_series, kFirstVersion);
  AddDefault(booleans, kTxOutOfSequence, true, kFirstVersion);
  AddDefault(booleans, kRxOutOfSequenceBasic, true, kFirstVersion);
  AddDefault(booleans, kPacketDump, version.AtLeast(2, 9), "2.9.0");
  // Added with 2.0.0, but stopping works only from 2.17.99 on.
  AddDefault(booleans, kScenarioStop, version.AtLeast(2, 17, 99), kFirstVersion);
  AddDefault(booleans, kScenarioLiveResultUpdates, true, kFirstVersion);
}

}  // namespace API
