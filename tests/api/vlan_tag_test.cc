#include "api/layers/vlan_tag.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "rpc/remote_errors.h"
#include "tests/support/catch.h"
#include "tests/support/layer_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::IdText;
using testing_support::makeIntAttribute;

class VLANTagTest : public testing_support::LayerFixture {
 protected:
  // A new tag on a port with an Ethernet configuration; the requests so far
  // are forgotten.
  VLANTag* Tag(TrellimondPort* port) {
    VLANTag* tag = port->Layer25VlanAdd();
    // Without this the add and count requests would still be in the log, and checks such as a
    // getter being asked once would count them.
    stand_in_.clearRequests();
    return tag;
  }
  std::string Description(VLANTag* tag) { return tag->DescriptionGet(); }
};

// Two adds on one port give the indices 0 and 1, and every later setter sends the tag's index
// before its value.
TEST_F(VLANTagTest, OnAStackingServerEachTagTakesTheNextIndex) {
  TrellimondPort* port = EthernetPort();
  const std::string on_port = On(*port);
  VLANTag* first = port->Layer25VlanAdd();
  VLANTag* second = port->Layer25VlanAdd();
  // Each add sends the add command and then the count command, so two adds give four commands in
  // that order.
  EXPECT_EQ(CommandsReceived(),
            (std::vector<std::string>{"VLAN.AddVLANTag", "VLAN.GetCount", "VLAN.AddVLANTag", "VLAN.GetCount"}));
  // Both count requests carry only the port.
  EXPECT_EQ(Arguments("VLAN.GetCount"), (std::vector<std::string>{on_port, on_port}));
  EXPECT_EQ(first->MetaNameGet(), "VLANTag");
  EXPECT_EQ(first->PortGet(), port);

  stand_in_.clearRequests();
  // second is index 1 and first is index 0, so the expected arguments below begin with INT32[1] or
  // INT32[0] accordingly.
  second->IDSet(20);
  first->PrioritySet(5);
  second->DropEligibleSet(true);
  // The value goes out in decimal: 0x88a8 is 34984.
  second->ProtocolIDSet(0x88a8);
  EXPECT_EQ(Arguments("VLAN.SetIdByIndex"), std::vector<std::string>{On(*port, "INT32[1], INT32[20]")});
  EXPECT_EQ(Arguments("VLAN.SetPriorityByIndex"), std::vector<std::string>{On(*port, "INT32[0], INT32[5]")});
  EXPECT_EQ(Arguments("VLAN.SetDropEligibleByIndex"), std::vector<std::string>{On(*port, "INT32[1], INT32[1]")});
  EXPECT_EQ(Arguments("VLAN.SetProtocolIdByIndex"), std::vector<std::string>{On(*port, "INT32[1], INT32[34984]")});
  // Once the count command is present, no unindexed SetId is sent.
  EXPECT_TRUE(Arguments("VLAN.SetId").empty());
}

// The three cached values: each getter asks once, a setter the server
// accepted replaces the cache, a refused one leaves it.
struct CachedValue {
  const char* name;
  // Command names for the plain read, the indexed read and the indexed write; the test scripts
  // only the indexed ones and checks the plain read never goes out.
  const char* get_plain;
  const char* get_stacked;
  const char* set_stacked;
  std::function<int(VLANTag&)> get;
  std::function<void(VLANTag&, int)> set;
};

// DropEligible is mapped to 1 or 0, and any non-zero int back to true, so one loop can drive all
// three values through the same int interface.
const CachedValue kCachedValues[] = {
    {"ID", "VLAN.GetId", "VLAN.GetIdByIndex", "VLAN.SetIdByIndex", [](VLANTag& t) { return t.IDGet(); },
     [](VLANTag& t, int v) { t.IDSet(v); }},
    {"Priority", "VLAN.GetPriority", "VLAN.GetPriorityByIndex", "VLAN.SetPriorityByIndex",
     [](VLANTag& t) { return t.PriorityGet(); }, [](VLANTag& t, int v) { t.PrioritySet(v); }},
    {"DropEligible", "VLAN.GetDropEligible", "VLAN.GetDropEligibleByIndex", "VLAN.SetDropEligibleByIndex",
     [](VLANTag& t) { return t.DropEligibleGet() ? 1 : 0; }, [](VLANTag& t, int v) { t.DropEligibleSet(v != 0); }},
};

TEST_F(VLANTagTest, IdPriorityAndDropEligibleAreAskedOnceAndCachedOnlyWhenAccepted) {
  for (const CachedValue& value : kCachedValues) {
    SCOPED_TRACE(value.name);
    TrellimondPort* port = EthernetPort();  // a trunk interface stacks two tags
    // The server answers 1 to the indexed read; the first get fetches it and the second is served
    // from the cache, so only one request is logged.
    Answer(value.get_stacked, makeIntAttribute({1}));
    VLANTag* tag = Tag(port);
    EXPECT_EQ(value.get(*tag), 1);
    EXPECT_EQ(value.get(*tag), 1);
    EXPECT_EQ(Arguments(value.get_stacked).size(), 1u) << "asked once";

    // Refused: the cache keeps its value, and asks nothing more.
    Refuse(value.set_stacked, {"DomainError", "ConfigError", "InvalidConfig"});
    // catchAs yields a value that tests true when the call threw the named type; refused with this
    // type-name chain, the setter throws ConfigError.
    EXPECT_TRUE(catchAs<ConfigError>([&] { value.set(*tag, 0); }));
    EXPECT_EQ(value.get(*tag), 1);
    // From here the indexed write is accepted.
    Done(value.set_stacked);
    value.set(*tag, 0);
    // The server would now answer 1, but the accepted 0 is cached, so the next get sends nothing
    // and returns 0.
    Answer(value.get_stacked, makeIntAttribute({1}));
    EXPECT_EQ(value.get(*tag), 0) << "the accepted value, not the server's";
    EXPECT_EQ(Arguments(value.get_stacked).size(), 1u);
    // The unindexed read is never used on this server.
    EXPECT_TRUE(Arguments(value.get_plain).empty());

    // A refused set before anything is known leaves the getter asking.
    VLANTag* fresh = Tag(port);
    Refuse(value.set_stacked, {"DomainError", "ConfigError", "InvalidConfig"});
    EXPECT_TRUE(catchAs<ConfigError>([&] { value.set(*fresh, 0); }));
    // The refused write cached nothing, so this read reaches the server and gets the scripted 1;
    // Tag cleared the log, so it is the only request.
    EXPECT_EQ(value.get(*fresh), 1);
    EXPECT_EQ(Arguments(value.get_stacked).size(), 1u);
    Done(value.set_stacked);
  }
}

// Any reply other than zero reads as true; here the server answers 2.
TEST_F(VLANTagTest, ADropEligibleReplyOtherThanZeroReadsAsTrue) {
  VLANTag* tag = Tag(EthernetPort());
  Answer("VLAN.GetDropEligibleByIndex", makeIntAttribute({2}));
  EXPECT_TRUE(tag->DropEligibleGet());
}

TEST_F(VLANTagTest, WithoutTheCountEveryCommandAddressesThePortAndTheProtocolIdIsTheCustomerTag) {
  // The server lacks the count command, so the tag uses the unindexed commands and the add sends
  // nothing after itself.
  ConnectWithout({"VLAN.GetCount"});
  TrellimondPort* port = EthernetPort();
  VLANTag* tag = port->Layer25VlanAdd();
  EXPECT_EQ(CommandsReceived(), std::vector<std::string>{"VLAN.AddVLANTag"});
  stand_in_.clearRequests();

  tag->IDSet(7);
  tag->PrioritySet(3);
  tag->DropEligibleSet(false);
  // Though the server would answer 9, IDGet returns the 7 just set, from the cache.
  Answer("VLAN.GetId", makeIntAttribute({9}));
  EXPECT_EQ(tag->IDGet(), 7);
  // Each setter sends the port and the value, with no index.
  EXPECT_EQ(Arguments("VLAN.SetId"), std::vector<std::string>{On(*port, "INT32[7]")});
  EXPECT_EQ(Arguments("VLAN.SetPriority"), std::vector<std::string>{On(*port, "INT32[3]")});
  EXPECT_EQ(Arguments("VLAN.SetDropEligible"), std::vector<std::string>{On(*port, "INT32[0]")});

  stand_in_.clearRequests();
  // Here the protocol id reads as 0x8100 without a request, as the empty log checked at the end
  // shows.
  EXPECT_EQ(tag->ProtocolIDGet(), 0x8100);
  tag->ProtocolIDSet(0x8100);  // the only one it has
  // Any other value throws UnsupportedFeature before anything is sent; the message prints 0x88a8
  // as 34984.
  const auto refused = catchAs<UnsupportedFeature>([&] { tag->ProtocolIDSet(0x88a8); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(std::string(refused->what()),
            "Feature not supported by Trellimond server: Unable to set the VLAN tag protocol id 34984 without VLAN "
            "stacking.  Please update your server.");
  // The refused set leaves the protocol id as it was.
  EXPECT_EQ(tag->ProtocolIDGet(), 0x8100);
  EXPECT_TRUE(CommandsReceived().empty()) << "the protocol id never reaches such a server";
}

TEST_F(VLANTagTest, TheProtocolIdIsAskedEveryTimeAndANegativeOneIsRefused) {
  VLANTag* tag = Tag(EthernetPort());
  // Unlike the three cached values, every read of the protocol id asks again: two reads give two
  // requests.
  Answer("VLAN.GetProtocolIdByIndex", makeIntAttribute({0x88a8}));
  EXPECT_EQ(tag->ProtocolIDGet(), 0x88a8);
  EXPECT_EQ(tag->ProtocolIDGet(), 0x88a8);
  EXPECT_EQ(Arguments("VLAN.GetProtocolIdByIndex").size(), 2u);

  // A negative reply throws InvalidConfig, with the number as its message and InvalidConfig last
  // among its type names.
  Answer("VLAN.GetProtocolIdByIndex", makeIntAttribute({-5}));
  const auto error = catchAs<Quorvane::Communication::InvalidConfig>([&] { tag->ProtocolIDGet(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), "-5");
  EXPECT_EQ(error->typeNames().back(), "InvalidConfig");
}

TEST_F(VLANTagTest, TheDescriptionAsksForTheProtocolIdEachTimeAndPrintsItInHexadecimal) {
  VLANTag* tag = Tag(EthernetPort());
  Answer("VLAN.GetProtocolIdByIndex", makeIntAttribute({5}));
  Answer("VLAN.GetIdByIndex", makeIntAttribute({100}));
  Answer("VLAN.GetPriorityByIndex", makeIntAttribute({6}));
  Answer("VLAN.GetDropEligibleByIndex", makeIntAttribute({0}));
  // Fields appear in alphabetical order and the protocol id shows as TPID with four hex digits, so
  // 5 prints as 0x0005.
  EXPECT_EQ(Description(tag), "VLANTag: {\n  DropEligible: 0\n  ID: 100\n  Priority: 6\n  TPID: 0x0005\n}\n");
  // The second description asks for the protocol id again but takes ID from the cache, which is
  // why the counts are 2 and 1.
  Answer("VLAN.GetProtocolIdByIndex", makeIntAttribute({0x8100}));
  EXPECT_NE(Description(tag).find("TPID: 0x8100\n"), std::string::npos);
  EXPECT_EQ(Arguments("VLAN.GetProtocolIdByIndex").size(), 2u);
  EXPECT_EQ(Arguments("VLAN.GetIdByIndex").size(), 1u);

  // A getter that fails prints the error marker; the description goes on.
  Refuse("VLAN.GetProtocolIdByIndex", {"DomainError", "ConfigError", "InvalidConfig"}, "gone");
  // Description runs a second time in the failure message only when the check fails.
  EXPECT_NE(Description(tag).find("TPID: (Error: "), std::string::npos) << Description(tag);
}

TEST_F(VLANTagTest, RefusedCommandsLeaveTheConstructorAndRemovalSendsNothing) {
  // Refusing either the add or the count that follows it makes the add throw and leaves the port
  // with no tag.
  for (const char* refused : {"VLAN.AddVLANTag", "VLAN.GetCount"}) {
    SCOPED_TRACE(refused);
    TrellimondPort* port = EthernetPort();
    stand_in_.handle(refused, [](const sim::Request&, sim::Reply& reply) {
      // The refusal carries the limit, 2, as its message, and the error text quotes it.
      reply.error({"DomainError", "ConfigError", "MaxVLANCountExceeded"}, "2");
    });
    const auto error = catchAs<ConfigError>([&] { port->Layer25VlanAdd(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()), "Too many VLAN tags. Maximum allowed number of VLAN tags is 2.");
    EXPECT_TRUE(port->Layer25VlanGet().empty());
    model_.attach(stand_in_);
  }
  TrellimondPort* port = EthernetPort();
  VLANTag* tag = Tag(port);
  // The timestamp request after the removal is the only command in the log, so the removal itself
  // sent none.
  port->Layer25VlanRemove(*tag);
  Server()->TimestampGet();
  EXPECT_EQ(CommandsReceived(), std::vector<std::string>{"Server.GetCurrentTimestamp"});
}

}  // namespace
}  // namespace API
