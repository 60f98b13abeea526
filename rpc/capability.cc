/*
 * Builds two lookup tables, id to name and id to description, from one constant list, and reads
 * capability records that a server sends. Each table is built on first use from a heap-allocated
 * map that is never deleted. The id constructor of BaseCapability takes its description from the
 * description table, falling back to the text of id 0. unpackCapability fills a Capability<T> from
 * a four-element record and picks the value reader by overload on T. unpackCapabilities applies it
 * to each record of a list, and the three value types are instantiated explicitly here.
 */
#include "rpc/capability.h"

#include <utility>

namespace Quorvane {
namespace Communication {
namespace {

struct CapabilityText {
  int32_t id;
  const char* name;
  const char* description;
};

constexpr int32_t kUnknownCapability = 0;

// The one list both tables are built from.
constexpr CapabilityText kCapabilityTexts[] = {
    {0, "Unknown", "Unknown capability"},
    {1, "IPv4", "True when IPv4 traffic is supported"},
    {2, "IPv6", "True when IPv6 traffic is supported"},
    {3, "Vlan.Stacking", "Maximum number of stacked VLANs supported on this Trellimond interface"},
    {100, "Tx.Latency", "True when Latency tagging in streams is supported"},
    {101, "Rx.Latency.Basic", "True when basic Latency processing is supported"},
    {102, "Rx.Latency.Distribution", "True when LatencyDistribution measurement is supported"},
    {103, "Combine.L4Checksum.TxTimestamp",
     "True when UDP/TCP checksum auto-correction can be combined with TX timestamp insertion"},
    {104, "Rx.Latency.Distribution.OverTime", "True when LatencyDistribution measurement over time is supported"},
    {110, "Tx.OutOfSequence", "True when sequence number tagging in streams is supported"},
    {111, "Rx.OutOfSequence.Basic", "True when basic sequence number processing is supported"},
    {120, "Tcp.Restart", "True when basic TCP restart is supported"},
    {130, "PacketDump", "True when bidirectional capturing on the interface is supported"},
    {140, "Monitor.NetworkInfo",
     "True when the device is able to monitor network information like IP, link speed, SSID, BSSID."},
    {150, "Scenario.Stop", "True when the device is able to stop a running scenario."},
    {160, "Scenario.LiveResultUpdates", "True when the Wandernode is able to provide live result updates."},
};

// The member pointer picks the column, so both tables come from the same rows; for example
// &CapabilityText::name yields sixteen entries such as 1 to "IPv4". emplace keeps the first row of
// a repeated id.
std::map<int32_t, std::string>* buildTable(const char* CapabilityText::*field) {
  auto* table = new std::map<int32_t, std::string>();
  for (const CapabilityText& entry : kCapabilityTexts) table->emplace(entry.id, entry.*field);
  return table;
}

// An id outside the list, such as 5, gets the text of id 0, "Unknown capability"; at() cannot
// throw while row 0 exists.
std::string describe(int32_t id) {
  const auto& descriptions = capabilityDescriptions();
  const auto found = descriptions.find(id);
  return found != descriptions.end() ? found->second : descriptions.at(kUnknownCapability);
}

// The server sends a bool as an int, so any non-zero value is true; for example raw 2 becomes
// true.
void readValue(const RPC::RecursiveAttribute& node, bool& value) {
  int raw = 0;
  RPC::readIntAttribute(node, raw);
  value = raw != 0;
}
void readValue(const RPC::RecursiveAttribute& node, int64_t& value) { RPC::readInt64Attribute(node, value); }
void readValue(const RPC::RecursiveAttribute& node, std::string& value) { RPC::readStringAttribute(node, value); }

}  // namespace

const std::map<int32_t, std::string>& capabilityNames() {
  // The function-local static is initialised once, even under concurrent first calls. Because the
  // map is never deleted, it outlives static destruction.
  static const std::map<int32_t, std::string>* const names = buildTable(&CapabilityText::name);
  return *names;
}

const std::map<int32_t, std::string>& capabilityDescriptions() {
  static const std::map<int32_t, std::string>* const descriptions = buildTable(&CapabilityText::description);
  return *descriptions;
}

BaseCapability::BaseCapability(int32_t id, std::string versionAdded)
    : id(id), description(describe(id)), versionAdded(std::move(versionAdded)) {}

BaseCapability::BaseCapability(std::string description, std::string versionAdded)
    : id(kUnknownCapability), description(std::move(description)), versionAdded(std::move(versionAdded)) {}

template <class T>
Capability<T> unpackCapability(const RPC::RecursiveAttribute& record) {
  const auto& fields = record.elements<RPC::RecursiveAttribute>();
  // The description and version set here are only placeholders. The id is overwritten last from
  // element 0, so the result carries the server's texts rather than the table's.
  Capability<T> capability(std::string(), "0.0.0");
  RPC::readStringAttribute(RPC::elementAt(fields, 3), capability.versionAdded);
  RPC::readStringAttribute(fields[2], capability.description);
  readValue(fields[1], capability.value);
  RPC::readIntAttribute(fields[0], capability.id);
  return capability;
}

template <class T>
std::vector<Capability<T>> unpackCapabilities(const RPC::RecursiveAttribute& records) {
  const auto& nodes = records.elements<RPC::RecursiveAttribute>();
  std::vector<Capability<T>> capabilities;
  // Reserving once fits all records without reallocation. If any record throws, the partly filled
  // vector is dropped with the exception.
  capabilities.reserve(nodes.size());
  for (const RPC::RecursiveAttribute& node : nodes) capabilities.push_back(unpackCapability<T>(node));
  return capabilities;
}

// These match the extern template declarations in the header, so only bool, int64_t and
// std::string are available to callers.
template Capability<bool> unpackCapability<bool>(const RPC::RecursiveAttribute&);
template Capability<int64_t> unpackCapability<int64_t>(const RPC::RecursiveAttribute&);
template Capability<std::string> unpackCapability<std::string>(const RPC::RecursiveAttribute&);
template std::vector<Capability<bool>> unpackCapabilities<bool>(const RPC::RecursiveAttribute&);
template std::vector<Capability<int64_t>> unpackCapabilities<int64_t>(const RPC::RecursiveAttribute&);
template std::vector<Capability<std::string>> unpackCapabilities<std::string>(const RPC::RecursiveAttribute&);

}  // namespace Communication
}  // namespace Quorvane
