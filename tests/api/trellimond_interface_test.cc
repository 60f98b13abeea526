/*
 * Checks the TrellimondInterface objects that a server builds from the physical interfaces it
 * reports on connect: their names, port ids and parents, the form of their remote ids, and the
 * speed and switch id reads. Each test describes the interfaces with Report before calling
 * Connect. The fixture's stand_in_ answers commands and records the requests, so the tests check
 * both the values read and what was sent.
 */
#include "api/server/trellimond_interface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_server.h"
#include "tests/support/catch.h"
#include "tests/support/server_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeStringAttribute;
using testing_support::RecursiveAttribute;

class TrellimondInterfaceTest : public testing_support::ServerFixture {
 protected:
  // "nontrunk-1" is the name that ConnectWithOneInterface's single report produces.
  TrellimondInterface* OnlyInterface() { return server_.get()->InterfaceGetByName("nontrunk-1"); }
  void ConnectWithOneInterface() {
    // One non-trunk physical interface with one port id, 31, which later shows up as the request
    // argument.
    Report({{"nontrunk", "00:00:00:00:00:03", makeInt64Attribute({31})}});
    Connect();
  }
};

// The trunk reports ids 11 to 13, yet its ports are named "trunk-1-1" to "trunk-1-3" and PortIdGet
// returns 1 to 3. The usb port reports 0 as its port id.
TEST_F(TrellimondInterfaceTest, TrunkInterfacesAreNumberedOthersBearTheirPhysicalName) {
  Report({{"nontrunk", "00:00:00:00:00:01", makeInt64Attribute({5})},
          {"trunk", "00:00:00:00:00:02", makeInt64Attribute({11, 12, 13})},
          {"usb", "00:00:00:00:00:03", makeInt64Attribute({7})}});
  TrellimondServer* server = Connect();
  PhysicalInterface* trunk = server->PhysicalInterfacesGet().at(1);
  ASSERT_EQ(trunk->NameGet(), "trunk-1");

  const std::vector<TrellimondInterface*> interfaces = trunk->TrellimondInterfaceGet();
  ASSERT_EQ(interfaces.size(), 3u);
  for (int32_t n = 1; n <= 3; ++n) {
    TrellimondInterface* interface = interfaces[n - 1];
    EXPECT_EQ(interface->NameGet(), "trunk-1-" + std::to_string(n));
    EXPECT_EQ(interface->PortIdGet(), n);
    EXPECT_EQ(interface->GetPhysicalInterface(), trunk);
    EXPECT_EQ(interface->MetaParentGet(), trunk);
  }
  TrellimondInterface* usb = server->InterfaceGetByName("usb-1");
  EXPECT_EQ(usb->PortIdGet(), 0);
  EXPECT_EQ(usb->MetaNameGet(), "TrellimondInterface");
  EXPECT_NE(usb->DescriptionGet().find("Name: usb-1\n"), std::string::npos);
}

TEST_F(TrellimondInterfaceTest, InterfacesSendTheIdsInTheFormTheServerChose) {
  struct Case {
    const char* form;
    RecursiveAttribute ids;
    std::vector<std::string> printed;
    std::string arguments;
  };
  // Ids are reported either as 64-bit numbers or as strings. The remote id prints in that same
  // form, and a request for the second interface carries only its own id.
  const Case cases[] = {
      {"INT64", makeInt64Attribute({-4, 9}), {"-4", "9"}, "LIST[INT64[9]]"},
      {"STRING", makeStringAttribute({"eth0/a", "eth0/b"}), {"eth0/a", "eth0/b"}, "LIST[STRING[\"eth0/b\"]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    Report({{"trunk", "00:00:00:00:00:01", c.ids}});
    stand_in_.answer("Interface.GetSpeed", makeInt64Attribute({10}));
    Connect();
    const auto interfaces = server_.get()->PhysicalInterfacesGet().at(0)->TrellimondInterfaceGet();
    ASSERT_EQ(interfaces.size(), 2u);
    EXPECT_EQ(interfaces[0]->getRemoteId().toString(), c.printed[0]);
    EXPECT_EQ(interfaces[1]->getRemoteId().toString(), c.printed[1]);

    stand_in_.clearRequests();
    interfaces[1]->SpeedGet();
    ASSERT_EQ(stand_in_.requestsFor("Interface.GetSpeed").size(), 1u);
    EXPECT_EQ(stand_in_.requestsFor("Interface.GetSpeed")[0].argumentsText, c.arguments);
    // The server is dropped so the next case connects from scratch with its own report.
    server_.reset();
  }
}

TEST_F(TrellimondInterfaceTest, SpeedAndSwitchIdFallBackWithoutAskingWhenTheServerLacksTheCommands) {
  ConnectWithOneInterface();
  stand_in_.clearRequests();

  // No answers are registered for the speed or switch id, so the defaults 1000000000 and 1 come
  // back, and the empty request list shows nothing was asked.
  EXPECT_EQ(OnlyInterface()->SpeedGet(), 1000000000);
  EXPECT_EQ(OnlyInterface()->SwitchIdGet(), 1);
  EXPECT_TRUE(stand_in_.requests().empty());
}

TEST_F(TrellimondInterfaceTest, SwitchIdIsTheLowThirtyTwoBitsAsASignedNumber) {
  struct Case {
    int64_t reply;
    int64_t expected;
  };
  // The low 32 bits are read as a signed number: 4294967295 gives -1, 2^32 gives 0, 0x100000007
  // gives 7, and -2 stays -2.
  const Case cases[] = {{5, 5}, {4294967295, -1}, {4294967296, 0}, {-2, -2}, {0x100000007, 7}};
  std::atomic<int64_t> reply{0};  // read on the stand-in's thread
  stand_in_.handle("Interface.GetSwitchId",
                   [&reply](const sim::Request&, sim::Reply& r) { r.value(makeInt64Attribute({reply.load()})); });
  stand_in_.answer("Interface.GetSpeed", makeInt64Attribute({25000000000}));
  ConnectWithOneInterface();

  EXPECT_EQ(OnlyInterface()->SpeedGet(), 25000000000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    reply = c.reply;
    EXPECT_EQ(OnlyInterface()->SwitchIdGet(), c.expected);
  }
  // The switch id request carries the port id 31 reported at connect.
  EXPECT_EQ(stand_in_.requestsFor("Interface.GetSwitchId").at(0).argumentsText, "LIST[INT64[31]]");
}

TEST_F(TrellimondInterfaceTest, RemoteErrorOfTheSpeedArrivesAsTheServersException) {
  stand_in_.handle("Interface.GetSpeed", [](const sim::Request&, sim::Reply& reply) {
    // The server's error class list maps to ConfigError, with the text as its info.
    reply.error({"DomainError", "ConfigError", "NotAllowed"}, "no speed");
  });
  ConnectWithOneInterface();

  const auto error = catchAs<ConfigError>([&] { OnlyInterface()->SpeedGet(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "no speed");
  // The error's type text carries the server's host.
  EXPECT_EQ(error->TypeTextGet(), testing_support::kServerHost);
}

}  // namespace
}  // namespace API
