// The virtual test server as a program, driven through the C++ API as a
// script would drive a test server: discovery, ports and their counters,
// packet dumps, scripted errors and removal. The server runs on a manual
// clock that the tests move through the control channel, so every counter
// is known in advance.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include <iterator>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/server/packet_dump.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "api/server/trellimond_port_result_snapshot.h"
#include "api/server/trellimond_server.h"
#include "api/trellimond.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/recursive_attribute.h"
#include "tests/support/catch.h"
#include "tests/support/model_server_fixture.h"
#include "tests/support/pcap_reader.h"
#include "tests/support/virtual_server_process.h"

namespace {

namespace rpc = Quorvane::RPC;

using rpc::RecursiveAttribute;
using testing_support::VirtualServerProcess;
using testing_support::WaitUntil;
using Strings = std::vector<std::string>;

// Each test starts its own virtual server process and drives it two ways. The API singleton root_
// connects to it, creates ports and dumps, and reads results the way a user script would. A raw
// RPC client on the same port sends VirtualServer commands that move the clock, script errors, set
// impairments and read the request log. On the manual clock, counters change only on Advance, so
// each expected count follows from the elapsed model time. The layout tests start the process with
// other command-line options and connect through the root alone.
constexpr char kHost[] = "127.0.0.1";
// This is the ServerAdd timeout: ten seconds in nanoseconds, unlike the control timeout in
// seconds.
constexpr int64_t kTimeout = 10000000000;  // ns
constexpr int32_t kControlTimeout = 10;    // s
// The model's clock at start; TimestampGet reports this value before any Advance.
constexpr int64_t kStartTime = 1700000000000000000;
constexpr int64_t kSecond = 1000000000;
constexpr int64_t kMs = 1000000;

// Wraps a single string as a string attribute, the form that command and setting names take in
// Control arguments.
RecursiveAttribute text(const std::string& value) { return rpc::makeStringAttribute(rpc::makeStringAttributeVector(value)); }

// Binary mode keeps pcap bytes unchanged; a file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A server on a manual clock with the control commands listed, so that a
// plain RPC client can send them; every test leaves the process-wide root
// without servers.
class VirtualServerApiTest : public testing::Test {
 protected:
  // process_ is declared before control_, so the process is running and its port is known by the
  // time control_ connects to it.
  explicit VirtualServerApiTest(const Strings& options = {"--clock", "manual", "--list-control", "--threads", "4"})
      : process_(options), control_(kHost, process_.port(), kControlTimeout) {}
  // The root is process-wide, so without this step a server left by one test would still be
  // counted in the next.
  void TearDown() override { root_->ServerRemoveAll(); }

  // Connects the library to the same process that control_ talks to.
  API::TrellimondServer* Add() { return root_->ServerAdd(kHost, process_.port(), kTimeout); }

  // The reply is checked, so a refused control command throws here; the impairment test relies on
  // this with EXPECT_ANY_THROW.
  RecursiveAttribute Control(const std::string& command, std::vector<RecursiveAttribute> arguments = {}) {
    rpc::ReplyFuture reply = control_.call(command, rpc::makeListAttribute(std::move(arguments)));
    return rpc::checkReplyValue(control_, rpc::waitReply(control_, reply));
  }
  // Moves the manual clock forward by ns; nothing is counted between these calls.
  void Advance(int64_t ns) { Control("VirtualServer.Advance", {rpc::makeInt64Attribute({ns})}); }

  // The commands of the requests the server logged, in order.
  Strings Logged() {
    Strings commands;
    const RecursiveAttribute log = Control("VirtualServer.Requests");
    for (const RecursiveAttribute& entry : log.elements<RecursiveAttribute>()) {
      // Each log entry is a list whose third element holds the command name as its first string.
      commands.push_back(entry.elements<RecursiveAttribute>().at(2).elements<std::string>().at(0));
    }
    return commands;
  }
  size_t LoggedCount(const std::string& command) {
    const Strings commands = Logged();
    return static_cast<size_t>(std::count(commands.begin(), commands.end(), command));
  }

  // What the server holds of `dump`, read part by part as a client would.
  std::string Served(const API::PacketDump& dump) {
    std::string bytes;
    for (;;) {
      // Asks for up to 1 << 20 bytes, using the length received so far as the offset; an empty
      // chunk marks the end of the dump.
      const RecursiveAttribute part =
          Control("PacketDump.DownloadPart", {dump.getRemoteId().pack(),
                                              rpc::makeInt64Attribute({static_cast<int64_t>(bytes.size())}),
                                              rpc::makeIntAttribute({1 << 20})});
      const std::string& chunk = part.elements<std::string>().at(0);
      if (chunk.empty()) return bytes;
      bytes += chunk;
    }
  }

  VirtualServerProcess process_;
  rpc::Client control_;
  API::Trellimond* root_ = API::Trellimond::InstanceGet();
};

TEST_F(VirtualServerApiTest, AConnectedServerReportsTheDefaultLayoutAndTheModelsTime) {
  API::TrellimondServer* server = Add();
  EXPECT_EQ(root_->ServerCount(), 1u);
  EXPECT_EQ(server->InterfaceNamesGet(),
            (Strings{"trunk-1-1", "trunk-1-2", "trunk-1-3", "trunk-1-4", "nontrunk-1", "usb-1"}));
  EXPECT_EQ(server->TimestampGet(), kStartTime);
  // The timestamp moves by exactly the amount advanced.
  Advance(5 * kSecond);
  EXPECT_EQ(server->TimestampGet(), kStartTime + 5 * kSecond);
  root_->ServerRemove(*server);
  EXPECT_EQ(root_->ServerCount(), 0u);
}

TEST_F(VirtualServerApiTest, PortSettingsAndCountersFollowTheManualClock) {
  API::TrellimondServer* server = Add();
  API::TrellimondPort* port = server->PortCreate("trunk-1-1");
  // 1518 is the default MDL and 9216 is its ceiling, so the 9000 set next lies within range.
  EXPECT_EQ(port->MDLGet(), 1518u);
  EXPECT_EQ(port->MDLMaximumGet(), 9216u);
  port->MDLSet(9000);
  EXPECT_EQ(port->MDLGet(), 9000u);

  port->Start();
  Advance(2 * kSecond);  // 1000 unicast and 10 broadcast frames a second
  API::TrellimondPortResultSnapshot* snapshot = port->ResultGet();
  EXPECT_EQ(snapshot->RxUnicastGet()->PacketCountGet(), 2000);
  EXPECT_EQ(snapshot->RxBroadcastGet()->PacketCountGet(), 20);
  // 2000 unicast plus 20 broadcast frames give 2020 in total.
  EXPECT_EQ(snapshot->RxAllGet()->PacketCountGet(), 2020);
  EXPECT_EQ(snapshot->TimestampGet(), kStartTime + 2 * kSecond);

  port->Stop();
  Advance(3 * kSecond);
  // Refresh re-reads the snapshot: the timestamp reaches 5 s while the counts stay at 2020.
  snapshot->Refresh();
  EXPECT_EQ(snapshot->RxAllGet()->PacketCountGet(), 2020) << "a stopped port counts nothing";
  EXPECT_EQ(snapshot->TimestampGet(), kStartTime + 5 * kSecond);
}

TEST_F(VirtualServerApiTest, ADownloadedPacketDumpIsThePcapStreamTheServerRecorded) {
  // The port number in the name keeps concurrent test processes from writing one file.
  const std::string file = testing::TempDir() + "virtual_server_dump_" + std::to_string(process_.port()) + ".pcap";
  API::TrellimondServer* server = Add();
  API::PacketDump* dump = server->PacketDumpCreate("trunk-1-1");
  dump->Start(file);
  Advance(kSecond);  // 100 frames of 60, 98, 590 and 1514 bytes in turn
  const std::string served = Served(*dump);
  // The library's file is compared with what the server serves, so the test first waits up to 20 s
  // for the file to reach the served size.
  ASSERT_TRUE(WaitUntil([&] { return dump->FileSizeGet() == static_cast<int64_t>(served.size()); },
                        std::chrono::seconds(20)))
      << dump->FileSizeGet() << " of " << served.size() << " bytes";
  dump->Stop();
  const std::string bytes = ReadFile(file);
  // The file is removed before the checks, so a failed check leaves no file behind.
  std::remove(file.c_str());
  EXPECT_EQ(bytes, served);

  testing_support::PcapReader reader;
  const auto parsed = reader.read(bytes);
  ASSERT_TRUE(parsed.has_value()) << reader.error();
  EXPECT_EQ(parsed->magic, 0xa1b2c3d4u);
  EXPECT_EQ(parsed->versionMajor, 2);
  EXPECT_EQ(parsed->versionMinor, 4);
  EXPECT_EQ(parsed->linkType, 1u);
  ASSERT_EQ(parsed->records.size(), 100u);
  const uint32_t sizes[] = {60, 98, 590, 1514};
  for (size_t i = 0; i < parsed->records.size(); ++i) {
    SCOPED_TRACE(i);
    const testing_support::PcapRecord& record = parsed->records[i];
    // Frames come every 10 ms, the first at 10 ms, so record i is at kStartTime + (i + 1) * 10 ms.
    const int64_t at = kStartTime + static_cast<int64_t>(i + 1) * 10 * kMs;
    EXPECT_EQ(record.seconds, static_cast<uint32_t>(at / kSecond));
    // The fraction is the nanosecond remainder divided by 1000, which means microseconds as the
    // magic 0xa1b2c3d4 implies.
    EXPECT_EQ(record.fraction, static_cast<uint32_t>(at % kSecond / 1000));
    // Sizes cycle through the four lengths, so record 5 is 98 bytes.
    EXPECT_EQ(record.originalLength, sizes[i % 4]);
    EXPECT_EQ(record.capturedLength, record.originalLength);
    EXPECT_EQ(record.bytes.size(), record.capturedLength);
  }
}

TEST_F(VirtualServerApiTest, AScriptedErrorReachesTheCallerAsItsApiException) {
  API::TrellimondServer* server = Add();
  API::TrellimondPort* port = server->PortCreate("trunk-1-2");
  // Port.SetMDL is scripted to fail once (count 1) with an error whose type path ends in
  // InvalidConfig and whose text is scripted refusal.
  Control("VirtualServer.Script",
          {text("Port.SetMDL"), text("error"),
           rpc::makeListAttribute({rpc::makeStringAttribute({"DomainError", "ConfigError", "InvalidConfig"}),
                                   text("scripted refusal")}),
           rpc::makeIntAttribute({1})});
  // The error's type path reaches the caller as API::ConfigError.
  const auto error = testing_support::catchAs<API::ConfigError>([&] { port->MDLSet(2000); });
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(std::string(error->what()).find("scripted refusal"), std::string::npos) << error->what();
  EXPECT_EQ(port->MDLGet(), 1518u) << "the model never saw the scripted request";
  port->MDLSet(2000);  // the script was for one request only
  EXPECT_EQ(port->MDLGet(), 2000u);
}

TEST_F(VirtualServerApiTest, TheControlChannelSetsImpairmentsAndTheLinkTiming) {
  const auto impairment = [&](const std::string& kind, int32_t sender, int32_t receiver, int64_t every) {
    return Control("VirtualServer.SetImpairment",
                   {text(kind), rpc::makeIntAttribute({sender}), rpc::makeIntAttribute({receiver}),
                    rpc::makeInt64Attribute({every})});
  };
  const auto network = [&](const std::string& setting, int64_t value) {
    return Control("VirtualServer.SetNetwork", {text(setting), rpc::makeInt64Attribute({value})});
  };
  // Loss, reorder and duplicate on interfaces 0 to 5 with a non-negative every are accepted; an
  // unknown kind, an interface outside 0 to 5, a negative every and missing arguments are refused.
  EXPECT_NO_THROW(impairment("loss", 0, 1, 100));
  EXPECT_NO_THROW(impairment("reorder", 1, 0, 3));
  EXPECT_NO_THROW(impairment("duplicate", 0, 1, 0));
  EXPECT_ANY_THROW(impairment("corrupt", 0, 1, 2));
  EXPECT_ANY_THROW(impairment("loss", -1, 1, 2));
  EXPECT_ANY_THROW(impairment("loss", 0, 6, 2)) << "the default layout has six test interfaces";
  EXPECT_ANY_THROW(impairment("loss", 0, 1, -2));
  EXPECT_ANY_THROW(Control("VirtualServer.SetImpairment", {text("loss"), rpc::makeIntAttribute({0})}));
  // A delay of 20000 and a jitter of 500 are accepted; a negative delay and a two-second jitter
  // are refused.
  EXPECT_NO_THROW(network("link.delay", 20000));
  EXPECT_NO_THROW(network("link.jitter", 500));
  EXPECT_ANY_THROW(network("link.delay", -1));
  EXPECT_ANY_THROW(network("link.jitter", 2 * kSecond));
  EXPECT_NO_THROW(Control("VirtualServer.Reset"));
}

TEST_F(VirtualServerApiTest, RemovingTheServerDestroysWhatItCreatedThere) {
  API::TrellimondServer* server = Add();
  server->PortCreate("trunk-1-1");
  server->PortCreate("usb-1");
  server->PacketDumpCreate("nontrunk-1");
  // The log is cleared so that only the requests caused by the removal are counted.
  Control("VirtualServer.ClearRequests");
  const auto connections = [&] { return Control("VirtualServer.Connections").elements<int64_t>().at(0); };
  EXPECT_EQ(connections(), 2) << "the library's and the control channel's";
  root_->ServerRemove(*server);
  // The removals are sent without waiting for their replies; a closed
  // connection stops counting only once what it sent is served.
  EXPECT_TRUE(WaitUntil([&] { return connections() == 1; }));
  // The two ports and one dump created above are each destroyed exactly once.
  EXPECT_EQ(LoggedCount("Port.Destroy"), 2) << testing::PrintToString(Logged());
  EXPECT_EQ(LoggedCount("PacketDump.Destroy"), 1) << testing::PrintToString(Logged());
  // The second element of the GetUsers reply holds the ports.
  const RecursiveAttribute users = Control("Server.GetUsers");
  EXPECT_TRUE(users.elements<RecursiveAttribute>().at(1).elements<RecursiveAttribute>().empty())
      << "no ports left on the server";
}

// The layout and the id form come from the command line.
struct LayoutCase {
  // This is the value of --layout. A kind with :n gives a trunk n ports, and each trunk gets its
  // own number: trunk:2,trunk gives trunk-1-1, trunk-1-2 and trunk-2-1.
  const char* layout;
  // This is the value of --ids; text gives text remote ids, which the test checks with isText.
  const char* ids;
  Strings interfaces;
};

class VirtualServerLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(VirtualServerLayoutTest, DiscoveryFindsTheInterfacesOfTheLayoutGiven) {
  VirtualServerProcess process({"--layout", GetParam().layout, "--ids", GetParam().ids, "--threads", "2"});
  API::Trellimond* root = API::Trellimond::InstanceGet();
  // This test has no fixture, so it uses the root directly and empties it itself at the end.
  API::TrellimondServer* server = root->ServerAdd(kHost, process.port(), kTimeout);
  EXPECT_EQ(server->InterfaceNamesGet(), GetParam().interfaces);
  API::TrellimondPort* port = server->PortCreate(GetParam().interfaces.back());
  EXPECT_EQ(port->getRemoteId().isText(), std::string(GetParam().ids) == "text");
  root->ServerRemoveAll();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, VirtualServerLayoutTest,
    testing::Values(LayoutCase{"trunk:4,nontrunk,usb", "integer",
                               {"trunk-1-1", "trunk-1-2", "trunk-1-3", "trunk-1-4", "nontrunk-1", "usb-1"}},
                    LayoutCase{"trunk:2,trunk,usb", "text", {"trunk-1-1", "trunk-1-2", "trunk-2-1", "usb-1"}},
                    LayoutCase{"nontrunk,nontrunk", "text", {"nontrunk-1", "nontrunk-2"}}));

}  // namespace
