// The capability operations of TrellimondPort.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "api/base/capability.h"
#include "api/base/capability_value.h"
#include "api/base/private_exceptions.h"
#include "api/server/trellimond_port.h"
#include "rpc/recursive_attribute.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/port_fixture.h"

namespace API {
namespace {

using Quorvane::RPC::makeInt64Attribute;
using Quorvane::RPC::makeIntAttribute;
using Quorvane::RPC::makeListAttribute;
using Quorvane::RPC::makeStringAttribute;
using Quorvane::RPC::RecursiveAttribute;
using testing_support::catchAs;

// A capability record as the server sends it: id, value, description, and the version that added
// it.
RecursiveAttribute Record(int id, RecursiveAttribute value) {
  return makeListAttribute({makeIntAttribute({id}), std::move(value), makeStringAttribute({"from the server"}),
                            makeStringAttribute({"9.9.9"})});
}

// Each capability as "name=value", its value as "yes", "no", a number or a
// text.
std::vector<std::string> Texts(const std::vector<Capability*>& capabilities) {
  std::vector<std::string> texts;
  for (Capability* capability : capabilities) {
    const CapabilityValue* value = capability->ValueGet();
    std::string text;
    // The switch has no default, so a value of any other type is shown with empty text.
    switch (value->TypeGet()) {
      case CapabilityValue::Boolean:
        text = value->BooleanGet() ? "yes" : "no";
        break;
      case CapabilityValue::Integer:
        text = std::to_string(value->IntegerGet());
        break;
      case CapabilityValue::String:
        text = value->StringGet();
        break;
    }
    texts.push_back(capability->NameGet() + "=" + text);
  }
  return texts;
}

class TrellimondPortCapabilitiesTest : public testing_support::PortFixture {
 protected:
  // A port on `interface` of a server of `version` and `series` that lacks
  // "Port.CapabilitiesGet".
  TrellimondPort* PortOfOldServer(const std::string& version, const std::string& series,
                                  const std::string& interface) {
    sim::ServerLayout layout;
    layout.version = version;
    layout.series = series;
    Serve(layout);
    // The capability command is removed, so the port has to build its list from defaults chosen by
    // version, series and interface.
    ServeWithout({"Port.CapabilitiesGet"});
    return NewPort(interface);
  }
};

// Defaults come as 13 entries in this fixed order.
TEST_F(TrellimondPortCapabilitiesTest, DefaultsOfAServerWithoutTheCommandFollowItsVersionSeriesAndInterface) {
  TrellimondPort* port = PortOfOldServer("2.21.3", "2100", "trunk-1-1");
  EXPECT_EQ(Texts(port->CapabilityListGet()),
            (std::vector<std::string>{"IPv4=yes", "IPv6=yes", "Tx.Latency=yes", "Rx.Latency.Basic=yes",
                                      "Rx.Latency.Distribution=yes", "Rx.Latency.Distribution.OverTime=yes",
                                      "Combine.L4Checksum.TxTimestamp=no", "Tx.OutOfSequence=yes",
                                      "Rx.OutOfSequence.Basic=yes", "PacketDump=yes", "Scenario.Stop=yes",
                                      "Scenario.LiveResultUpdates=yes", "Vlan.Stacking=2"}));
  // The command is absent, so the port never asks for it.
  EXPECT_TRUE(Sent("Port.CapabilitiesGet").empty());
}

TEST_F(TrellimondPortCapabilitiesTest, DefaultMatrix) {
  struct Case {
    const char* version;
    const char* series;
    const char* interface;
    bool over_time;       // 104
    bool l4_timestamp;    // 103
    bool packet_dump;     // 130
    bool scenario_stop;   // 150
    int64_t vlan_depth;   // 3
  };
  // Adjacent rows mark version bounds: 2.8.5 and 2.9.0 for PacketDump, 2.17.98 and 2.17.99 for
  // Scenario.Stop, and 2.18.0 and 2.20.0 for OverTime. The series is compared exactly: "2100 "
  // with its trailing space gets the same values as "3100", not those of "2100". "2.19" gets the
  // same values as "2.2.9".
  const Case cases[] = {
      {"2.21.3", "3100", "trunk-1-1", true, true, true, true, 4},
      {"2.21.3", "2200", "nontrunk-1", true, false, true, true, 3},
      {"2.21.3", "4100", "usb-1", true, false, true, true, 0},
      {"2.2.9", "2100", "trunk-1-1", false, false, false, false, 1},
      {"2.3.0", "2100", "trunk-1-1", false, false, false, false, 2},
      {"2.8.5", "3100", "trunk-1-1", false, true, false, false, 4},
      {"2.9.0", "3100", "trunk-1-1", false, true, true, false, 4},
      {"2.17.98", "3100", "trunk-1-1", false, true, true, false, 4},
      {"2.17.99", "3100", "trunk-1-1", false, true, true, true, 4},
      {"2.18.0", "3100", "trunk-1-1", false, true, true, true, 4},
      {"2.20.0", "2100 ", "trunk-1-1", true, true, true, true, 4},
      {"3.0.0", "4100", "trunk-1-1", true, false, true, true, 2},
      {"2.19", "2100", "usb-1", false, false, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " '" + c.series + "' " + c.interface);
    // The server is rebuilt for each row, so no capability list is carried over between rows.
    server_.reset();
    TrellimondPort* port = PortOfOldServer(c.version, c.series, c.interface);
    EXPECT_EQ(port->CapabilityGetByName("Rx.Latency.Distribution.OverTime")->ValueGet()->BooleanGet(), c.over_time);
    EXPECT_EQ(port->CapabilityGetByName("Combine.L4Checksum.TxTimestamp")->ValueGet()->BooleanGet(),
              c.l4_timestamp);
    EXPECT_EQ(port->CapabilityGetByName("PacketDump")->ValueGet()->BooleanGet(), c.packet_dump);
    EXPECT_EQ(port->CapabilityGetByName("Scenario.Stop")->ValueGet()->BooleanGet(), c.scenario_stop);
    EXPECT_EQ(port->CapabilityGetByName("Vlan.Stacking")->ValueGet()->IntegerGet(), c.vlan_depth);
    // An integer capability counts as supported only when its value is above zero, so a depth of 0
    // is unsupported.
    EXPECT_EQ(port->CapabilityIsSupported("Vlan.Stacking"), c.vlan_depth > 0);
    EXPECT_EQ(port->CapabilityListGet().size(), 13u);
  }
}

TEST_F(TrellimondPortCapabilitiesTest, VersionTextWithOneDotIsLoggedAndReadAsTheFirstVersion) {
  testing_support::LogCapture log;
  // A version with a single dot is logged and then read like the lowest versions, so PacketDump is
  // unsupported.
  TrellimondPort* port = PortOfOldServer("2.19", "3100", "trunk-1-1");
  EXPECT_FALSE(port->CapabilityIsSupported("PacketDump"));
  EXPECT_EQ(log.texts(2, "TrellimondPort: "),
            std::vector<std::string>{"TrellimondPort: Unable to parse server version string '2.19': Unknown version format"});
}

// A version part that is not a number makes every capability call throw. The empty child list
// shows that nothing from the failed build is kept.
TEST_F(TrellimondPortCapabilitiesTest, VersionPartThatIsNoNumberFailsEveryBuildAndKeepsNothing) {
  TrellimondPort* port = PortOfOldServer("2.x.1", "3100", "trunk-1-1");
  EXPECT_THROW(port->CapabilityListGet(), std::invalid_argument);
  EXPECT_THROW(port->CapabilityIsSupported("IPv4"), std::invalid_argument);
  EXPECT_THROW(port->CapabilityGetByName("IPv4"), std::invalid_argument);
  EXPECT_TRUE(port->MetaChildrenGet().empty());
}

TEST_F(TrellimondPortCapabilitiesTest, ServerRecordsComeFirstAndKeepTheirValues) {
  Serve();
  // The reply has three lists. Id 104 with value 0 replaces the OverTime default and moves to the
  // front. Id 3 sets Vlan.Stacking to -1. The unknown id 999 is appended as "UNKNOWN" with the
  // record's own description and version.
  stand_in_.answer("Port.CapabilitiesGet",
                   makeListAttribute({makeListAttribute({Record(104, makeIntAttribute({0}))}),
                                      makeListAttribute({Record(3, makeInt64Attribute({-1}))}),
                                      makeListAttribute({Record(999, makeStringAttribute({"extra"}))})}));
  TrellimondPort* port = NewPort();
  EXPECT_EQ(Texts(port->CapabilityListGet()),
            (std::vector<std::string>{"Rx.Latency.Distribution.OverTime=no", "IPv4=yes", "IPv6=yes",
                                      "Tx.Latency=yes", "Rx.Latency.Basic=yes", "Rx.Latency.Distribution=yes",
                                      "Combine.L4Checksum.TxTimestamp=no", "Tx.OutOfSequence=yes",
                                      "Rx.OutOfSequence.Basic=yes", "PacketDump=yes", "Scenario.Stop=yes",
                                      "Scenario.LiveResultUpdates=yes", "Vlan.Stacking=-1", "UNKNOWN=extra"}));
  EXPECT_EQ(port->CapabilityGetByName("UNKNOWN")->CapabilityDescriptionGet(), "from the server");
  EXPECT_EQ(port->CapabilityGetByName("UNKNOWN")->VersionAddedGet(), "9.9.9");
  // Defaults carry their own added version, "2.0.0" for IPv4.
  EXPECT_EQ(port->CapabilityGetByName("IPv4")->VersionAddedGet(), "2.0.0");
  // -1 is not above zero, so Vlan.Stacking is unsupported.
  EXPECT_FALSE(port->CapabilityIsSupported("Vlan.Stacking"));
  EXPECT_TRUE(port->CapabilityIsSupported("UNKNOWN"));
  EXPECT_EQ(port->CapabilityListGet().front()->MetaParentGet(), port);
  EXPECT_EQ(Sent("Port.CapabilitiesGet").size(), 1u);
  // The request carries the port's remote id as a 64-bit number.
  EXPECT_EQ(Sent("Port.CapabilitiesGet")[0].argumentsText, "LIST[INT64[" + port->getRemoteId().toString() + "]]");
}

TEST_F(TrellimondPortCapabilitiesTest, NamesCompareExactlyAndTheListIsBuiltOnce) {
  TrellimondPort* port = NewPort();
  EXPECT_TRUE(port->CapabilityIsSupported("IPv4"));
  stand_in_.clearRequests();

  // Names are compared case by case, so "ipv4" is not found and the call throws UnsupportedConfig.
  const auto missing = catchAs<PrivateExceptions::UnsupportedConfig>([&] { port->CapabilityGetByName("ipv4"); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(std::string(missing->what()), "Unsupported config: Capability ipv4 is not available!");
  EXPECT_FALSE(port->CapabilityIsSupported("ipv4"));
  EXPECT_EQ(port->CapabilityGetByName("IPv4")->NameGet(), "IPv4");
  // The list built by the first call is reused, so none of the later calls sends a request.
  EXPECT_TRUE(stand_in_.requests().empty());
}

TEST_F(TrellimondPortCapabilitiesTest, MalformedReplyFailsTheBuildAndTheNextCallAsksAgain) {
  Serve();
  stand_in_.answer("Port.CapabilitiesGet", makeListAttribute({makeListAttribute({}), makeListAttribute({})}));
  TrellimondPort* port = NewPort();
  // A reply with two lists instead of three fails the build with an out_of_range error, and
  // nothing is kept.
  const auto short_reply = catchAs<std::out_of_range>([&] { port->CapabilityListGet(); });
  ASSERT_TRUE(short_reply);
  EXPECT_EQ(std::string(short_reply->what()), "invalid vector subscript");
  EXPECT_TRUE(port->MetaChildrenGet().empty());

  // Three empty lists give just the 13 defaults. The second request count shows that the failed
  // build was fetched again rather than cached.
  stand_in_.answer("Port.CapabilitiesGet",
                   makeListAttribute({makeListAttribute({}), makeListAttribute({}), makeListAttribute({})}));
  EXPECT_EQ(port->CapabilityListGet().size(), 13u);
  EXPECT_EQ(Sent("Port.CapabilitiesGet").size(), 2u);
}

TEST_F(TrellimondPortCapabilitiesTest, RemoteErrorOfTheCommandPropagatesWithTheServersHost) {
  Serve();
  stand_in_.handle("Port.CapabilitiesGet", [](const sim::Request&, sim::Reply& reply) {
    // The error class list arrives as NotAllowed and carries the server's host. No partial list is
    // kept.
    reply.error({"DomainError", "ConfigError", "NotAllowed"}, "busy");
  });
  TrellimondPort* port = NewPort();
  const auto refused = catchAs<PrivateExceptions::NotAllowed>([&] { port->CapabilityIsSupported("IPv4"); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->TypeTextGet(), testing_support::kServerHost);
  EXPECT_TRUE(port->MetaChildrenGet().empty());
}

}  // namespace
}  // namespace API
