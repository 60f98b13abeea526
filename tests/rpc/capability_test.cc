/*
 * Checks the capability tables and records read from the server. Two process-wide maps give each
 * known id a name and a description; a base record built from an id takes its description from the
 * map, and the typed record adds a value. unpackCapability reads one server record of id, value,
 * description and version, and unpackCapabilities reads a list of them. Malformed records surface
 * as the attribute readers' own exceptions, out_of_range or bad_cast.
 */
#include "rpc/capability.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Quorvane {
namespace Communication {
namespace {

using RPC::RecursiveAttribute;

// Short builders for the attribute kinds a server record holds, each wrapping one value or one
// list.
RecursiveAttribute int32(int v) { return RPC::makeIntAttribute({v}); }
RecursiveAttribute int64(int64_t v) { return RPC::makeInt64Attribute({v}); }
RecursiveAttribute text(std::string v) { return RPC::makeStringAttribute(RPC::makeStringAttributeVector(std::move(v))); }
RecursiveAttribute list(std::vector<RecursiveAttribute> v) { return RPC::makeListAttribute(std::move(v)); }

TEST(CapabilityTables, HoldExactlyTheSixteenIdsWithTheirTexts) {
  struct Row {
    int32_t id;
    const char* name;
    const char* description;
  };
  const Row rows[] = {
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
  // Both maps hold exactly these sixteen ids and no others.
  ASSERT_EQ(capabilityNames().size(), std::size(rows));
  ASSERT_EQ(capabilityDescriptions().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(capabilityNames().at(row.id), row.name);
    EXPECT_EQ(capabilityDescriptions().at(row.id), row.description);
  }
  // 105 lies between listed ids and is in neither map.
  EXPECT_EQ(capabilityNames().count(105), 0u);
  EXPECT_EQ(capabilityDescriptions().count(105), 0u);
  // Two calls return the same object, so the map is built once, not per call.
  EXPECT_EQ(&capabilityNames(), &capabilityNames()) << "one table for the process";
}

TEST(BaseCapability, DescriptionComesFromTheTableOrIsUnknown) {
  // Built from an id, the record takes its description from the table and keeps the version given.
  const BaseCapability ipv4(1, "2.0.0");
  EXPECT_EQ(ipv4.id, 1);
  EXPECT_EQ(ipv4.description, "True when IPv4 traffic is supported");
  EXPECT_EQ(ipv4.versionAdded, "2.0.0");

  // An id missing from the table gets the description of id 0.
  const BaseCapability unknown(77, "2.9.0");
  EXPECT_EQ(unknown.id, 77);
  EXPECT_EQ(unknown.description, "Unknown capability");

  // Built from a text, the id is 0 and the text becomes the description.
  const BaseCapability described(std::string("text"), "0.0.0");
  EXPECT_EQ(described.id, 0);
  EXPECT_EQ(described.description, "text");
  EXPECT_EQ(described.versionAdded, "0.0.0");
}

TEST(Capability, ValueConstructorAndCopiesKeepEveryField) {
  // The typed record takes id, value and version; its description comes from the table for id 3.
  const Capability<int64_t> vlan(3, 4, "2.0.0");
  const Capability<int64_t> copy = vlan;
  EXPECT_EQ(copy.id, 3);
  EXPECT_EQ(copy.value, 4);
  EXPECT_EQ(copy.description, "Maximum number of stacked VLANs supported on this Trellimond interface");
  EXPECT_EQ(copy.versionAdded, "2.0.0");
  // Capability derives from BaseCapability, and a base reference sees the same id.
  const BaseCapability& base = copy;
  EXPECT_EQ(base.id, 3);
}

TEST(UnpackCapability, ReadsEachValueKindFromAServerRecord) {
  // A server record is a list of id, value, description and version, in that order.
  const Capability<bool> flag =
      unpackCapability<bool>(list({int32(104), int32(5), text("over time"), text("2.20.0")}));
  EXPECT_EQ(flag.id, 104);
  EXPECT_TRUE(flag.value) << "any non-zero INT32 is true";
  EXPECT_EQ(flag.description, "over time") << "the server's description, not the table's";
  EXPECT_EQ(flag.versionAdded, "2.20.0");

  // Zero reads as false, and empty description and version texts are accepted.
  EXPECT_FALSE(unpackCapability<bool>(list({int32(1), int32(0), text(""), text("")})).value);

  const Capability<int64_t> depth =
      unpackCapability<int64_t>(list({int32(3), int64(-2), text("d"), text("2.0.0"), text("ignored")}));
  EXPECT_EQ(depth.id, 3);
  EXPECT_EQ(depth.value, -2);

  // A string value reads as std::string, and an id absent from the table is kept as given.
  const Capability<std::string> name = unpackCapability<std::string>(list({int32(999), text("v"), text("d"), text("1.2.3")}));
  EXPECT_EQ(name.id, 999);
  EXPECT_EQ(name.value, "v");
  EXPECT_EQ(name.description, "d");
}

TEST(UnpackCapability, MalformedRecordsThrowTheReadersErrors) {
  // Too few fields, or an empty value node.
  EXPECT_THROW(unpackCapability<bool>(list({int32(1), int32(1), text("d")})), std::out_of_range);
  // An INT32 node with no values has nothing at index 0.
  EXPECT_THROW(unpackCapability<bool>(list({int32(1), RPC::makeIntAttribute({}), text("d"), text("v")})),
               std::out_of_range);
  // Value of another kind than the record's.
  EXPECT_THROW(unpackCapability<bool>(list({int32(1), int64(1), text("d"), text("v")})), std::bad_cast);
  EXPECT_THROW(unpackCapability<int64_t>(list({int32(1), int32(1), text("d"), text("v")})), std::bad_cast);
  // A record that is not a list.
  EXPECT_THROW(unpackCapability<bool>(int32(1)), std::bad_cast);
}

TEST(UnpackCapabilities, ReadsAListOfRecordsInOrder) {
  // Records come back in list order; an empty list gives an empty vector, and one element that is
  // not a list fails the whole call.
  const auto capabilities = unpackCapabilities<bool>(
      list({list({int32(1), int32(1), text("a"), text("2.0.0")}), list({int32(2), int32(0), text("b"), text("2.1.0")})}));
  ASSERT_EQ(capabilities.size(), 2u);
  EXPECT_EQ(capabilities[0].id, 1);
  EXPECT_TRUE(capabilities[0].value);
  EXPECT_EQ(capabilities[1].id, 2);
  EXPECT_FALSE(capabilities[1].value);
  EXPECT_TRUE(unpackCapabilities<std::string>(list({})).empty());
  EXPECT_THROW(unpackCapabilities<bool>(list({list({int32(1), int32(1), text("a"), text("2.0.0")}), int32(3)})),
               std::bad_cast);
}

}  // namespace
}  // namespace Communication
}  // namespace Quorvane
