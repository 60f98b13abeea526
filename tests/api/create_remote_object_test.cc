/*
 * Checks, for each port child kind in kKinds, the commands its constructor sends and their ids,
 * its name, parent and type name, and the model_ record it leaves. It then checks that releasing
 * the child's holder sends the kind's destroy command, or nothing when the kind has none. Two
 * further tests cover failed creations, one from a reply without an id and one from a remote
 * error; after either, the port must have no children and no destroy may be sent. The fixture
 * answers the PPP command that model_ lacks, so every row runs against the same port.
 */
#include "api/server/create_remote_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
#include "api/layers/pppoe_client.h"
#include "api/rx/capture_raw_packet.h"
#include "api/rx/latency_basic.h"
#include "api/rx/latency_distribution.h"
#include "api/rx/out_of_sequence.h"
#include "api/rx/trigger_basic.h"
#include "api/rx/trigger_size_distribution.h"
#include "api/tcp/http_client.h"
#include "api/tcp/http_multi_client.h"
#include "api/tcp/http_multi_server.h"
#include "api/tcp/http_server.h"
#include "api/tcp/telnet_client.h"
#include "api/tx/stream.h"
#include "tests/support/catch.h"
#include "tests/support/model_server_fixture.h"
#include "tests/support/receiver_set_up.h"

namespace API {
namespace {

using Quorvane::RPC::RemoteId;
using testing_support::catchAs;
using testing_support::IdText;
using testing_support::WaitUntil;

// One kind of port child that stands for a remote object: how it is made,
// what it is called, what it sends.
struct ChildKind {
  const char* type_name;  // as the leak report and the holders print it
  const char* name;       // its object name
  const char* model_kind; // the modelled server's kind
  const char* create;     // sent with LIST[port id]
  // Its only argument is the child's own id, so it can only follow the create reply; in the
  // expected list it comes after create and before set_up.
  const char* then;       // sent next with LIST[own id], or nullptr
  // A null value makes the test wait 100 ms and expect no request at all after release.
  const char* destroy;    // sent without waiting when finalised, or nullptr
  // Builds the child on the given port; the result is owned by a ChildObject holder or deleted at
  // once.
  std::function<AbstractObject*(TrellimondPort*)> make;
  // Expected in this order, after create and then.
  std::vector<std::string> set_up = {};  // sent by its initialise step
};

template <class T>
AbstractObject* Make(TrellimondPort* port) {
  // Constructing T is what sends the create command, so calling a row's make reaches the server.
  return new T(port);
}

// Only PPPoEClient and LatencyDistribution have a then command, and PPPoEClient and the two IP
// configurations have no destroy command.
const ChildKind kKinds[] = {
    {"API::PPPoEClient", "PPPoEClient", "PPPoE.Client", "PPPoE.Client.Create", "PPP.CreateOnTopOfPPPoE", nullptr,
     &Make<PPPoEClient>},
    {"API::IPv4Configuration", "IPv4Configuration", "IPv4", "IPv4.AddIPv4Protocol", nullptr, nullptr,
     &Make<IPv4Configuration>},
    {"API::IPv6Configuration", "IPv6Configuration", "IPv6", "IPv6.AddIPv6Protocol", nullptr, nullptr,
     &Make<IPv6Configuration>},
    {"API::Stream", "Stream", "Stream", "Stream.Create", nullptr, "Stream.Destroy", &Make<Stream>},
    {"API::TriggerBasic", "TriggerBasic", "Trigger", "Trigger.CreateBasic", nullptr, "Trigger.Destroy",
     &Make<TriggerBasic>, {"Trigger.SetFilter", "Trigger.ClearCounters"}},
    {"API::TriggerSizeDistribution", "TriggerSizeDistribution", "SizeDistribution", "SizeDistribution.Create",
     nullptr, "SizeDistribution.Destroy", &Make<TriggerSizeDistribution>, {"SizeDistribution.SetFilter"}},
    {"API::LatencyBasic", "LatencyBasic", "Latency.Basic", "Latency.Basic.Create", nullptr, "Latency.Basic.Destroy",
     &Make<LatencyBasic>, {"Latency.Basic.SetFilter", "Latency.Basic.ClearCounters"}},
    {"API::LatencyDistribution", "LatencyDistribution", "Latency.Tracker", "Latency.Tracker.Create",
     "Latency.Tracker.GetRange", "Latency.Tracker.Destroy", &Make<LatencyDistribution>,
     {"Latency.Tracker.SetFilter"}},
    {"API::OutOfSequence", "OutOfSequence", "OutOfSequence", "OutOfSequence.Create", nullptr,
     "OutOfSequence.Destroy", &Make<OutOfSequence>, {"OutOfSequence.SetFilter", "OutOfSequence.ClearCounters"}},
    {"API::CaptureRawPacket", "CaptureRawPacket", "Capture", "Capture.Add", nullptr, "Capture.Destroy",
     &Make<CaptureRawPacket>, {"Capture.SetFilter"}},
    {"API::HTTPServer", "HTTPServer", "HTTP.Server", "HTTP.Server.Create", nullptr, "HTTP.Server.Destroy",
     &Make<HTTPServer>},
    {"API::HTTPClient", "HTTPClient", "HTTP.Client", "HTTP.Client.Create", nullptr, "HTTP.Client.Destroy",
     &Make<HTTPClient>},
    {"API::HTTPMultiServer", "HTTPMultiServer", "HTTP.MultiServer", "HTTP.MultiServer.Create", nullptr,
     "HTTP.MultiServer.Destroy", &Make<HTTPMultiServer>},
    {"API::HTTPMultiClient", "HTTPMultiClient", "HTTP.MultiClient", "HTTP.MultiClient.Create", nullptr,
     "HTTP.MultiClient.Destroy", &Make<HTTPMultiClient>},
    {"API::TelnetClient", "TelnetClient", "Telnet.Client", "Telnet.Client.Create", nullptr, "Telnet.Client.Destroy",
     &Make<TelnetClient>},
};

// The model serves no PPP: the PPP object that a PPPoE client creates in
// its initialise step is answered here.
class CreateRemoteObjectTest : public testing_support::ModelServerFixture {
 protected:
  CreateRemoteObjectTest() {
    // The PPPoE client's follow-up command gets an int64 id, 7100, as its reply.
    stand_in_.answer("PPP.CreateOnTopOfPPPoE", Quorvane::RPC::makeInt64Attribute({7100}));
    std::vector<std::string> commands = model_.commandNames();
    // Added because model_.commandNames() does not include it, and AnswerReceiverSetUp should also
    // answer it.
    commands.push_back("PPP.CreateOnTopOfPPPoE");
    testing_support::AnswerReceiverSetUp(stand_in_, std::move(commands));
  }
};

TEST_F(CreateRemoteObjectTest, EachChildCreatesItsRemoteObjectAndRemovesItWhenFinalised) {
  TrellimondPort* port = NewPort();
  // Every create command must carry exactly this argument, the port's id in LIST form.
  const std::string created_on = "LIST[" + IdText(port->getRemoteId()) + "]";
  for (const ChildKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // Cleared for each kind, so CommandsReceived shows only this child's commands.
    stand_in_.clearRequests();
    ChildObject<AbstractObject> holder;
    holder.reset(kind.make(port));
    AbstractObject* child = holder.get();
    // The cross-cast needs every kind to implement RemoteIdGetter; otherwise the reference
    // dynamic_cast throws std::bad_cast.
    const RemoteId id = dynamic_cast<Quorvane::RPC::RemoteIdGetter&>(*child).getRemoteId();
    const std::string own = "LIST[" + IdText(id) + "]";

    // For LatencyDistribution this is Latency.Tracker.Create, Latency.Tracker.GetRange,
    // Latency.Tracker.SetFilter.
    std::vector<std::string> sent = {kind.create};
    if (kind.then != nullptr) sent.push_back(kind.then);
    sent.insert(sent.end(), kind.set_up.begin(), kind.set_up.end());
    EXPECT_EQ(CommandsReceived(), sent);
    EXPECT_EQ(Arguments(kind.create), std::vector<std::string>{created_on});
    if (kind.then != nullptr) {
      EXPECT_EQ(Arguments(kind.then), std::vector<std::string>{own});
    }
    EXPECT_EQ(child->MetaNameGet(), kind.name);
    EXPECT_EQ(child->MetaParentGet(), port);
    EXPECT_EQ(child->InstanceTypeNameGet(), kind.type_name);
    // ASSERT ends the test before the following line dereferences an empty optional.
    ASSERT_TRUE(model_.object(id).has_value());
    EXPECT_EQ(model_.object(id)->kind, kind.model_kind);

    stand_in_.clearRequests();
    // Resetting the holder finalises the child; this is what sends the destroy command.
    holder.reset();
    if (kind.destroy == nullptr) {
      // With no destroy command, the test waits 100 ms and expects no request to arrive.
      EXPECT_FALSE(stand_in_.waitForRequests(1, std::chrono::milliseconds(100))) << "finalising sends nothing";
      continue;
    }
    // Destroy is sent without waiting, so the test first waits for it to arrive and later polls
    // model_ until the object is gone.
    ASSERT_TRUE(Received(kind.destroy));
    EXPECT_EQ(CommandsReceived(), std::vector<std::string>{kind.destroy});
    EXPECT_EQ(Arguments(kind.destroy), std::vector<std::string>{own});
    EXPECT_TRUE(WaitUntil([&] { return !model_.object(id).has_value(); }));
  }
  // Holds for kinds without a destroy command too: finalising detaches every child from the port.
  EXPECT_EQ(port->MetaChildrenGet().size(), 0u);
}

TEST_F(CreateRemoteObjectTest, ReplyWithoutAUsableIdFailsTheChildsConstruction) {
  TrellimondPort* port = NewPort();
  for (const ChildKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // An int attribute with no elements gives the create command a reply that holds no id.
    stand_in_.answer(kind.create, Quorvane::RPC::makeIntAttribute({}));
    stand_in_.clearRequests();
    // delete runs only if make returns; a throwing constructor leaves nothing to delete.
    const auto error = catchAs<TechnicalError>([&] { delete kind.make(port); });
    ASSERT_TRUE(error);
    // For example, "Stream.Create: reply without a usable remote id".
    EXPECT_EQ(error->getInfo(), std::string(kind.create) + ": reply without a usable remote id");
    EXPECT_EQ(error->TypeTextGet(), testing_support::kServerHost);
    EXPECT_EQ(CommandsReceived(), std::vector<std::string>{kind.create}) << "nothing is sent on an empty id";
    // Each failed construction must leave the port without children, kind after kind.
    EXPECT_TRUE(port->MetaChildrenGet().empty());
  }
}

TEST_F(CreateRemoteObjectTest, RemoteErrorOfTheCreationLeavesNothingBehind) {
  TrellimondPort* port = NewPort();
  stand_in_.handle("Stream.Create", [](const sim::Request&, sim::Reply& reply) {
    // The error's class path must map to ConfigError on the client, and its message must become
    // the info.
    reply.error({"DomainError", "ConfigError", "NotAllowed"}, "no more streams");
  });
  const auto error = catchAs<ConfigError>([&] { Stream stream(port); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "no more streams");
  EXPECT_TRUE(port->MetaChildrenGet().empty());
  // Nothing was created, so no destroy is sent.
  EXPECT_TRUE(stand_in_.requestsFor("Stream.Destroy").empty());
}

}  // namespace
}  // namespace API
