/*
 * Checks TrellimondPort against the simulated server that PortFixture provides. Each test makes
 * ports through NewPort and drives their methods. It then inspects two things: the requests
 * recorded by stand_in_, through Commands, OnlyArguments and Sent, and the remote state kept in
 * model_. Tests usually clear the request log right before the step under test, so the assertions
 * see only what that step sent. The tests cover creation and its failures, how MDL values cross
 * the wire, start and stop, description, destruction, creation and batch start or stop through the
 * server, and how result objects are made and cleared.
 */
#include "api/server/trellimond_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "api/server/trellimond_port_result_snapshot.h"
#include "api/server/trellimond_server.h"
#include "rpc/pb_codec.h"
#include "rpc/remote_id.h"
#include "rpc/util.h"
#include "sim/port_model.h"
#include "tests/support/catch.h"
#include "tests/support/port_fixture.h"

namespace API {
namespace {

using Quorvane::RPC::describeAttribute;
using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::catchAs;
using testing_support::int32Node;

// Packs the id into its wire attribute and prints it in the same text form the recorded arguments
// use, so one expectation fits both integer and text ids.
std::string Described(const RemoteId& id) { return describeAttribute(id.pack()); }

class TrellimondPortTest : public testing_support::PortFixture {
 protected:
  // Looks a test interface up by name on the fixture's connected server, with trunk-1-1 as the
  // default.
  TrellimondInterface* Interface(const std::string& name = "trunk-1-1") {
    return server_.get()->InterfaceGetByName(name);
  }
  // Sends a command that waits for its reply: requests sent before without
  // waiting (the port's removal) have then reached the stand-in, since one
  // connection carries them in order.
  void Sync() { server_.get()->TimestampGet(); }
};

// Runs the whole check once per id form, because the port must keep whichever form the server
// hands out.
TEST_F(TrellimondPortTest, CreationSendsTheInterfaceIdAndTheClientIdentityAndKeepsTheIdForm) {
  for (const sim::IdForm form : {sim::IdForm::Integer, sim::IdForm::Text}) {
    SCOPED_TRACE(form == sim::IdForm::Integer ? "INT64 ids" : "STRING ids");
    // Drops the previous round's server and request log, so each id form starts from a fresh Serve
    // with its own layout.
    server_.reset();
    stand_in_.clearRequests();
    sim::ServerLayout layout;
    layout.idForm = form;
    Serve(layout);

    TrellimondPort* port = NewPort("trunk-1-2");
    // Index 1 is the id of trunk-1-2 in the model's list, and Port.Create must carry it as its
    // first argument.
    const RemoteId interface_id = model_->interfaceIds().at(1);
    // The second argument is the client's user@host text, wrapped as a one-element STRING
    // attribute.
    EXPECT_EQ(OnlyArguments("Port.Create"),
              "LIST[" + Described(interface_id) + ", STRING[\"" + Quorvane::Util::UserAtHostGet() + "\"]]");
    ASSERT_EQ(model_->portIds().size(), 1u);
    EXPECT_EQ(port->getRemoteId(), model_->portIds()[0]);
    // The port keeps the id exactly as the reply gave it: text under the Text layout, integer
    // under Integer.
    EXPECT_EQ(port->getRemoteId().isText(), form == sim::IdForm::Text);

    // A later command must send the id back in the same form, which the Port.GetMDL arguments
    // confirm.
    port->MDLGet();
    EXPECT_EQ(OnlyArguments("Port.GetMDL"), "LIST[" + Described(port->getRemoteId()) + "]");

    TrellimondInterface* interface = Interface("trunk-1-2");
    // Creating the port registers it on its interface, and that interface also becomes its meta
    // parent.
    EXPECT_EQ(interface->PortGet(), std::vector<TrellimondPort*>{port});
    EXPECT_EQ(port->GetTrellimondInterface(), interface);
    EXPECT_EQ(port->MetaParentGet(), interface);
    EXPECT_EQ(port->MetaNameGet(), "TrellimondPort");
    EXPECT_EQ(port->ServerGet(), server_.get());
    EXPECT_EQ(port->InterfaceNameGet(), "trunk-1-2");
    EXPECT_EQ(port->InterfaceSpeedGet(), 1000000000);
    EXPECT_EQ(port->InterfaceSwitchIdGet(), 1);
  }
}

// Every Port.Create reply that yields no usable id must make PortCreate throw and leave nothing
// registered.
TEST_F(TrellimondPortTest, CreateReplyWithoutAUsableIdFailsTheConstructionAndKeepsNoPort) {
  using Accepts = std::function<bool(const std::exception&)>;
  // The reply arrived but held no id in a usable shape, so the failure is a TechnicalError
  // carrying this info and the server host as its type text.
  const Accepts technical = [](const std::exception& e) -> bool {
    const auto* error = dynamic_cast<const TechnicalError*>(&e);
    return error != nullptr && error->getInfo() == "Port.Create: reply without a usable remote id" &&
           error->TypeTextGet() == testing_support::kServerHost;
  };
  // Replies whose shape breaks decoding itself surface as std::out_of_range with exactly this
  // message, not as an API exception.
  const Accepts out_of_range = [](const std::exception& e) -> bool {
    return dynamic_cast<const std::out_of_range*>(&e) != nullptr && std::string(e.what()) == "invalid vector subscript";
  };
  // A remote error goes through the server's error table and arrives as its API class, ConfigError
  // here, tagged with the host.
  const Accepts config_error = [](const std::exception& e) -> bool {
    const auto* error = dynamic_cast<const ConfigError*>(&e);
    return error != nullptr && error->TypeTextGet() == testing_support::kServerHost;
  };
  struct Case {
    const char* name;
    std::function<void(sim::Reply&)> reply;
    Accepts accepts;
  };
  const Case cases[] = {
      {"INT32 value", [](sim::Reply& r) { r.value(int32Node(7)); }, technical},
      {"DOUBLE value", [](sim::Reply& r) { r.value(Quorvane::RPC::makeDoubleAttribute({7.0})); }, technical},
      {"LIST value", [](sim::Reply& r) { r.value(Quorvane::RPC::makeListAttribute({})); }, technical},
      {"STRING without element", [](sim::Reply& r) { r.value(Quorvane::RPC::makeStringAttribute({})); },
       out_of_range},
      {"empty value", [](sim::Reply& r) { r.code(100, RecursiveAttribute()); }, technical},
      {"no value",
       [](sim::Reply& r) {
         // The payload carries only the code 100 and nothing after it; the test expects this to
         // fail with out_of_range rather than TechnicalError.
         r.payload(Quorvane::RPC::encodePbMessage(Quorvane::RPC::makeListAttribute({int32Node(100)})));
       },
       out_of_range},
      {"remote error", [](sim::Reply& r) { r.error({"DomainError", "ConfigError", "InvalidConfig"}, "no"); },
       config_error},
  };
  Serve();
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replaces the Port.Create handler; c refers into cases, which lives until the end
    // of the test.
    stand_in_.handle("Port.Create", [&c](const sim::Request&, sim::Reply& reply) { c.reply(reply); });
    stand_in_.clearRequests();
    try {
      // Creating by name first looks the interface up, then sends Port.Create.
      server_.get()->PortCreate("trunk-1-1");
      ADD_FAILURE() << "a port was created";
    } catch (const std::exception& e) {
      EXPECT_TRUE(c.accepts(e)) << e.what();
    }
    // A failed construction must leave no port on the interface and send nothing after
    // Port.Create, for example no Port.Destroy for a half-made port.
    EXPECT_EQ(Interface()->PortCountGet(), 0u);
    EXPECT_EQ(Commands(), std::vector<std::string>{"Port.Create"});
  }
}

TEST_F(TrellimondPortTest, MdlCrossesTheWireAsInt32WithTheSameBits) {
  TrellimondPort* port = NewPort();
  stand_in_.handle("Port.SetMDL", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  stand_in_.handle("Port.GetMDL", [](const sim::Request&, sim::Reply& reply) { reply.value(int32Node(-1)); });
  stand_in_.handle("Port.GetMaximumMDL",
                   [](const sim::Request&, sim::Reply& reply) { reply.value(int32Node(-2)); });

  // 4294967295 has all 32 bits set, so it travels as INT32[-1]. Replies of -1 and -2 read back as
  // 4294967295 and 4294967294, so the bits are reinterpreted, not range-checked.
  port->MDLSet(4294967295u);
  EXPECT_EQ(OnlyArguments("Port.SetMDL"), "LIST[" + Described(port->getRemoteId()) + ", INT32[-1]]");
  EXPECT_EQ(port->MDLGet(), 4294967295u);
  EXPECT_EQ(port->MDLMaximumGet(), 4294967294u);
}

// No MDL value is cached, and the client does no range check of its own: the server alone refuses
// 10.
TEST_F(TrellimondPortTest, MdlIsAskedOnEveryCallAndJudgedByTheServer) {
  TrellimondPort* port = NewPort();
  // These are the model's default MDL and maximum for a new port.
  EXPECT_EQ(port->MDLGet(), 1518u);
  EXPECT_EQ(port->MDLMaximumGet(), 9216u);
  port->MDLSet(2000);
  EXPECT_EQ(port->MDLGet(), 2000u);
  // Both MDLGet calls above reached the server; neither was answered locally.
  EXPECT_EQ(Sent("Port.GetMDL").size(), 2u);

  // The refusal arrives as InvalidConfig tagged with the server host, and the remote value stays
  // 2000.
  const auto refused = catchAs<PrivateExceptions::InvalidConfig>([&] { port->MDLSet(10); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->TypeTextGet(), testing_support::kServerHost);
  EXPECT_EQ(port->MDLGet(), 2000u);
}

TEST_F(TrellimondPortTest, StartAndStopReachTheServer) {
  TrellimondPort* port = NewPort();
  port->Start();
  // model_ reflects the remote port, so this proves Port.Start really reached the server.
  EXPECT_TRUE(model_->port(port->getRemoteId())->started());
  port->Stop();
  EXPECT_FALSE(model_->port(port->getRemoteId())->started());
  EXPECT_EQ(OnlyArguments("Port.Start"), "LIST[" + Described(port->getRemoteId()) + "]");
  EXPECT_EQ(OnlyArguments("Port.Stop"), "LIST[" + Described(port->getRemoteId()) + "]");
}

TEST_F(TrellimondPortTest, DescriptionAsksBothMdlsAndNamesTheInterface) {
  TrellimondPort* port = NewPort("nontrunk-1");
  // Cleared so that Commands() sees only what DescriptionGet sends.
  stand_in_.clearRequests();
  const std::string description = port->DescriptionGet();
  const size_t mdl = description.find("MDL: 1518\n");
  const size_t maximum = description.find("Maximum MDL: 9216\n");
  const size_t name = description.find("Name: nontrunk-1\n");
  ASSERT_NE(mdl, std::string::npos) << description;
  ASSERT_NE(maximum, std::string::npos) << description;
  ASSERT_NE(name, std::string::npos) << description;
  // The lines appear in a fixed order: MDL, then Maximum MDL, then Name.
  EXPECT_LT(mdl, maximum);
  EXPECT_LT(maximum, name);
  // Exactly two fresh queries; the interface name comes from local state.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"Port.GetMDL", "Port.GetMaximumMDL"}));
}

TEST_F(TrellimondPortTest, DestroyingAPortSendsPortDestroyOnceAndNothingForItsResults) {
  TrellimondPort* port = NewPort();
  // Creating the snapshot, history and capability list first shows that their teardown sends no
  // commands of their own.
  port->ResultGet();
  port->ResultHistoryGet();
  port->CapabilityListGet();
  const RemoteId id = port->getRemoteId();
  stand_in_.clearRequests();

  server_.get()->PortDestroy(*port);
  Sync();
  // Only Port.Destroy and the timestamp query sent by Sync were sent; the port's result objects
  // released nothing remote.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"Port.Destroy", "Server.GetCurrentTimestamp"}));
  EXPECT_EQ(OnlyArguments("Port.Destroy"), "LIST[" + Described(id) + "]");
  EXPECT_TRUE(model_->portIds().empty());
  EXPECT_EQ(Interface()->PortCountGet(), 0u);
}

TEST_F(TrellimondPortTest, DestroyingAPortAfterTheConnectionDroppedRaisesNothing) {
  TrellimondPort* port = NewPort();
  port->ResultGet();
  stand_in_.closeConnections();
  // Waits until the client has noticed the closed connection, so the destroy meets a stopped
  // client instead of racing the shutdown.
  ASSERT_TRUE(server_.get()->getClient().waitUntilStopped(std::chrono::seconds(5)));

  // The remote destroy cannot be sent, yet the call raises nothing and still removes the port
  // locally.
  EXPECT_NO_THROW(Interface()->PortDestroy(*port));
  EXPECT_EQ(Interface()->PortCountGet(), 0u);
}

TEST_F(TrellimondPortTest, PortsOfOtherInterfacesAreIgnoredByPortDestroy) {
  TrellimondPort* first = NewPort("trunk-1-1");
  TrellimondPort* other = NewPort("trunk-1-2");
  // PortDestroy on an interface acts only on its own ports; a port of another interface stays
  // where it is and is not destroyed.
  Interface("trunk-1-1")->PortDestroy(*other);
  EXPECT_EQ(Interface("trunk-1-1")->PortGet(), std::vector<TrellimondPort*>{first});
  EXPECT_EQ(Interface("trunk-1-2")->PortGet(), std::vector<TrellimondPort*>{other});
}

TEST_F(TrellimondPortTest, ServerCreatesPortsByInterfaceNameAndListsThemInTreeOrder) {
  Serve();
  TrellimondServer* server = Connect();
  // In the fixture's default layout, index 0 is the trunk and index 1 the non-trunk physical
  // interface.
  PhysicalInterface* trunk = server->PhysicalInterfacesGet().at(0);
  PhysicalInterface* nontrunk = server->PhysicalInterfacesGet().at(1);

  TrellimondPort* on_third = server->PortCreate(*trunk, 3);
  TrellimondPort* on_nontrunk = server->PortCreate(*nontrunk, 7);
  // Without a number, PortCreate takes the test interface itself.
  TrellimondPort* on_first = server->PortCreate(*Interface("trunk-1-1"));
  EXPECT_EQ(on_third->InterfaceNameGet(), "trunk-1-3");
  EXPECT_EQ(on_nontrunk->InterfaceNameGet(), "nontrunk-1");
  // PortGet lists ports in interface tree order (trunk-1-1, trunk-1-3, nontrunk-1), not in
  // creation order.
  EXPECT_EQ(server->PortGet(), (std::vector<TrellimondPort*>{on_first, on_third, on_nontrunk}));

  // An unknown name throws UnknownTrellimondInterface with the name as its info, and no port is
  // added.
  const auto unknown = catchAs<PrivateExceptions::UnknownTrellimondInterface>([&] { server->PortCreate("trunk-1-9"); });
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->getInfo(), "trunk-1-9");
  EXPECT_EQ(server->PortGet().size(), 3u);

  server->PortDestroy(*on_third);
  EXPECT_EQ(server->PortGet(), (std::vector<TrellimondPort*>{on_first, on_nontrunk}));
}

TEST_F(TrellimondPortTest, PortsStartAndStopSendOneCommandWithTheIdsInTheGivenOrder) {
  TrellimondPort* first = NewPort("trunk-1-1");
  TrellimondPort* second = NewPort("trunk-1-2");
  TrellimondServer* server = server_.get();
  // Both ids go in one INT64 list in the caller's order, second before first.
  const std::string ids = "LIST[INT64[" + second->getRemoteId().toString() + ", " + first->getRemoteId().toString() + "]]";

  server->PortsStart({second, first});
  EXPECT_EQ(OnlyArguments("Server.StartPorts"), ids);
  EXPECT_TRUE(model_->port(first->getRemoteId())->started());
  EXPECT_TRUE(model_->port(second->getRemoteId())->started());
  server->PortsStop({second, first});
  EXPECT_EQ(OnlyArguments("Server.StopPorts"), ids);
  EXPECT_FALSE(model_->port(first->getRemoteId())->started());

  stand_in_.clearRequests();
  // The All variants send the ports in tree order instead: first, then second.
  server->PortsStartAll();
  EXPECT_EQ(OnlyArguments("Server.StartPorts"),
            "LIST[INT64[" + first->getRemoteId().toString() + ", " + second->getRemoteId().toString() + "]]");
  server->PortDestroy(*first);
  server->PortDestroy(*second);
  stand_in_.clearRequests();
  // With no ports left the list is empty and typed INT32, and Server.StopPorts is still sent once.
  server->PortsStopAll();
  EXPECT_EQ(OnlyArguments("Server.StopPorts"), "LIST[INT32[]]");
}

TEST_F(TrellimondPortTest, ResultGettersCreateTheirResultOnceAsChildrenOfThePort) {
  TrellimondPort* port = NewPort();
  TrellimondPortResultSnapshot* snapshot = port->ResultGet();
  TrellimondPortResultHistory* history = port->ResultHistoryGet();
  EXPECT_EQ(port->ResultGet(), snapshot);
  EXPECT_EQ(port->ResultHistoryGet(), history);
  EXPECT_EQ(snapshot->MetaParentGet(), port);
  EXPECT_EQ(history->MetaParentGet(), port);
  // Each getter fetched counters only on its first call; the second call returned the same child
  // without a request.
  EXPECT_EQ(Sent("Port.GetCounters").size(), 1u);
  EXPECT_EQ(Sent("Port.GetHistoryCounters").size(), 1u);
}

TEST_F(TrellimondPortTest, ResultClearWithoutResultsSendsOnlyTheResetAndCreatesNone) {
  TrellimondPort* port = NewPort();
  stand_in_.clearRequests();
  port->ResultClear();
  EXPECT_EQ(Commands(), std::vector<std::string>{"Port.ResetCounters"});
  // ResetCounters is sent, but no result children are created only to be cleared.
  EXPECT_TRUE(port->MetaChildrenGet().empty());
}

TEST_F(TrellimondPortTest, ResultClearEmptiesTheLocalResultsOnceTheServerReset) {
  TrellimondPort* port = NewPort();
  port->Start();
  // Advancing the model's clock by 2.5 s lets the started port count packets and the history
  // gather intervals, which the asserts below require.
  model_->advance(std::chrono::milliseconds(2500));
  TrellimondPortResultHistory* history = port->ResultHistoryGet();
  TrellimondPortResultSnapshot* snapshot = port->ResultGet();
  ASSERT_GT(history->IntervalLengthGet(), 0u);
  ASSERT_GT(snapshot->RxAllGet()->PacketCountGet(), 0);
  stand_in_.clearRequests();

  port->ResultClear();
  EXPECT_EQ(Commands(), std::vector<std::string>{"Port.ResetCounters"});
  EXPECT_EQ(history->IntervalLengthGet(), 0u);
  EXPECT_EQ(history->CumulativeLengthGet(), 0u);
  // After a successful reset the snapshot has no refresh time, and its counters throw
  // CounterUnavailable until the next refresh.
  EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
  EXPECT_THROW(snapshot->RxAllGet()->PacketCountGet(), PrivateExceptions::CounterUnavailable);
  // The model's unicast totals confirm that the reset reached the server.
  EXPECT_EQ(model_->port(port->getRemoteId())->totals(sim::PortModel::kUnicast).packets, 0);
}

TEST_F(TrellimondPortTest, FailedResetKeepsTheLocalResults) {
  TrellimondPort* port = NewPort();
  port->Start();
  model_->advance(std::chrono::milliseconds(2500));
  TrellimondPortResultHistory* history = port->ResultHistoryGet();
  TrellimondPortResultSnapshot* snapshot = port->ResultGet();
  TrellimondPortResultRxData* all = snapshot->RxAllGet();
  const int64_t packets = all->PacketCountGet();
  const size_t intervals = history->IntervalLengthGet();
  stand_in_.handle("Port.ResetCounters", [](const sim::Request&, sim::Reply& reply) {
    // The server refuses the reset as if the port were running.
    reply.error({"DomainError", "InProgressError", "ConfigAttemptedDuringRun"}, "port is running");
  });

  // Local results are emptied only after the server accepts the reset. On refusal the same RxData
  // object keeps its count and the history keeps its intervals.
  const auto refused = catchAs<PrivateExceptions::ConfigAttemptedDuringRun>([&] { port->ResultClear(); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(snapshot->RxAllGet(), all);
  EXPECT_EQ(all->PacketCountGet(), packets);
  EXPECT_NE(snapshot->RefreshTimestampGet(), 0);
  EXPECT_EQ(history->IntervalLengthGet(), intervals);
}

}  // namespace
}  // namespace API
