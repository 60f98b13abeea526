/*
 * Checks the server model through a test connection: the attribute shapes its commands answer, the
 * ids it hands out, its clock modes, its object limit and the layouts it refuses. A
 * ModelConnection wraps a model built from a ServerLayout. Tests send named commands with `ask`,
 * or with `refusal` when an error is expected. They then compare the replies with the layout or
 * with the model's own accessors. The parameterised suite runs every test twice, once with integer
 * ids and once with text ids, so that each reply is checked in the id form the server was set up
 * with.
 */
#include "sim/server_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "tests/support/model_connection.h"

namespace {

using Quorvane::RPC::AttributeKind;
using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using sim::IdForm;
using sim::ServerLayout;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::listOf;
using testing_support::ModelConnection;
using testing_support::textNode;
using testing_support::textOf;

using Names = std::vector<std::string>;
// The type names a refusal carries from the most general to the most specific. Every invalid-id
// refusal below is compared with this whole chain, not just with its last name.
const Names kInvalidConfig{"DomainError", "ConfigError", "InvalidConfig"};

// Starts from the default layout and changes only the id form, so both parameterised runs share
// every other setting.
ServerLayout layoutWith(IdForm form) {
  ServerLayout layout;
  layout.idForm = form;
  return layout;
}

// Gives each instantiation a readable suffix in place of the enum's numeric index, so a failure
// names its id form.
std::string formName(const testing::TestParamInfo<IdForm>& info) {
  return info.param == IdForm::Integer ? "IntegerIds" : "TextIds";
}

// Integer ids travel as Int64 attributes and text ids as String attributes. Replies are checked
// against this to prove the id form reached them.
AttributeKind idKind(IdForm form) { return form == IdForm::Integer ? AttributeKind::Int64 : AttributeKind::String; }

// --- Tests that run with both id forms ---------------------------------------

class ServerModelIdFormTest : public testing::TestWithParam<IdForm> {
 protected:
  // Built per test from the parameter, so each test starts with a fresh model that has no ports.
  ModelConnection bench_{layoutWith(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(BothForms, ServerModelIdFormTest, testing::Values(IdForm::Integer, IdForm::Text), formName);

// A client reads each interface description by position, so both the field count and the order of
// its eight fields are fixed.
TEST_P(ServerModelIdFormTest, InterfacesAreDescribedByTheEightFieldsTheClientReads) {
  const auto& descriptions = listOf(bench_.ask("Server.GetInterfaces"));
  const ServerLayout& layout = bench_.model().layout();
  ASSERT_EQ(descriptions.size(), layout.physicalInterfaces.size());
  std::vector<RemoteId> test_interfaces;
  std::vector<std::string> macs;
  for (size_t i = 0; i < descriptions.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& fields = listOf(descriptions[i]);
    ASSERT_EQ(fields.size(), 8u);
    // Fields 0, 1 and 2 carry ids, and even the list in field 2 must use the server's id kind.
    for (size_t id_field : {0, 1, 2}) EXPECT_EQ(fields[id_field].kind(), idKind(GetParam()));
    EXPECT_EQ(Quorvane::RPC::unpackRemoteId(fields[1]), bench_.model().physicalInterfaceIds()[i]);
    std::vector<RemoteId> ids;
    Quorvane::RPC::unpackRemoteIds(fields[2], ids);
    EXPECT_EQ(ids.size(), static_cast<size_t>(layout.physicalInterfaces[i].testInterfaceCount));
    test_interfaces.insert(test_interfaces.end(), ids.begin(), ids.end());
    EXPECT_EQ(textOf(fields[3]), layout.physicalInterfaces[i].type);
    EXPECT_EQ(textOf(fields[4]), "Online");
    macs.push_back(textOf(fields[5]));
    // Six two-digit hex groups joined by five separators make 17 characters.
    EXPECT_EQ(macs.back().size(), 17u);
    EXPECT_EQ(textOf(fields[6]), layout.physicalInterfaces[i].vendorName);
    EXPECT_EQ(textOf(fields[7]), layout.physicalInterfaces[i].productName);
  }
  // Joining the per-physical test interface lists in order must give exactly the model's interface
  // order. Tests elsewhere rely on this when they index interfaces by position.
  EXPECT_EQ(test_interfaces, bench_.model().interfaceIds());
  EXPECT_EQ(test_interfaces.size(), 6u);  // trunk of four, nontrunk, usb
  std::sort(macs.begin(), macs.end());
  EXPECT_EQ(std::unique(macs.begin(), macs.end()), macs.end()) << "MAC addresses tell physical interfaces apart";
}

TEST_P(ServerModelIdFormTest, PortCreateAnswersAFreshIdOfTheServersForm) {
  // Port.Create takes the test interface id and the user name, and answers the new port's id.
  const RecursiveAttribute first = bench_.ask("Port.Create", {bench_.model().interfaceIds()[0].pack(),
                                                             textNode("ada@lab")});
  EXPECT_EQ(first.kind(), idKind(GetParam()));
  const RemoteId a = Quorvane::RPC::unpackRemoteId(first);
  const RemoteId b = bench_.createPort(0);
  EXPECT_NE(a, b);
  // Ports are listed in the order they were created.
  EXPECT_EQ(bench_.model().portIds(), (std::vector<RemoteId>{a, b}));
  EXPECT_EQ(bench_.model().port(a)->user(), "ada@lab");
  // Every later command carries the id in the same form.
  EXPECT_EQ(static_cast<uint32_t>(int32Of(bench_.ask("Port.GetMDL", {a.pack()}))), 1518u);
}

// Four ports go onto two interfaces. Interfaces without a port must not show up, and a user with
// two ports on one interface must be listed once.
TEST_P(ServerModelIdFormTest, UsersAreListedAsInterfaceIdsWithTheirDistinctNames) {
  const std::vector<RemoteId> interfaces = bench_.model().interfaceIds();
  bench_.createPort(1, "ada@lab");
  bench_.createPort(1, "ada@lab");
  bench_.createPort(1, "bob@desk");
  bench_.createPort(4, "eve@home");
  const auto& value = listOf(bench_.ask("Server.GetUsers"));
  ASSERT_EQ(value.size(), 2u);
  EXPECT_EQ(value[0].kind(), idKind(GetParam()));
  std::vector<RemoteId> keys;
  Quorvane::RPC::unpackRemoteIds(value[0], keys);
  // Only interfaces 1 and 4 hold ports, so only their ids appear, in interface order.
  EXPECT_EQ(keys, (std::vector<RemoteId>{interfaces[1], interfaces[4]}));
  const auto& names = listOf(value[1]);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].elements<std::string>(), (Names{"ada@lab", "bob@desk"}));
  EXPECT_EQ(names[1].elements<std::string>(), (Names{"eve@home"}));
}

// Even with nothing to list, the id list keeps the server's id kind, so a client can still unpack
// it as ids.
TEST_P(ServerModelIdFormTest, UsersOfAServerWithoutPortsAreTwoEmptyLists) {
  const auto& value = listOf(bench_.ask("Server.GetUsers"));
  ASSERT_EQ(value.size(), 2u);
  EXPECT_EQ(value[0].kind(), idKind(GetParam()));
  std::vector<RemoteId> keys;
  Quorvane::RPC::unpackRemoteIds(value[0], keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(listOf(value[1]).empty());
}

TEST_P(ServerModelIdFormTest, PortsStartAndStopTogetherByPackedIdList) {
  const RemoteId a = bench_.createPort(0);
  const RemoteId b = bench_.createPort(2);
  // Both ports travel as one packed id list in a single argument, not as one argument per port.
  bench_.ask("Server.StartPorts", {Quorvane::RPC::packRemoteIds({a, b})});
  EXPECT_TRUE(bench_.model().port(a)->started());
  EXPECT_TRUE(bench_.model().port(b)->started());
  bench_.ask("Server.StopPorts", {Quorvane::RPC::packRemoteIds({b})});
  EXPECT_TRUE(bench_.model().port(a)->started());
  EXPECT_FALSE(bench_.model().port(b)->started());
  // No ports is one empty INT32 node, as the client sends it.
  bench_.ask("Server.StopPorts", {RecursiveAttribute()});
  EXPECT_TRUE(bench_.model().port(a)->started());
}

// For every child kind, checks that its create command takes the port id and answers a new id
// whose object records the kind and the port. Where a destroy command exists, the test also checks
// that it refuses an id of another kind, removes its own object, and then refuses that id once it
// is gone.
TEST_P(ServerModelIdFormTest, PortChildrenGetFreshIdsAndLeaveByTheirOwnRemoval) {
  struct Child {
    const char* kind;
    const char* create;
    const char* destroy;
  };
  const Child children[] = {
      {"PPPoE.Client", "PPPoE.Client.Create", nullptr},
      {"IPv4", "IPv4.AddIPv4Protocol", nullptr},
      {"IPv6", "IPv6.AddIPv6Protocol", nullptr},
      {"Stream", "Stream.Create", "Stream.Destroy"},
      {"Trigger", "Trigger.CreateBasic", "Trigger.Destroy"},
      {"SizeDistribution", "SizeDistribution.Create", "SizeDistribution.Destroy"},
      {"Latency.Basic", "Latency.Basic.Create", "Latency.Basic.Destroy"},
      {"Latency.Tracker", "Latency.Tracker.Create", "Latency.Tracker.Destroy"},
      {"OutOfSequence", "OutOfSequence.Create", "OutOfSequence.Destroy"},
      {"Capture", "Capture.Add", "Capture.Destroy"},
      {"HTTP.Server", "HTTP.Server.Create", "HTTP.Server.Destroy"},
      {"HTTP.Client", "HTTP.Client.Create", "HTTP.Client.Destroy"},
      {"HTTP.MultiServer", "HTTP.MultiServer.Create", "HTTP.MultiServer.Destroy"},
      {"HTTP.MultiClient", "HTTP.MultiClient.Create", "HTTP.MultiClient.Destroy"},
      {"Telnet.Client", "Telnet.Client.Create", "Telnet.Client.Destroy"},
  };
  const RemoteId port = bench_.createPort(0);
  // A live object of a different kind, used to check that each destroy command looks at the kind
  // and not only at whether the id exists.
  const RemoteId other_kind = Quorvane::RPC::unpackRemoteId(bench_.ask("PPPoE.Client.Create", {port.pack()}));
  for (const Child& child : children) {
    SCOPED_TRACE(child.create);
    const RecursiveAttribute reply = bench_.ask(child.create, {port.pack()});
    EXPECT_EQ(reply.kind(), idKind(GetParam()));
    const RemoteId id = Quorvane::RPC::unpackRemoteId(reply);
    ASSERT_TRUE(bench_.model().object(id).has_value());
    EXPECT_EQ(bench_.model().object(id)->kind, child.kind);
    EXPECT_EQ(bench_.model().object(id)->parent, port);
    // These kinds have no destroy command of their own, so only their creation is checked.
    if (child.destroy == nullptr) continue;
    EXPECT_EQ(bench_.refusal(child.destroy, {other_kind.pack()}).typeNames(), kInvalidConfig);
    bench_.ask(child.destroy, {id.pack()});
    EXPECT_FALSE(bench_.model().object(id).has_value());
    EXPECT_EQ(bench_.refusal(child.destroy, {id.pack()}).typeNames(), kInvalidConfig);
  }
}

// --- Service texts, clock and interfaces -------------------------------------

TEST(ServerModelTest, ServiceTextsAreTheLayouts) {
  // Uses the default layout, whose service texts are the expected values below.
  ModelConnection bench;
  const struct {
    const char* command;
    const char* text;
  } cases[] = {
      {"Server.GetType", "TestServer 2100"},         {"Server.GetServiceType", "TestServer"},
      {"Server.GetSeries", "2100"},                  {"Server.GetVersion", "2.21.0"},
      {"Server.GetMachineId", "stand-in-0001"},      {"Server.GetServiceID", "TestServer:stand-in-0001"},
  };
  // The service id is the service type and the machine id joined by a colon, as the expected texts
  // show.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(textOf(bench.ask(c.command)), c.text);
  }
}

TEST(ServerModelTest, EveryCommandIsListedInTheCommandSet) {
  ModelConnection bench;
  // Every command the model handles must also be known to the client. The two named after that are
  // checked on their own.
  for (const std::string& name : bench.model().commandNames()) EXPECT_TRUE(bench.client().hasCommand(name)) << name;
  EXPECT_TRUE(bench.client().hasCommand("Port.GetHistoryCounters/Batch"));
  EXPECT_TRUE(bench.client().hasCommand("ScheduleGroup.Stop"));
}

// In the default manual clock mode, time stands still between calls and moves only by `advance`.
TEST(ServerModelTest, CurrentTimestampMovesOnlyWithTheManualClock) {
  ModelConnection bench;
  const int64_t start = bench.model().layout().startTime;
  // Asked twice, to show that a query by itself does not move the clock.
  EXPECT_EQ(int64Of(bench.ask("Server.GetCurrentTimestamp")), start);
  EXPECT_EQ(int64Of(bench.ask("Server.GetCurrentTimestamp")), start);
  bench.model().advance(std::chrono::nanoseconds(1500));
  EXPECT_EQ(int64Of(bench.ask("Server.GetCurrentTimestamp")), start + 1500);
  // A negative step is refused, so the manual clock never runs backwards.
  EXPECT_THROW(bench.model().advance(std::chrono::nanoseconds(-1)), std::invalid_argument);
}

// A steady clock ignores the layout's start time. It starts at the system time and does not accept
// manual steps.
TEST(ServerModelTest, SteadyClockStartsAtTheWallClockAndFollowsTheProcessClock) {
  ServerLayout layout;
  layout.clock = sim::ClockMode::Steady;
  const auto wall = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const int64_t before = wall();
  ModelConnection bench(layout);
  const int64_t first = int64Of(bench.ask("Server.GetCurrentTimestamp"));
  const int64_t after = wall();
  // The first reading must lie between two wall readings taken around construction, which rules
  // out the layout's fixed start time.
  EXPECT_GE(first, before) << "not the layout's start time of " << layout.startTime;
  EXPECT_LE(first, after);
  EXPECT_GE(int64Of(bench.ask("Server.GetCurrentTimestamp")), first);
  // Advancing by hand is a logic error here because this clock follows the process clock.
  EXPECT_THROW(bench.model().advance(std::chrono::seconds(1)), std::logic_error);
}

TEST(ServerModelTest, InterfaceSpeedAndSwitchIdAreThoseOfTheirPhysicalInterface) {
  ModelConnection bench;
  const std::vector<RemoteId> interfaces = bench.model().interfaceIds();
  const struct {
    size_t interface;
    int64_t speed;
    int64_t switch_id;
  } cases[] = {{0, 1000000000, 1}, {3, 1000000000, 1}, {4, 1000000000, 2}, {5, 100000000, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interface);
    EXPECT_EQ(int64Of(bench.ask("Interface.GetSpeed", {interfaces[c.interface].pack()})), c.speed);
    EXPECT_EQ(int64Of(bench.ask("Interface.GetSwitchId", {interfaces[c.interface].pack()})), c.switch_id);
  }
  const RemoteId physical = bench.model().physicalInterfaceIds()[0];
  // A physical interface id is not a test interface id, so interface commands refuse it.
  EXPECT_EQ(bench.refusal("Interface.GetSpeed", {physical.pack()}).typeNames(), kInvalidConfig);
}

TEST(ServerModelTest, DestroyingAPortTakesItsChildrenAndItsUserAlong) {
  ModelConnection bench;
  const RemoteId port = bench.createPort(0, "ada@lab");
  const RemoteId kept = bench.createPort(1, "bob@desk");
  const RemoteId client = Quorvane::RPC::unpackRemoteId(bench.ask("HTTP.Client.Create", {port.pack()}));
  // A grandchild of the port, to show that destruction reaches past the port's direct children.
  const RemoteId schedule =
      Quorvane::RPC::unpackRemoteId(bench.ask("HTTP.Client.CreatePageRequestSchedule", {client.pack()}));
  const RemoteId stream = Quorvane::RPC::unpackRemoteId(bench.ask("Stream.Create", {kept.pack()}));
  // Destroying a port removes every object under it, and its user no longer shows in the users
  // list. Objects under other ports stay.
  bench.ask("Port.Destroy", {port.pack()});
  EXPECT_EQ(bench.model().portIds(), std::vector<RemoteId>{kept});
  EXPECT_FALSE(bench.model().object(client).has_value());
  EXPECT_FALSE(bench.model().object(schedule).has_value());
  EXPECT_TRUE(bench.model().object(stream).has_value());
  const auto& users = listOf(bench.ask("Server.GetUsers"));
  ASSERT_EQ(listOf(users[1]).size(), 1u);
  EXPECT_EQ(listOf(users[1])[0].elements<std::string>(), Names{"bob@desk"});
  // The destroyed id is refused from then on, by a second Port.Destroy too.
  EXPECT_EQ(bench.refusal("Port.Start", {port.pack()}).typeNames(), kInvalidConfig);
  EXPECT_EQ(bench.refusal("Port.Destroy", {port.pack()}).typeNames(), kInvalidConfig);
}

// With a limit of three, a port, a stream and a packet dump fill the server. Ports and packet
// dumps count towards the limit just as streams do.
TEST(ServerModelTest, ObjectsBeyondTheServersLimitAreNotAllowed) {
  ServerLayout layout;
  layout.maximumObjects = 3;
  ModelConnection bench(layout);
  const RemoteId port = bench.createPort(0);
  bench.ask("Stream.Create", {port.pack()});
  bench.ask("PacketDump.Create", {bench.model().interfaceIds()[0].pack()});
  const Names not_allowed{"DomainError", "ConfigError", "NotAllowed"};
  EXPECT_EQ(bench.refusal("Stream.Create", {port.pack()}).typeNames(), not_allowed);
  EXPECT_EQ(bench.refusal("Port.Create", {bench.model().interfaceIds()[0].pack(), textNode("a@b")}).typeNames(),
            not_allowed);
  EXPECT_EQ(bench.model().portIds().size(), 1u);
  // This frees two objects, the port and its stream, so a new port and a trigger fit again within
  // the limit of three.
  bench.ask("Port.Destroy", {port.pack()});  // the stream goes with it
  bench.createPort(0);
  bench.ask("Trigger.CreateBasic", {bench.model().portIds()[0].pack()});
}

TEST(ServerModelTest, LayoutsAModelCannotWorkWithAreRefused) {
  ServerLayout no_sizes;
  no_sizes.unicast.frameSizes.clear();
  ServerLayout tiny_frames;
  tiny_frames.captured.frameSizes = {20};
  ServerLayout no_test_interfaces;
  no_test_interfaces.physicalInterfaces[0].testInterfaceCount = 0;
  ServerLayout mdl_above_maximum;
  mdl_above_maximum.physicalInterfaces[1].defaultMdl = 10000;
  ServerLayout no_objects;
  no_objects.maximumObjects = 0;
  // Each layout breaks a different rule, and each must make the constructor throw before any
  // connection exists.
  for (const ServerLayout* layout : {&no_sizes, &tiny_frames, &no_test_interfaces, &mdl_above_maximum, &no_objects}) {
    EXPECT_THROW(sim::ServerModel{*layout}, std::invalid_argument);
  }
}

}  // namespace
