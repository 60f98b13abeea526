// Requests the server model must refuse, and its state shared between the
// stand-in server's thread and the test's threads.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/argument_reader.h"
#include "sim/server_model.h"
#include "tests/support/model_connection.h"

namespace {

using Quorvane::RPC::makeInt64Attribute;
using Quorvane::RPC::makeListAttribute;
using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::counterTable;
using testing_support::int32Node;
using testing_support::int32Of;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::listOf;
using testing_support::ModelConnection;
using testing_support::textNode;

using Names = std::vector<std::string>;

// Every malformed request gets the same three type names. Only the start of each message is
// compared, so prefixes such as "Unknown interface " match messages that go on to name the id.
TEST(ServerModelRequestCheckTest, MalformedRequestsGetInvalidConfigRecordsNamingTheFault) {
  ModelConnection bench;
  const RemoteId interface = bench.model().interfaceIds()[0];
  const RemoteId port = bench.createPort();
  const RemoteId dump = Quorvane::RPC::unpackRemoteId(bench.ask("PacketDump.Create", {interface.pack()}));
  // A default-constructed attribute is not a list, unlike the empty list in the first case.
  const RecursiveAttribute no_elements = RecursiveAttribute();
  const struct {
    const char* command;
    RecursiveAttribute arguments;
    const char* message;
  } cases[] = {
      {"Port.GetMDL", makeListAttribute({}), "Port.GetMDL: argument 0 is missing"},
      {"Port.GetMDL", no_elements, "Port.GetMDL: the arguments are not a list"},
      {"Port.GetMDL", makeListAttribute({int32Node(1)}),
       "Port.GetMDL: argument 0 must be one id (INT64 or STRING)"},
      {"Port.GetMDL", makeListAttribute({makeInt64Attribute({1, 2})}), "Port.GetMDL: argument 0 must be one id"},
      {"Port.GetMDL", makeListAttribute({makeListAttribute({port.pack()})}),
       "Port.GetMDL: argument 0 must be one id (INT64 or STRING)"},
      {"Port.GetMDL", makeListAttribute({textNode("17")}), "Unknown port 17"},
      {"Port.SetMDL", makeListAttribute({port.pack()}), "Port.SetMDL: argument 1 is missing"},
      {"Port.SetMDL", makeListAttribute({port.pack(), int64Node(1500)}), "Port.SetMDL: argument 1 must be one INT32"},
      {"Port.Create", makeListAttribute({interface.pack(), textNode("")}),
       "Port.Create: the client identification is empty"},
      {"Port.Create", makeListAttribute({interface.pack(), textNode(std::string(513, 'u'))}),
       "Port.Create: argument 1 is longer than 512 bytes"},
      {"Port.Create", makeListAttribute({port.pack(), textNode("a@b")}), "Unknown interface "},
      {"Server.StartPorts", makeListAttribute({int32Node(1)}),
       "Server.StartPorts: argument 0 must be a list of ids (INT64 or STRING)"},
      {"Server.StartPorts", makeListAttribute({makeInt64Attribute(std::vector<int64_t>(4097, 1))}),
       "Server.StartPorts: argument 0 holds 4097 ids, more than 4096"},
      {"PacketDump.DownloadPart", makeListAttribute({dump.pack(), int32Node(0), int32Node(10)}),
       "PacketDump.DownloadPart: argument 1 must be one INT64"},
      {"Schedule.Start", makeListAttribute({port.pack()}), "Unknown Schedule "},
  };
  // The refused cases include: an INT32 in place of an id, an INT64 array with two ids, a nested
  // list, the text id "17" naming no port, an INT64 where SetMDL needs INT32, a 513-byte
  // identification (the limit is 512), 4097 ids (the limit is 4096), and a port id where an
  // interface or schedule is expected.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + Quorvane::RPC::describeAttribute(c.arguments));
    const auto error = bench.refusalWith(c.command, c.arguments);
    EXPECT_EQ(error.typeNames(), (Names{"DomainError", "ConfigError", "InvalidConfig"}));
    // compare(0, n, prefix) == 0 holds only when the message starts with the prefix. On a mismatch
    // the full message is printed.
    EXPECT_EQ(error.message().compare(0, std::string(c.message).size(), c.message), 0) << error.message();
  }
  // Nothing changed and the server still answers.
  EXPECT_EQ(int32Of(bench.ask("Port.GetMDL", {port.pack()})), 1518);
  EXPECT_EQ(bench.model().portIds(), std::vector<RemoteId>{port});
  EXPECT_FALSE(bench.model().port(port)->started());
  EXPECT_EQ(int64Of(bench.ask("Server.GetCurrentTimestamp")), bench.model().layout().startTime);
}

// With text ids, the INT64 id 1 names no port and is reported as unknown. The text id returned by
// createPort works.
TEST(ServerModelRequestCheckTest, IdsOfTheOtherFormNameNothing) {
  sim::ServerLayout layout;
  layout.idForm = sim::IdForm::Text;
  ModelConnection bench(layout);
  const RemoteId port = bench.createPort();
  ASSERT_TRUE(port.isText());
  EXPECT_EQ(bench.refusal("Port.Start", {RemoteId(int64_t{1}).pack()}).message(), "Unknown port 1");
  bench.ask("Port.Start", {port.pack()});
}

// Three threads share the model: one advances the clock, one reads the port directly, and this
// thread reads the counters through the client.
TEST(ServerModelRequestCheckTest, AdvancingWhileAClientReadsKeepsCountersConsistent) {
  ModelConnection bench;
  const RemoteId port = bench.createPort();
  bench.ask("Port.Start", {port.pack()});
  constexpr int kSteps = 200;
  std::thread clock([&] {
    for (int i = 0; i < kSteps; ++i) bench.model().advance(std::chrono::milliseconds(1));
  });
  std::thread inspector([&] {
    // The results are discarded. This loop only makes the model be read while the clock moves.
    for (int i = 0; i < kSteps; ++i) bench.model().port(port);
  });
  int64_t previous = 0;
  for (int i = 0; i < kSteps; ++i) {
    const auto& result = listOf(bench.ask("Port.GetCounters", {port.pack()}));
    // The second entry of the reply holds a list whose first element is a counter table. The count
    // is read at key 100 and must never fall between reads.
    const int64_t packets = counterTable(listOf(result.at(1)).at(0)).at(100);
    EXPECT_GE(packets, previous);
    previous = packets;
  }
  // Both threads are joined before the final check, so all 200 one-millisecond steps have run.
  clock.join();
  inspector.join();
  // A total equal to kSteps means one unicast packet is counted for each one-millisecond step.
  EXPECT_EQ(bench.model().port(port)->totals(sim::PortModel::kUnicast).packets, kSteps);
}

}  // namespace
