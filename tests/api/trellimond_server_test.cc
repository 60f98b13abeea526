/*
 * Checks TrellimondServer itself. ServerFixture's Report scripts the Server.GetInterfaces records
 * before Connect builds the server, and the constructor then asks for the command list and
 * discovers the interfaces. The tests then cover updates, name lookup, the mapping of remote
 * errors onto API exceptions, lost or failed connections, teardown order and input checks.
 * LogCapture shows what was logged, and CountedInstance::LiveCountGet shows that failed or
 * finished servers leave no objects behind. The last test uses PortFixture to show that
 * ResultsRefreshAll sends one batch per result kind.
 */
#include "api/server/trellimond_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/counted_instance.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "api/server/trellimond_port_result_snapshot.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_server_service_info.h"
#include "api/server/user.h"
#include "rpc/client.h"
#include "rpc/remote_errors.h"
#include "tests/support/blocked_listener.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/port_fixture.h"
#include "tests/support/server_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::InterfaceRecord;
using testing_support::kServerHost;
using testing_support::kServerTimeout;
using testing_support::LogCapture;
using testing_support::makeInt64Attribute;
using testing_support::makeListAttribute;
using testing_support::makeStringAttribute;
using Strings = std::vector<std::string>;

// Collects NameGet of each object in input order, so lists of objects can be compared as names.
template <class T>
Strings NamesOf(const std::vector<T*>& objects) {
  Strings names;
  for (const T* object : objects) names.push_back(object->NameGet());
  return names;
}

class TrellimondServerTest : public testing_support::ServerFixture {
 protected:
  // Two trunks, a non-trunk and a USB interface, with two records of types
  // the library does not know among them.
  void ReportMixedServer() {
    // Each record gives a type, a MAC address and the ids of its test interfaces. Type names are
    // matched exactly, so ethernet and the capitalised Trunk are both unknown.
    Report({
        {"trunk", "00:00:00:00:00:01", makeInt64Attribute({11, 12, 13})},
        {"ethernet", "00:00:00:00:00:0e", makeInt64Attribute({90})},
        {"trunk", "00:00:00:00:00:02", makeInt64Attribute({21, 22})},
        {"Trunk", "00:00:00:00:00:0f", makeInt64Attribute({91})},
        {"nontrunk", "00:00:00:00:00:03", makeInt64Attribute({31})},
        {"usb", "00:00:00:00:00:04", makeInt64Attribute({41})},
    });
  }
};

TEST_F(TrellimondServerTest, DiscoveryNamesEachKindOnItsOwnAndSkipsUnknownTypes) {
  ReportMixedServer();
  LogCapture log;
  TrellimondServer* server = Connect();

  const std::vector<PhysicalInterface*> physical = server->PhysicalInterfacesGet();
  // Each known type is numbered on its own from 1 in reply order, and skipped records take no
  // number; the ids are the positions 0 to 3.
  EXPECT_EQ(NamesOf(physical), (Strings{"trunk-1", "trunk-2", "nontrunk-1", "usb-1"}));
  for (size_t i = 0; i < physical.size(); ++i) EXPECT_EQ(physical[i]->IdGet(), static_cast<int32_t>(i));
  // Each id of a trunk becomes a test interface named after the physical interface plus its index;
  // nontrunk and usb test interfaces keep the physical name.
  EXPECT_EQ(server->InterfaceNamesGet(),
            (Strings{"trunk-1-1", "trunk-1-2", "trunk-1-3", "trunk-2-1", "trunk-2-2", "nontrunk-1", "usb-1"}));
  EXPECT_EQ(NamesOf(server->PhysicalInterfacesGetByType(PhysicalInterfaceType_Trunk)),
            (Strings{"trunk-1", "trunk-2"}));
  EXPECT_EQ(NamesOf(server->PhysicalInterfacesGetByType(PhysicalInterfaceType_NonTrunkUSB)), (Strings{"usb-1"}));
  // Each skipped record logs a pair of lines naming its type and address.
  EXPECT_EQ(log.texts(3), (Strings{
                              "Failed to generate name for interface of type ethernet. Interface address: "
                              "00:00:00:00:00:0e",
                              "Please update your client to use this interface.",
                              "Failed to generate name for interface of type Trunk. Interface address: "
                              "00:00:00:00:00:0f",
                              "Please update your client to use this interface.",
                          }));
}

TEST_F(TrellimondServerTest, ConstructionAsksForTheCommandsThenDiscoversTheInterfaces) {
  Report({});
  LogCapture log(0);
  TrellimondServer* server = Connect();

  // Construction sends exactly these two commands, in this order.
  EXPECT_EQ(Commands(), (Strings{"RPC.Server.GetCommands", "Server.GetInterfaces"}));
  EXPECT_EQ(stand_in_.requestsFor("Server.GetInterfaces").at(0).argumentsText, "LIST[]");
  EXPECT_EQ(server->MetaNameGet(), "TrellimondServer");
  EXPECT_EQ(server->ParentGet(), &root_);
  EXPECT_EQ(server->HostGet(), kServerHost);
  EXPECT_EQ(log.texts(0, "Created TrellimondServer ").size(), 1u);
}

TEST_F(TrellimondServerTest, UpdateReplacesKnownMacAddressesAndNumbersNewOnesOnward) {
  Report({
      {"trunk", "00:00:00:00:00:01", makeInt64Attribute({11})},
      {"trunk", "00:00:00:00:00:02", makeInt64Attribute({21})},
  });
  TrellimondServer* server = Connect();
  PhysicalInterface* first = server->PhysicalInterfacesGet().at(0);
  InterfaceRecord changed{"trunk", "00:00:00:00:00:01", makeInt64Attribute({11})};
  changed.link_status = "Unplugged";
  // The new reply keeps MAC 01 with another link status and drops MAC 02 in favour of a new MAC
  // 09.
  Report({changed, {"trunk", "00:00:00:00:00:09", makeInt64Attribute({91})}});

  server->Update();

  // MAC 01 updates its existing object in place. MAC 09 is new and takes trunk-3, the next number,
  // while trunk-2 from MAC 02 stays listed although it is missing from the reply.
  EXPECT_EQ(NamesOf(server->PhysicalInterfacesGet()), (Strings{"trunk-1", "trunk-2", "trunk-3"}));
  EXPECT_EQ(server->PhysicalInterfacesGet().at(0), first);
  EXPECT_EQ(first->LinkStatusGet(), LinkStatus_Unplugged);
  EXPECT_EQ(first->TrellimondInterfaceCountGet(), 1u);
  // Index 1 is trunk-2 from the first discovery, whose status is untouched.
  EXPECT_EQ(server->PhysicalInterfacesGet().at(1)->LinkStatusGet(), LinkStatus_Online);
}

TEST_F(TrellimondServerTest, EqualMacAddressesInOneReplyAreDistinctPhysicalInterfaces) {
  // USB interfaces without a MAC address: none may swallow the other and its
  // test interface, neither at discovery nor on a later update.
  const std::vector<InterfaceRecord> records = {
      {"usb", "", makeInt64Attribute({41})},
      {"usb", "", makeInt64Attribute({42})},
  };
  Report(records);
  TrellimondServer* server = Connect();
  // Both records become interfaces with their own numbers despite sharing the empty address.
  EXPECT_EQ(server->InterfaceNamesGet(), (Strings{"usb-1", "usb-2"}));

  InterfaceRecord second_offline = records[1];
  second_offline.link_status = "Offline";
  Report({records[0], second_offline});
  server->Update();

  // The offline status lands on usb-2, the second record, and usb-1 stays online.
  ASSERT_EQ(NamesOf(server->PhysicalInterfacesGet()), (Strings{"usb-1", "usb-2"}));
  EXPECT_EQ(server->PhysicalInterfacesGet()[0]->LinkStatusGet(), LinkStatus_Online);
  EXPECT_EQ(server->PhysicalInterfacesGet()[1]->LinkStatusGet(), LinkStatus_Offline);
}

TEST_F(TrellimondServerTest, InterfaceLookupByName) {
  ReportMixedServer();
  TrellimondServer* server = Connect();

  // Lookup by test interface name returns the interface bound to that remote id.
  EXPECT_EQ(server->InterfaceGetByName("trunk-2-1")->getRemoteId().toString(), "21");
  EXPECT_EQ(server->InterfaceGetByName("usb-1")->getRemoteId().toString(), "41");

  const auto unknown = catchAs<PrivateExceptions::UnknownTrellimondInterface>(
      [&] { server->InterfaceGetByName("trunk-9-9"); });
  ASSERT_TRUE(unknown);
  // The private exception presents itself as ConfigError, with the unknown name as its info.
  EXPECT_EQ(unknown->getPublicName(), "ConfigError");
  EXPECT_EQ(unknown->getInfo(), "trunk-9-9");
  // Only test interface names are searched; a physical interface's name is not found.
  EXPECT_THROW(server->InterfaceGetByName("trunk-1"), PrivateExceptions::UnknownTrellimondInterface)
      << "a physical interface is no test interface";
}

TEST_F(TrellimondServerTest, InterfaceLookupRefusesTwoInterfacesOfOneName) {
  Report({{"trunk", "00:00:00:00:00:01", makeInt64Attribute({11})}});
  TrellimondServer* server = Connect();
  // A second physical interface that bears the same name, placed under the
  // server as discovery would place it.
  std::vector<ChildObject<PhysicalInterface>> twin;
  PhysicalInterfaceDescription description;
  description.type = "trunk";
  description.interfaceIds = {Quorvane::RPC::RemoteId(99)};
  // CreateChild adds a second PhysicalInterface named trunk-1 under the server, so two test
  // interfaces answer to trunk-1-1.
  CreateChild<PhysicalInterface>(twin, server, description, "trunk-1");

  const auto error = catchAs<TechnicalError>([&] { server->InterfaceGetByName("trunk-1-1"); });
  ASSERT_TRUE(error);
  // Lookup detects the duplicate name and refuses with a TechnicalError instead of picking one.
  EXPECT_EQ(error->getInfo(), "Detected interfaces with identical ids");
  EXPECT_EQ(error->TypeTextGet(), "localhost");
}

TEST_F(TrellimondServerTest, TimestampIsAskedOnEveryCallAndForEveryDescription) {
  Report({});
  stand_in_.answer("Server.GetCurrentTimestamp", makeInt64Attribute({1700000000123456789}));
  TrellimondServer* server = Connect();

  // Each call sends its own Server.GetCurrentTimestamp request; the value is never cached.
  EXPECT_EQ(server->TimestampGet(), 1700000000123456789);
  EXPECT_EQ(server->TimestampGet(), 1700000000123456789);
  EXPECT_EQ(stand_in_.requestsFor("Server.GetCurrentTimestamp").size(), 2u);
  EXPECT_EQ(stand_in_.requestsFor("Server.GetCurrentTimestamp").at(0).argumentsText, "LIST[]");

  // DescriptionGet also asks for a fresh timestamp, making the third request.
  EXPECT_NE(server->DescriptionGet().find("Timestamp: 1700000000123456789\n"), std::string::npos);
  EXPECT_EQ(stand_in_.requestsFor("Server.GetCurrentTimestamp").size(), 3u);
}

TEST_F(TrellimondServerTest, RemoteErrorsArriveAsApiExceptionsCarryingTheHost) {
  struct Case {
    Strings names;
    std::string public_name;
    std::string info;
  };
  // The most specific known name wins: BadIPv4Address maps to ConfigError, and an unknown leaf
  // falls back to its known parent DomainError. An unknown root becomes TechnicalError with the
  // name and message in the info.
  const Case cases[] = {
      {{"DomainError", "ConfigError", "InvalidConfig"}, "ConfigError", "refused"},
      {{"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"}, "ConfigError", "refused"},
      {{"DomainError", "SomethingNew"}, "DomainError", "refused"},
      {{"Unheard"}, "TechnicalError", "Unheard (refused)"},
  };
  // Set here and read on the stand-in's thread, whose handler may still be
  // unlocking when the test has its last reply: the state is shared.
  struct Names {
    std::mutex mutex;
    Strings names;  // guarded by mutex
  };
  // Held by shared_ptr and captured by value, so the handler keeps the state alive for as long as
  // it exists.
  auto current = std::make_shared<Names>();
  stand_in_.handle("Server.GetCurrentTimestamp", [current](const sim::Request&, sim::Reply& reply) {
    std::lock_guard<std::mutex> lock(current->mutex);
    reply.error(current->names, "refused");
  });
  Report({});
  TrellimondServer* server = Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.back());
    {
      std::lock_guard<std::mutex> lock(current->mutex);
      current->names = c.names;
    }
    const auto error = catchAs<Exception>([&] { server->TimestampGet(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getPublicName(), c.public_name);
    EXPECT_EQ(error->getInfo(), c.info);
    EXPECT_EQ(error->TypeTextGet(), kServerHost);
  }
}

// The error table is installed before discovery: what goes wrong there
// reaches the caller as its API class, and nothing stays behind.
TEST_F(TrellimondServerTest, FailedDiscoveryArrivesAsItsApiClassAndLeavesNothing) {
  struct Case {
    const char* name;
    std::function<void(sim::Reply&)> answer;
    const char* public_name;
  };
  const Case cases[] = {
      {"remote error", [](sim::Reply& reply) { reply.error({"TechnicalError"}, "busy"); }, "TechnicalError"},
      {"dropped connection", [](sim::Reply& reply) { reply.close(); }, "TrellimondServerUnreachable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stand_in_.handle("Server.GetInterfaces", [&](const sim::Request&, sim::Reply& reply) { c.answer(reply); });
    // Taken before each attempt so any object left over by the failed construction would show up
    // as a difference.
    const size_t live = CountedInstance::LiveCountGet();
    // Discovery fails inside the constructor, so Connect throws and no server is kept.
    const auto error = catchAs<Exception>([&] { Connect(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getPublicName(), c.public_name);
    EXPECT_EQ(error->TypeTextGet(), kServerHost);
    // No server, no children under root_, no leaked instances, and the connection closed again.
    EXPECT_TRUE(server_.empty());
    EXPECT_TRUE(root_.MetaChildrenGet().empty());
    EXPECT_EQ(CountedInstance::LiveCountGet(), live);
    EXPECT_TRUE(stand_in_.waitForConnectionsOpen(0));
  }
}

TEST_F(TrellimondServerTest, ThrowRemoteExceptionRaisesTheServersApiException) {
  Report({});
  TrellimondServer* server = Connect();
  // A remote exception object raised locally goes through the same table as an error from the
  // wire.
  const auto error = catchAs<PrivateExceptions::BadIPv4Address>(
      [&] { server->ThrowRemoteException(Quorvane::Communication::BadIPv4Address("1.2.3")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "1.2.3");
  EXPECT_EQ(error->TypeTextGet(), kServerHost);
}

TEST_F(TrellimondServerTest, LostConnectionMakesEveryCallUnreachable) {
  struct Case {
    const char* name;
    std::function<void()> lose;
  };
  const Case cases[] = {
      {"closed before the call",
       [this] {
         stand_in_.closeConnections();
         // Waits until the client has seen the close, so the call meets a stopped client.
         ASSERT_TRUE(server_.get()->getClient().waitUntilStopped(std::chrono::seconds(5)));
       }},
      {"closed while the call waits",
       [this] {
         // The connection is dropped after the request is sent, while the call waits for its
         // reply.
         stand_in_.handle("Server.GetCurrentTimestamp", [](const sim::Request&, sim::Reply& reply) { reply.close(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Report({});
    stand_in_.answer("Server.GetCurrentTimestamp", makeInt64Attribute({1}));
    Connect();
    c.lose();
    const auto error = catchAs<TrellimondServerUnreachable>([&] { server_.get()->TimestampGet(); });
    ASSERT_TRUE(error);
    // Either way, the info names the address the client used, as host:port.
    EXPECT_EQ(error->getInfo(), std::string(kServerHost) + ":" + std::to_string(stand_in_.port()));
    EXPECT_EQ(error->TypeTextGet(), kServerHost);
    server_.reset();
  }
}

TEST_F(TrellimondServerTest, FinaliseReleasesUsersThenInterfacesThenServiceInfoThenTheConnection) {
  Report({{"trunk", "00:00:00:00:00:01", makeInt64Attribute({11, 12})},
          {"usb", "00:00:00:00:00:04", makeInt64Attribute({41})}});
  // The server reports one user, so teardown has a User child to release.
  stand_in_.answer("Server.GetUsers", makeListAttribute({makeInt64Attribute({12}),
                                                         makeListAttribute({makeStringAttribute({"ann"})})}));
  const size_t live = CountedInstance::LiveCountGet();
  Connect();
  ASSERT_EQ(server_.get()->UsersGet().size(), 1u);
  // Captures from here on, so only the teardown's records are checked.
  LogCapture log(0);

  server_.reset();

  const std::string prefix = "Finalizing API::ChildObject<class API::";
  // Release order: the server's own wrapper, then its users, then each physical interface followed
  // by its test interfaces (trunk's two, usb's one), and the service info last.
  EXPECT_EQ(log.texts(0, "Finalizing "), (Strings{
                                              prefix + "TrellimondServer>",
                                              prefix + "User>",
                                              prefix + "PhysicalInterface>",
                                              prefix + "TrellimondInterface>",
                                              prefix + "TrellimondInterface>",
                                              prefix + "PhysicalInterface>",
                                              prefix + "TrellimondInterface>",
                                              prefix + "TrellimondServerServiceInfo>",
                                          }));
  EXPECT_EQ(log.texts(0, "Destroyed TrellimondServer ").size(), 1u);
  EXPECT_EQ(CountedInstance::LiveCountGet(), live);
  EXPECT_TRUE(root_.MetaChildrenGet().empty());
  // The teardown closes the connection, and the live count returns to its value before Connect.
  EXPECT_TRUE(stand_in_.waitForConnectionsOpen(0));
}

TEST_F(TrellimondServerTest, FailedConnectionLeavesNothingBehind) {
  const size_t live = CountedInstance::LiveCountGet();
  const uint16_t closed = testing_support::closedPort();

  const auto error = catchAs<Quorvane::RPC::Client::ConnectionTimeout>(
      [&] { TrellimondServer server(&root_, kServerHost, closed, kServerTimeout); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), std::string(kServerHost) + ":" + std::to_string(closed));
  EXPECT_TRUE(root_.MetaChildrenGet().empty());
  EXPECT_EQ(CountedInstance::LiveCountGet(), live);
}

TEST_F(TrellimondServerTest, PortOutsideTheTcpRangeIsRefusedBeforeConnecting) {
  // -1 and 65536 lie just outside 0..65535, and the largest int32 far outside it.
  for (const int32_t port : {-1, 65536, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(port);
    const auto error = catchAs<PrivateExceptions::InvalidPortNumber>(
        [&] { TrellimondServer server(&root_, kServerHost, port, kServerTimeout); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), std::to_string(port));
  }
  // The check runs before any connection is attempted, so stand_in_ accepted none.
  EXPECT_EQ(stand_in_.connectionsAccepted(), 0u);
  EXPECT_TRUE(root_.MetaChildrenGet().empty());
}

class TrellimondServerResultsTest : public testing_support::PortFixture {};

TEST_F(TrellimondServerResultsTest, ResultsRefreshAllRefreshesEveryResultBelowTheServerInBatches) {
  TrellimondPort* first = NewPort("trunk-1-1");
  TrellimondPort* second = NewPort("usb-1");
  // It stays without results and so never appears in a batch.
  NewPort("trunk-1-2");  // a port without results adds nothing
  stand_in_.clearRequests();
  server_.get()->ResultsRefreshAll();
  // No port has results yet, so the refresh sends nothing.
  EXPECT_TRUE(Commands().empty());

  TrellimondPortResultSnapshot* snapshots[] = {first->ResultGet(), second->ResultGet()};
  second->ResultHistoryGet();
  first->Start();
  // Only the first port runs; after 2 s of model time it has 2000 unicast packets and the idle
  // second port has none.
  model_->advance(std::chrono::seconds(2));
  stand_in_.clearRequests();
  server_.get()->ResultsRefreshAll();

  // One batch per kind, the results in tree order.
  EXPECT_EQ(OnlyArguments("Port.GetCounters/Batch"),
            "LIST[INT64[" + first->getRemoteId().toString() + ", " + second->getRemoteId().toString() + "]]");
  // Only the second port has a history, yet its refresh still goes as a batch.
  EXPECT_EQ(Sent("Port.GetHistoryCounters/Batch").size(), 1u);
  // Exactly one batch per result kind, no single-port commands.
  EXPECT_EQ(Commands().size(), 2u);
  EXPECT_EQ(snapshots[0]->RxUnicastGet()->PacketCountGet(), 2000);
  EXPECT_EQ(snapshots[1]->RxUnicastGet()->PacketCountGet(), 0);
}

}  // namespace
}  // namespace API
