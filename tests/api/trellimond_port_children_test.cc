// The child operations of TrellimondPort.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/layers/ethernet_configuration.h"
#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
#include "api/layers/pppoe_client.h"
#include "api/layers/vlan_tag.h"
#include "api/rx/capture_raw_packet.h"
#include "api/rx/latency_basic.h"
#include "api/rx/latency_distribution.h"
#include "api/rx/out_of_sequence.h"
#include "api/rx/trigger_basic.h"
#include "api/rx/trigger_size_distribution.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/tcp/http_client.h"
#include "api/tcp/http_multi_client.h"
#include "api/tcp/http_multi_server.h"
#include "api/tcp/http_server.h"
#include "api/tcp/tcp_tunnel.h"
#include "api/tcp/telnet_client.h"
#include "api/tx/stream.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/port_fixture.h"
#include "tests/support/receiver_set_up.h"

namespace API {
namespace {

using testing_support::catchAs;

// One kind of listed child, its operations seen through AbstractObject.
struct ChildKind {
  std::string name;
  // Wraps the port's typed Add call so that every kind can be driven through the same loop; the
  // new child comes back upcast to AbstractObject.
  std::function<AbstractObject*(TrellimondPort&)> add;
  // Copies the typed list into AbstractObject pointers so that lists of different kinds can be
  // compared with the pointers returned by add, keeping their order.
  std::function<std::vector<AbstractObject*>(const TrellimondPort&)> get;
  // Downcasts the child to the kind's own type with dynamic_cast and passes it to the port's typed
  // Remove.
  std::function<void(TrellimondPort&, AbstractObject*)> remove;
  // When true, the test sets Ethernet layer 2 on both ports before adding, because these adds
  // throw "Layer 2 not set" on a bare port.
  bool needs_layer2;
  const char* create;   // the command the child's constructor sends
  const char* destroy;  // the command its finalisation sends, or null
};

// Binds the three member-function pointers of one child type T into type-erased lambdas. Each
// lambda captures its pointer by value, so the ChildKind stays usable after Kind returns.
// needs_layer2 defaults to false, so only the VLAN and PPPoE entries pass true.
template <class T>
ChildKind Kind(std::string name, T* (TrellimondPort::*add)(), std::vector<T*> (TrellimondPort::*get)() const,
               void (TrellimondPort::*remove)(T&), const char* create, const char* destroy,
               bool needs_layer2 = false) {
  // The aggregate follows the field order (name, add, get, remove, needs_layer2, create, destroy),
  // which differs from Kind's parameter order, where needs_layer2 comes last.
  return ChildKind{
      std::move(name),
      [add](TrellimondPort& port) -> AbstractObject* { return (port.*add)(); },
      [get](const TrellimondPort& port) {
        std::vector<AbstractObject*> children;
        // Each T* converts implicitly here, so T must derive from AbstractObject.
        for (T* child : (port.*get)()) children.push_back(child);
        return children;
      },
      [remove](TrellimondPort& port, AbstractObject* child) { (port.*remove)(*dynamic_cast<T*>(child)); },
      needs_layer2,
      create,
      destroy};
}

// Lists fifteen kinds. VLAN and PPPoE send no destroy command, and the TCP tunnel sends neither a
// create nor a destroy command. The order here is only the order of creation; the finalisation
// test checks that the port releases children in its own fixed order, which is not the reverse of
// this list.
std::vector<ChildKind> ListedKinds() {
  using P = TrellimondPort;
  return {
      Kind("VLAN tag", &P::Layer25VlanAdd, &P::Layer25VlanGet, &P::Layer25VlanRemove, "VLAN.AddVLANTag", nullptr,
           true),
      Kind("PPPoE client", &P::Layer25PPPoEAdd, &P::Layer25PPPoEGet, &P::Layer25PPPoERemove, "PPPoE.Client.Create",
           nullptr, true),
      Kind("HTTP server", &P::ProtocolHttpServerAdd, &P::ProtocolHttpServerGet, &P::ProtocolHttpServerRemove,
           "HTTP.Server.Create", "HTTP.Server.Destroy"),
      Kind("HTTP client", &P::ProtocolHttpClientAdd, &P::ProtocolHttpClientGet, &P::ProtocolHttpClientRemove,
           "HTTP.Client.Create", "HTTP.Client.Destroy"),
      Kind("HTTP multi-server", &P::ProtocolHttpMultiServerAdd, &P::ProtocolHttpMultiServerGet,
           &P::ProtocolHttpMultiServerRemove, "HTTP.MultiServer.Create", "HTTP.MultiServer.Destroy"),
      Kind("HTTP multi-client", &P::ProtocolHttpMultiClientAdd, &P::ProtocolHttpMultiClientGet,
           &P::ProtocolHttpMultiClientRemove, "HTTP.MultiClient.Create", "HTTP.MultiClient.Destroy"),
      Kind("Telnet client", &P::ProtocolTelnetClientAdd, &P::ProtocolTelnetClientGet, &P::ProtocolTelnetClientRemove,
           "Telnet.Client.Create", "Telnet.Client.Destroy"),
      Kind("TCP tunnel", &P::TunnelTcpAdd, &P::TunnelTcpGet, &P::TunnelTcpRemove, nullptr, nullptr),
      Kind("stream", &P::TxStreamAdd, &P::TxStreamGet, &P::TxStreamRemove, "Stream.Create", "Stream.Destroy"),
      Kind("basic trigger", &P::RxTriggerBasicAdd, &P::RxTriggerBasicGet, &P::RxTriggerBasicRemove,
           "Trigger.CreateBasic", "Trigger.Destroy"),
      Kind("size distribution", &P::RxTriggerSizeDistributionAdd, &P::RxTriggerSizeDistributionGet,
           &P::RxTriggerSizeDistributionRemove, "SizeDistribution.Create", "SizeDistribution.Destroy"),
      Kind("basic latency", &P::RxLatencyBasicAdd, &P::RxLatencyBasicGet, &P::RxLatencyBasicRemove,
           "Latency.Basic.Create", "Latency.Basic.Destroy"),
      Kind("latency distribution", &P::RxLatencyDistributionAdd, &P::RxLatencyDistributionGet,
           &P::RxLatencyDistributionRemove, "Latency.Tracker.Create", "Latency.Tracker.Destroy"),
      Kind("out of sequence", &P::RxOutOfSequenceBasicAdd, &P::RxOutOfSequenceBasicGet,
           &P::RxOutOfSequenceBasicRemove, "OutOfSequence.Create", "OutOfSequence.Destroy"),
      Kind("capture", &P::RxCaptureBasicAdd, &P::RxCaptureBasicGet, &P::RxCaptureBasicRemove, "Capture.Add",
           "Capture.Destroy"),
  };
}

// Port serves a simulated server the first time it is called while model_ is null, then creates a
// new port on the given interface each time, so two calls with different interfaces give two ports
// on one server.
class TrellimondPortChildrenTest : public testing_support::PortFixture {
 protected:
  // A server whose interfaces stack four VLAN tags.
  TrellimondPort* Port(const std::string& interface = "trunk-1-1") {
    if (model_ == nullptr) {
      // Only the series is changed from the layout's defaults.
      sim::ServerLayout layout;
      layout.series = "3100";
      Serve(layout);
      // The model serves no PPP: the PPP object of a PPPoE client is
      // answered here.
      stand_in_.answer("PPP.CreateOnTopOfPPPoE", Quorvane::RPC::makeInt64Attribute({7100}));
      // Takes every command the model knows, adds the PPP command answered above, and hands the
      // whole list to the receiver set-up helper so that it covers the PPP command too.
      std::vector<std::string> commands = model_->commandNames();
      commands.push_back("PPP.CreateOnTopOfPPPoE");
      testing_support::AnswerReceiverSetUp(stand_in_, std::move(commands));
    }
    return NewPort(interface);
  }
  // The expected argument text of a command whose only argument is the port's remote id; an id of
  // 12 gives "LIST[INT64[12]]".
  std::string PortArguments(const TrellimondPort* port) const {
    return "LIST[INT64[" + port->getRemoteId().toString() + "]]";
  }
  // Requests sent without waiting have reached the stand-in once a waited
  // request has been answered.
  void Sync() { server_.get()->TimestampGet(); }
};

// For each listed kind, the test adds three children to one port and one to a second port. It
// checks their order, their parent and the create commands. It then shows that removing a child
// through a port that does not own it changes nothing, and that removing the middle child keeps
// the order of the rest.
TEST_F(TrellimondPortChildrenTest, ChildrenAreAddedListedInOrderAndRemovedOneByOne) {
  for (const ChildKind& kind : ListedKinds()) {
    SCOPED_TRACE(kind.name);
    // A fresh server for each kind, so that earlier ports and requests cannot leak into the counts
    // below.
    server_.reset();
    TrellimondPort* port = Port("trunk-1-1");
    TrellimondPort* other = Port("trunk-1-2");
    if (kind.needs_layer2) {
      port->Layer2EthIISet();
      other->Layer2EthIISet();
    }
    EXPECT_TRUE(kind.get(*port).empty());
    // Cleared so that Sent sees only the four create commands.
    stand_in_.clearRequests();

    AbstractObject* first = kind.add(*port);
    AbstractObject* second = kind.add(*port);
    AbstractObject* third = kind.add(*port);
    AbstractObject* elsewhere = kind.add(*other);
    // Children are listed in the order they were added.
    EXPECT_EQ(kind.get(*port), (std::vector<AbstractObject*>{first, second, third}));
    EXPECT_EQ(first->MetaParentGet(), port);
    // Four creates are expected: indexes 0 to 2 come from port and index 3 comes from other. The
    // TCP tunnel has no create command, so it skips this check.
    if (kind.create != nullptr) {
      const std::vector<sim::Request> created = Sent(kind.create);
      // ASSERT stops this kind before created[3] is read when fewer than four creates were sent.
      ASSERT_EQ(created.size(), 4u);
      EXPECT_EQ(created[0].argumentsText, PortArguments(port));
      EXPECT_EQ(created[3].argumentsText, PortArguments(other));
    }

    stand_in_.clearRequests();
    // Removing the other port's child through port leaves both lists as they were. It sends no
    // command either, because the command check below expects only the destroy for second.
    kind.remove(*port, elsewhere);
    EXPECT_EQ(kind.get(*port).size(), 3u);
    EXPECT_EQ(kind.get(*other), std::vector<AbstractObject*>{elsewhere});

    // Removing the middle child leaves first and third in their original order.
    kind.remove(*port, second);
    EXPECT_EQ(kind.get(*port), (std::vector<AbstractObject*>{first, third}));
    // The destroy is sent without waiting, so Sync is needed before it shows up in Commands().
    Sync();
    std::vector<std::string> sent{"Server.GetCurrentTimestamp"};
    // The expected commands are the kind's destroy, if it has one, followed by the timestamp
    // request from Sync. A stream gives {"Stream.Destroy", "Server.GetCurrentTimestamp"}, and a
    // VLAN tag gives only the timestamp request.
    if (kind.destroy != nullptr) sent.insert(sent.begin(), kind.destroy);
    EXPECT_EQ(Commands(), sent);
  }
}

// Each case must throw ConfigError with the exact message and must do so before any request is
// sent or any child is attached. The port has no layer 2 at all, yet the layer-3 getters report
// "Layer 3 not set", so each getter checks only its own layer.
TEST_F(TrellimondPortChildrenTest, LayerChecksRefuseBeforeAnythingIsCreated) {
  struct Case {
    const char* name;
    std::function<void(TrellimondPort&)> call;
    const char* message;
  };
  const Case cases[] = {
      {"VLAN tag", [](TrellimondPort& p) { p.Layer25VlanAdd(); }, "Layer 2 not set"},
      {"PPPoE client", [](TrellimondPort& p) { p.Layer25PPPoEAdd(); }, "Layer 2 not set"},
      {"IPv4", [](TrellimondPort& p) { p.Layer3IPv4Set(); }, "Layer 2 not set"},
      {"IPv6", [](TrellimondPort& p) { p.Layer3IPv6Set(); }, "Layer 2 not set"},
      {"Ethernet get", [](TrellimondPort& p) { p.Layer2EthIIGet(); }, "Layer 2 not set"},
      {"IPv4 get", [](TrellimondPort& p) { p.Layer3IPv4Get(); }, "Layer 3 not set"},
      {"IPv6 get", [](TrellimondPort& p) { p.Layer3IPv6Get(); }, "Layer 3 not set"},
  };
  TrellimondPort* port = Port();
  // Cleared so that the empty-request check after the loop covers only these calls.
  stand_in_.clearRequests();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // catchAs yields an empty result when no ConfigError was thrown, and the ASSERT then stops
    // before what() is read.
    const auto refused = catchAs<ConfigError>([&] { c.call(*port); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(std::string(refused->what()), c.message);
  }
  EXPECT_TRUE(stand_in_.requests().empty());
  EXPECT_TRUE(port->MetaChildrenGet().empty());
}

// A layer can be set only once, and layer 3 holds one address family: once IPv6 is set, setting
// either family throws Layer3AlreadySet.
TEST_F(TrellimondPortChildrenTest, EachLayerIsSetOnceAndLayer3TakesOneFamily) {
  TrellimondPort* port = Port();
  EthernetConfiguration* ethernet = port->Layer2EthIISet();
  EXPECT_EQ(ethernet->MetaParentGet(), port);
  // The second set throws, and the getter still returns the first object.
  EXPECT_THROW(port->Layer2EthIISet(), PrivateExceptions::Layer2AlreadySet);
  EXPECT_EQ(port->Layer2EthIIGet(), ethernet);

  IPv6Configuration* ipv6 = port->Layer3IPv6Set();
  // Layer3AlreadySet is thrown even though the family differs from the one already set.
  const auto refused = catchAs<PrivateExceptions::Layer3AlreadySet>([&] { port->Layer3IPv4Set(); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(std::string(refused->what()), "Layer 3 already set");
  EXPECT_THROW(port->Layer3IPv6Set(), PrivateExceptions::Layer3AlreadySet);
  EXPECT_EQ(port->Layer3IPv6Get(), ipv6);
  // With IPv6 set, the IPv4 getter returns null instead of throwing the "Layer 3 not set" error
  // seen on a port with no layer 3.
  EXPECT_EQ(port->Layer3IPv4Get(), nullptr);
  // Only IPv6.AddIPv6Protocol was sent, with the port id as its only argument; the refused IPv4
  // set sent nothing.
  EXPECT_EQ(OnlyArguments("IPv6.AddIPv6Protocol"), PortArguments(port));
  EXPECT_TRUE(Sent("IPv4.AddIPv4Protocol").empty());

  // A second port checks the IPv4 path the same way.
  TrellimondPort* v4 = Port("trunk-1-2");
  v4->Layer2EthIISet();
  IPv4Configuration* ipv4 = v4->Layer3IPv4Set();
  EXPECT_EQ(v4->Layer3IPv4Get(), ipv4);
  EXPECT_EQ(v4->Layer3IPv6Get(), nullptr);
}

// When the server refuses Stream.Create, the add throws, and no stream or child is left behind on
// the port.
TEST_F(TrellimondPortChildrenTest, FailedCreationOfAChildAddsNothing) {
  TrellimondPort* port = Port();
  stand_in_.handle("Stream.Create", [](const sim::Request&, sim::Reply& reply) {
    // The reply's type chain ends in NotAllowed, which is why the test catches the client
    // exception PrivateExceptions::NotAllowed.
    reply.error({"DomainError", "ConfigError", "NotAllowed"}, "too many streams");
  });
  const auto refused = catchAs<PrivateExceptions::NotAllowed>([&] { port->TxStreamAdd(); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->TypeTextGet(), testing_support::kServerHost);
  EXPECT_TRUE(port->TxStreamGet().empty());
  EXPECT_TRUE(port->MetaChildrenGet().empty());
}

TEST_F(TrellimondPortChildrenTest, FinalisingThePortReleasesItsChildrenInTheFixedOrderBeforePortDestroy) {
  TrellimondPort* port = Port();
  // Creating the snapshot and the history makes them children, so they appear at the end of the
  // finalise log.
  port->ResultGet();
  port->ResultHistoryGet();
  port->Layer2EthIISet();
  port->Layer3IPv4Set();
  const std::vector<ChildKind> kinds = ListedKinds();
  for (const ChildKind& kind : kinds) kind.add(*port);
  // Read before clearing, so that the expected log can begin with one "Capability" entry per
  // capability, which the port releases before its other children.
  const size_t capabilities = port->CapabilityListGet().size();
  stand_in_.clearRequests();
  // Captures log records at level 0, which are later read back through the "Finalizing " prefix.
  testing_support::LogCapture log(0);

  port->GetTrellimondInterface()->PortDestroy(*port);
  Sync();

  std::vector<std::string> expected(capabilities, "Capability");
  for (const char* name : {"CaptureRawPacket", "TriggerSizeDistribution", "TriggerBasic", "OutOfSequence",
                           "LatencyDistribution", "LatencyBasic", "Stream", "TCPTunnel", "TelnetClient",
                           "HTTPMultiServer", "HTTPMultiClient", "HTTPClient", "HTTPServer", "Layer3Configuration",
                           "PPPoEClient", "VLANTag", "Layer2Configuration", "TrellimondPortResultHistory",
                           "TrellimondPortResultSnapshot"}) {
    expected.push_back(name);
  }
  // Turns each name into its log text: "Stream" becomes "Finalizing API::ChildObject<class
  // API::Stream> *".
  for (std::string& name : expected) name = "Finalizing API::ChildObject<class API::" + name + "> *";
  std::vector<std::string> finalized;
  for (const std::string& text : log.texts(0, "Finalizing ")) {
    // Keeps only the records that end in " *"; other "Finalizing " records are dropped.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, " *") == 0) finalized.push_back(text);
  }
  EXPECT_EQ(finalized, expected);
  // Only kinds with a destroy command send one, in the port's finalise order. Port.Destroy follows
  // them, and the timestamp request from Sync comes last. VLAN, PPPoE, the TCP tunnel, the layer
  // configurations and the results send nothing.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"Capture.Destroy", "SizeDistribution.Destroy", "Trigger.Destroy",
                                                  "OutOfSequence.Destroy", "Latency.Tracker.Destroy",
                                                  "Latency.Basic.Destroy", "Stream.Destroy", "Telnet.Client.Destroy",
                                                  "HTTP.MultiServer.Destroy", "HTTP.MultiClient.Destroy",
                                                  "HTTP.Client.Destroy", "HTTP.Server.Destroy", "Port.Destroy",
                                                  "Server.GetCurrentTimestamp"}));
}

}  // namespace
}  // namespace API
