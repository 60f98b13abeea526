// Port settings, capabilities, VLAN tags and schedules of the server model,
// through a real client.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rpc/capability.h"
#include "rpc/remote_id.h"
#include "sim/model_object.h"
#include "sim/server_model.h"
#include "tests/support/model_connection.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using Status = sim::ModelObject::Status;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::listOf;
using testing_support::ModelConnection;
using testing_support::textNode;

using Names = std::vector<std::string>;
const Names kInvalidConfig{"DomainError", "ConfigError", "InvalidConfig"};

// Interface indexes passed to createPort, each pinned by what the cases below expect. Index 0
// gives VLAN depth 2, index 4 gives depth 3, and index 5 gives a maximum MDL of 1514 and depth 0.
constexpr size_t kTrunkInterface = 0;
constexpr size_t kNonTrunkInterface = 4;
constexpr size_t kUsbInterface = 5;

// Turns the reply of a Create command into the remote id that later commands use to address the
// new object.
RemoteId idOf(const RecursiveAttribute& node) { return Quorvane::RPC::unpackRemoteId(node); }

// The server compares the MDL with its range as an unsigned 32-bit number, so a negative INT32 is
// refused as too large, not as too small.
TEST(ServerModelPortTest, MdlIsRangeCheckedAgainstTheMaximumAsUnsigned) {
  ModelConnection bench;
  const RemoteId port = bench.createPort(kTrunkInterface);
  // A port on the trunk interface starts at 1518, and its ceiling is 9216.
  EXPECT_EQ(int32Of(bench.ask("Port.GetMDL", {port.pack()})), 1518);
  EXPECT_EQ(int32Of(bench.ask("Port.GetMaximumMDL", {port.pack()})), 9216);
  // Both 64 and 9216 are accepted, so the range [64, 9216] is inclusive at each end. The loop ends
  // on 9000, which becomes the value that every refusal below must leave in place.
  for (int accepted : {64, 9216, 9000}) {
    bench.ask("Port.SetMDL", {port.pack(), int32Node(accepted)});
    EXPECT_EQ(int32Of(bench.ask("Port.GetMDL", {port.pack()})), accepted);
  }
  const struct {
    int mdl;
    const char* message;
  } refused[] = {
      {63, "MDL 63 is outside [64, 9216]"},
      {9217, "MDL 9217 is outside [64, 9216]"},
      {-1, "MDL 4294967295 is outside [64, 9216]"},  // the client's u32 travels as INT32
  };
  // For -1 the 32-bit pattern read unsigned is 4294967295, which is why the message names that
  // number and not -1.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.mdl);
    const auto error = bench.refusal("Port.SetMDL", {port.pack(), int32Node(c.mdl)});
    EXPECT_EQ(error.typeNames(), kInvalidConfig);
    EXPECT_EQ(error.message(), c.message);
    // A refused SetMDL keeps the last accepted value, 9000.
    EXPECT_EQ(int32Of(bench.ask("Port.GetMDL", {port.pack()})), 9000);
  }
  // On the USB interface the ceiling is lower, and a new port starts at that ceiling, 1514,
  // instead of at 1518.
  const RemoteId usb = bench.createPort(kUsbInterface);
  EXPECT_EQ(int32Of(bench.ask("Port.GetMaximumMDL", {usb.pack()})), 1514);
  EXPECT_EQ(int32Of(bench.ask("Port.GetMDL", {usb.pack()})), 1514);
}

// Each refused value sits beside an accepted one or an edge: duration 999999 and 3600000000001,
// count 0 and 1001 (1000 is accepted above), and a negative value for each setting.
TEST(ServerModelPortTest, SamplingSettingsAreKeptWithinTheirRanges) {
  ModelConnection bench;
  const RemoteId port = bench.createPort();
  // The defaults of a new port before anything is set.
  EXPECT_EQ(int64Of(bench.ask("Port.GetIntervalDuration", {port.pack()})), 1000000000);
  EXPECT_EQ(int64Of(bench.ask("Port.GetIntervalCount", {port.pack()})), 10);
  bench.ask("Port.SetIntervalDuration", {port.pack(), int64Node(250000000)});
  bench.ask("Port.SetIntervalCount", {port.pack(), int64Node(1000)});
  EXPECT_EQ(int64Of(bench.ask("Port.GetIntervalDuration", {port.pack()})), 250000000);
  EXPECT_EQ(int64Of(bench.ask("Port.GetIntervalCount", {port.pack()})), 1000);
  const struct {
    const char* command;
    int64_t value;
  } refused[] = {
      {"Port.SetIntervalDuration", 999999},         {"Port.SetIntervalDuration", 3600000000001},
      {"Port.SetIntervalDuration", -1},             {"Port.SetIntervalCount", 0},
      {"Port.SetIntervalCount", 1001},              {"Port.SetIntervalCount", -5},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.value));
    EXPECT_EQ(bench.refusal(c.command, {port.pack(), int64Node(c.value)}).typeNames(), kInvalidConfig);
  }
  // All six refusals leave the values set by the two accepted commands.
  EXPECT_EQ(int64Of(bench.ask("Port.GetIntervalDuration", {port.pack()})), 250000000);
  EXPECT_EQ(int64Of(bench.ask("Port.GetIntervalCount", {port.pack()})), 1000);
}

// Colon, dash, bare twelve-digit, dotted four-digit and dotted one-byte forms are all accepted and
// stored as lower-case colon text with two digits per octet. For example, "2:c:..." becomes
// "02:0c:...". The table refuses a group address (first octet 01 has its low bit set), wrong octet
// counts, non-hex digits, mixed separators, spaces and empty text.
TEST(ServerModelPortTest, MacAddressesInTheirThreeFormsMustBeIndividualAddresses) {
  ModelConnection bench;
  const RemoteId port = bench.createPort();
  const struct {
    const char* text;
    const char* kept;  // nullptr: refused with BadMACAddress
  } cases[] = {
      {"00:1A:2b:3c:4d:5e", "00:1a:2b:3c:4d:5e"}, {"02-00-00-00-00-07", "02:00:00:00:00:07"},
      {"021C2D3E4F5A", "02:1c:2d:3e:4f:5a"},      {"021c.2d3e.4f5b", "02:1c:2d:3e:4f:5b"},
      {"2:c:2d:3e:4f:5a", "02:0c:2d:3e:4f:5a"},   {"02.1c.2d.3e.4f.5c", "02:1c:2d:3e:4f:5c"},
      {"01:00:5e:00:00:01", nullptr},             {"00:1a:2b:3c:4d", nullptr},
      {"00:1a:2b:3c:4d:5g", nullptr},             {"00:1a-2b:3c:4d:5e", nullptr},
      {"021c.2d3e-4f5a", nullptr},                {"021c2d3e4f5", nullptr},
      {"002:1c:2d:3e:4f:5a", nullptr},            {"02 1c 2d 3e 4f 5a", nullptr},
      {"021c:2d3e", nullptr},                     {"", nullptr},
  };
  // kept is the address the port must hold after each case. An accepted case replaces it, and a
  // refusal must leave it unchanged, so it starts from the port's current address.
  std::string kept = bench.model().port(port)->mac();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.kept != nullptr) {
      // The stored form differs from the text sent, so the check below compares against the
      // normalised form from the table.
      bench.ask("Port.SetMAC", {port.pack(), textNode(c.text)});
      kept = c.kept;
    } else {
      const auto refusal = bench.refusal("Port.SetMAC", {port.pack(), textNode(c.text)});
      EXPECT_EQ(refusal.typeNames(), (Names{"DomainError", "ConfigError", "BadMACAddress"}));
      // The refusal carries the text exactly as sent, with no normalisation.
      EXPECT_EQ(refusal.message(), c.text) << "the information is the address as written";
    }
    EXPECT_EQ(bench.model().port(port)->mac(), kept);
  }
}

// The reply is a list of three lists (boolean, integer and text capabilities), each decoded with
// the library's own unpackCapabilities. The boolean set is the same on every interface. Only
// integer capability 3 changes with the interface.
TEST(ServerModelPortTest, CapabilitiesAreReadableByTheLibrarysRecordReader) {
  ModelConnection bench;
  const struct {
    size_t interface;
    int64_t vlan_depth;
  } cases[] = {{kTrunkInterface, 2}, {kNonTrunkInterface, 3}, {kUsbInterface, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interface);
    const RecursiveAttribute value = bench.ask("Port.CapabilitiesGet", {bench.createPort(c.interface).pack()});
    ASSERT_EQ(listOf(value).size(), 3u);
    using Quorvane::Communication::unpackCapabilities;
    const auto bools = unpackCapabilities<bool>(listOf(value)[0]);
    const auto ints = unpackCapabilities<int64_t>(listOf(value)[1]);
    const auto texts = unpackCapabilities<std::string>(listOf(value)[2]);
    std::vector<int32_t> bool_ids;
    for (const auto& capability : bools) bool_ids.push_back(capability.id);
    // The bool ids are checked in order, which fixes the positions used below: bools[5] has id 103
    // and bools[10] has id 130.
    EXPECT_EQ(bool_ids, (std::vector<int32_t>{1, 2, 100, 101, 102, 103, 104, 110, 111, 120, 130, 150, 160}));
    EXPECT_FALSE(bools[5].value) << "series 2100 cannot combine the L4 checksum with the TX timestamp";
    EXPECT_TRUE(bools[10].value) << "version 2.21 has packet dumps";
    EXPECT_EQ(bools[10].versionAdded, "2.9.0");
    // The description comes from the library's table, looked up by the same id 1.
    EXPECT_EQ(bools[0].description, Quorvane::Communication::capabilityDescriptions().at(1));
    ASSERT_EQ(ints.size(), 1u);
    EXPECT_EQ(ints[0].id, 3);
    // Capability 3 carries the same depth that the VLAN test below reaches by adding tags.
    EXPECT_EQ(ints[0].value, c.vlan_depth);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].value, "2100");
  }
}

// Each interface takes exactly its depth in tags and refuses the next one. On the USB interface,
// with depth 0, the very first add is refused.
TEST(ServerModelPortTest, VlanTagsStackUpToTheInterfacesDepth) {
  ModelConnection bench;
  const struct {
    size_t interface;
    int depth;
  } cases[] = {{kTrunkInterface, 2}, {kNonTrunkInterface, 3}, {kUsbInterface, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interface);
    const RemoteId port = bench.createPort(c.interface);
    for (int tag = 1; tag <= c.depth; ++tag) {
      bench.ask("VLAN.AddVLANTag", {port.pack()});
      EXPECT_EQ(int32Of(bench.ask("VLAN.GetCount", {port.pack()})), tag);
    }
    const auto refusal = bench.refusal("VLAN.AddVLANTag", {port.pack()});
    EXPECT_EQ(refusal.typeNames(), (Names{"DomainError", "ConfigError", "MaxVLANCountExceeded"}));
    // Clients complete their own message with the count alone.
    EXPECT_EQ(refusal.message(), std::to_string(c.depth));
    // The refused add leaves the count at the depth.
    EXPECT_EQ(int32Of(bench.ask("VLAN.GetCount", {port.pack()})), c.depth);
  }
}

// A new tracker reports the range [0, 1000000000]. GetRange on a Basic latency object is refused,
// so the command checks what kind of object the id names.
TEST(ServerModelPortTest, LatencyTrackerReportsTheDefaultRange) {
  ModelConnection bench;
  const RemoteId port = bench.createPort();
  const RemoteId tracker = idOf(bench.ask("Latency.Tracker.Create", {port.pack()}));
  const auto& range = listOf(bench.ask("Latency.Tracker.GetRange", {tracker.pack()}));
  ASSERT_EQ(range.size(), 2u);
  EXPECT_EQ(int64Of(range[0]), 0);
  EXPECT_EQ(int64Of(range[1]), 1000000000);
  const RemoteId basic = idOf(bench.ask("Latency.Basic.Create", {port.pack()}));
  EXPECT_EQ(bench.refusal("Latency.Tracker.GetRange", {basic.pack()}).typeNames(), kInvalidConfig);
}

// A page request schedule is created under an HTTP client, and that client is its parent. It
// accepts its own commands for the initial wait and for Prepare, Start and Stop. The same commands
// sent with the client's id are refused.
TEST(ServerModelPortTest, SchedulesFollowTheirOwnCommands) {
  ModelConnection bench;
  const RemoteId client = idOf(bench.ask("HTTP.Client.Create", {bench.createPort().pack()}));
  const RemoteId schedule = idOf(bench.ask("HTTP.Client.CreatePageRequestSchedule", {client.pack()}));
  EXPECT_EQ(bench.model().object(schedule)->parent, client);
  bench.ask("Schedule.SetInitialTimeToWait", {schedule.pack(), int64Node(1500000)});
  EXPECT_EQ(bench.model().object(schedule)->initialTimeToWait, 1500000);
  // A negative initial wait is refused, and the value 1500000 set just before stays.
  EXPECT_EQ(bench.refusal("Schedule.SetInitialTimeToWait", {schedule.pack(), int64Node(-1)}).typeNames(),
            kInvalidConfig);
  const struct {
    const char* command;
    Status status;
  } steps[] = {{"Schedule.Prepare", Status::Prepared}, {"Schedule.Start", Status::Started},
               {"Schedule.Stop", Status::Stopped}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command);
    bench.ask(step.command, {schedule.pack()});
    EXPECT_EQ(bench.model().object(schedule)->status, step.status);
    EXPECT_EQ(bench.refusal(step.command, {client.pack()}).typeNames(), kInvalidConfig) << "not a schedule";
  }
  // After Destroy the model no longer finds the id, so object() returns an empty optional.
  bench.ask("Schedule.Destroy", {schedule.pack()});
  EXPECT_FALSE(bench.model().object(schedule).has_value());
}

// A group command takes a list of ids and moves a stream, an HTTP client and a schedule through
// the same statuses together.
TEST(ServerModelPortTest, ScheduleGroupCommandsMoveEveryMemberOrNone) {
  ModelConnection bench;
  const RemoteId port = bench.createPort();
  const RemoteId stream = idOf(bench.ask("Stream.Create", {port.pack()}));
  const RemoteId client = idOf(bench.ask("HTTP.Client.Create", {port.pack()}));
  const RemoteId schedule = idOf(bench.ask("HTTP.Client.CreatePageRequestSchedule", {client.pack()}));
  const RemoteId trigger = idOf(bench.ask("Trigger.CreateBasic", {port.pack()}));
  const std::vector<RemoteId> members{stream, client, schedule};
  const struct {
    const char* command;
    Status status;
  } steps[] = {{"ScheduleGroup.Prepare", Status::Prepared}, {"ScheduleGroup.Start", Status::Started},
               {"ScheduleGroup.Stop", Status::Stopped}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command);
    bench.ask(step.command, {Quorvane::RPC::packRemoteIds(members)});
    for (const RemoteId& member : members) EXPECT_EQ(bench.model().object(member)->status, step.status);
  }
  // The trigger cannot join a group, so the whole list is refused. The stream must then keep
  // Stopped, the status it reached in the last step of the loop.
  const auto error = bench.refusal("ScheduleGroup.Prepare", {Quorvane::RPC::packRemoteIds({stream, trigger})});
  EXPECT_EQ(error.typeNames(), kInvalidConfig);
  EXPECT_EQ(bench.model().object(stream)->status, Status::Stopped) << "a refused group command changes nothing";
  bench.ask("ScheduleGroup.Prepare", {RecursiveAttribute()});  // a server without members of the group
  // A schedule that another family creates joins in the same way.
  const RemoteId foreign = bench.model().createObject("Schedule", port);
  bench.ask("ScheduleGroup.Prepare", {Quorvane::RPC::packRemoteIds({foreign})});
  EXPECT_EQ(bench.model().object(foreign)->status, Status::Prepared);
}

}  // namespace
