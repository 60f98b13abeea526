// The virtual test server under load and abuse: many clients at once, a
// client that sends what is not a request, a client that never reads its
// replies, and a stop by signal while clients are connected. Whatever one
// client does, the others are served on, and the server stops cleanly.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/message_framing.h"
#include "rpc/pb_codec.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/virtual_server_options.h"
#include "tests/support/raw_wire_client.h"
#include "tests/support/wait_until.h"
#include "tests/support/virtual_server_process.h"

namespace {

namespace rpc = Quorvane::RPC;
namespace mp = Quorvane::RPC::MessageProtocol;

using rpc::RecursiveAttribute;
using testing_support::RawWireClient;
using testing_support::VirtualServerProcess;
using testing_support::WaitUntil;

// Every client here connects over IPv4 loopback.
constexpr char kHost[] = "127.0.0.1";
// Passed to every rpc::Client as its reply timeout in seconds.
constexpr int32_t kTimeout = 10;  // s
// Every hand-built header and garbage frame uses this id, so a refusal can be matched to the frame
// that caused it.
constexpr uint32_t kMessageId = 7;

RecursiveAttribute text(const std::string& value) { return rpc::makeStringAttribute(rpc::makeStringAttributeVector(value)); }
RecursiveAttribute list(std::vector<RecursiveAttribute> elements = {}) { return rpc::makeListAttribute(std::move(elements)); }

// The arguments are always wrapped in one list before the call. Callers below treat a thrown
// std::exception as a failed command.
RecursiveAttribute Ask(rpc::Client& client, const std::string& command, std::vector<RecursiveAttribute> arguments = {}) {
  rpc::ReplyFuture reply = client.call(command, list(std::move(arguments)));
  return rpc::checkReplyValue(client, rpc::waitReply(client, reply));
}

// The first test interface the server reports.
rpc::RemoteId FirstInterface(rpc::Client& client) {
  // Element 0 of the reply is the first physical interface, and its element 2 holds the packed ids
  // of its test interfaces. Each at() throws std::out_of_range when a level is missing.
  const RecursiveAttribute physical = Ask(client, "Server.GetInterfaces").elements<RecursiveAttribute>().at(0);
  std::vector<rpc::RemoteId> ids;
  rpc::unpackRemoteIds(physical.elements<RecursiveAttribute>().at(2), ids);
  return ids.at(0);
}

// A fixed seed gives the same bytes on every run. Each byte takes the low eight bits of one draw.
std::string RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

// Builds only a header, without a payload, so each header field can be made invalid on its own.
std::string Header(uint8_t version, uint16_t options, uint32_t length) {
  std::string out(mp::kHeaderSize, '\0');
  mp::MessageHeader header;
  header.version = version;
  header.options = options;
  header.messageId = kMessageId;
  header.length = length;
  header.write(&out[0]);
  return out;
}

// Runs commands on a client of its own until told to stop, counting how
// they end.
class BystanderClient {
 public:
  // The thread starts in the body, after every member it reads (client_, stop_, served_, mutex_,
  // failures_) has been constructed.
  explicit BystanderClient(uint16_t port) : client_(kHost, port, kTimeout) {
    thread_ = std::thread([this] {
      while (!stop_) {
        try {
          Ask(client_, "Server.GetCurrentTimestamp");
          ++served_;
        } catch (const std::exception& e) {
          std::lock_guard<std::mutex> lock(mutex_);
          failures_.push_back(e.what());
          // The loop ends at the first failure, so served() stops growing and the failure stays
          // recorded for finish.
          return;
        }
      }
    });
  }
  // Joins the thread, so the loop never outlives the members it uses.
  ~BystanderClient() { finish(); }
  // Stops the loop; returns the failures it met.
  std::vector<std::string> finish() {
    // stop_ is checked only between commands, so finish waits for the command in flight, up to the
    // client's timeout.
    stop_ = true;
    // The joinable check makes a second call, as from the destructor after an explicit finish,
    // return without joining again.
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
  }
  int served() const { return served_; }

 private:
  rpc::Client client_;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::mutex mutex_;
  std::vector<std::string> failures_;  // guarded by mutex_
  std::thread thread_;
};

class VirtualServerRobustnessTest : public testing::Test {
 protected:
  static constexpr size_t kMaxQueued = 65536;
  // Each test gets a new server process. Its 64 KiB queue limit is what the never-reading client
  // must exceed.
  VirtualServerProcess process_{{"--control", "--threads", "4", "--max-queued", std::to_string(kMaxQueued)}};
};

TEST_F(VirtualServerRobustnessTest, SixteenClientsAtOnceEachReadBackWhatTheySet) {
  constexpr int kClients = 16;
  constexpr int kRounds = 100;
  std::atomic<int> mismatches{0};
  std::mutex mutex;
  std::vector<std::string> errors;
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      try {
        rpc::Client client(kHost, process_.port(), kTimeout);
        // Every client creates its own port on the same first interface, named by its index.
        const rpc::RemoteId port = rpc::unpackRemoteId(
            Ask(client, "Port.Create", {FirstInterface(client).pack(), text("client-" + std::to_string(c))}));
        for (int k = 0; k < kRounds; ++k) {
          // Client c sets 64 + 100c through 64 + 100c + 99 (client 2, round 5 sets 269), so no two
          // clients ever set the same value.
          const int mdl = 64 + 100 * c + k;
          Ask(client, "Port.SetMDL", {port.pack(), rpc::makeIntAttribute({mdl})});
          if (Ask(client, "Port.GetMDL", {port.pack()}).elements<int>().at(0) != mdl) ++mismatches;
        }
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(mutex);
        errors.push_back(e.what());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
  EXPECT_EQ(mismatches, 0);

  rpc::Client client(kHost, process_.port(), kTimeout);
  // Element 1 of Server.GetUsers must hold a single entry, because all ports share one interface,
  // and that entry must list all 16 port names.
  const RecursiveAttribute users = Ask(client, "Server.GetUsers").elements<RecursiveAttribute>().at(1);
  ASSERT_EQ(users.elements<RecursiveAttribute>().size(), 1u) << "one interface has ports";
  EXPECT_EQ(users.elements<RecursiveAttribute>()[0].elements<std::string>().size(), static_cast<size_t>(kClients));
}

// kClosed means the server ends the connection; kRefused means it answers with an error record and
// reads on.
enum class Outcome { kClosed, kRefused };

struct GarbageCase {
  std::string name;
  std::string bytes;
  Outcome outcome;
  std::string typeName;  // the most specific name of the error record (kRefused)
};

std::vector<GarbageCase> GarbageCases() {
  // One byte over the default request limit.
  const uint32_t past_limit = static_cast<uint32_t>(sim::VirtualServerOptions::kDefaultMaxRequestBytes + 1);
  // Seed 7 fixes the bytes, so a failure repeats on every run.
  std::string random = RandomBytes(4096, 7);
  random[0] = 0x7f;  // certainly not a version-1 header
  // Faults in the header close the connection. Frames whose header is sound but whose payload
  // cannot be decoded, has the wrong shape, names no known command or has wrong arguments are
  // answered with code 101.
  return {
      {"random bytes", random, Outcome::kClosed, ""},
      {"a length past the request limit", Header(1, 0, past_limit) + std::string(64, 'x'), Outcome::kClosed, ""},
      {"a length shorter than a header", Header(1, 0, 5), Outcome::kClosed, ""},
      {"another protocol version", Header(2, 0, 12), Outcome::kClosed, ""},
      {"header options set", Header(1, 1, 12), Outcome::kClosed, ""},
      {"a payload that is no PbMessage", RawWireClient::frameOf(kMessageId, "\xff\xff\xff\xff"), Outcome::kRefused,
       "MalformedRequest"},
      {"a request of the wrong shape",
       RawWireClient::frameOf(kMessageId, rpc::encodePbMessage(list({rpc::makeIntAttribute({1})}))),
       Outcome::kRefused, "MalformedRequest"},
      {"a command name of the wrong kind",
       RawWireClient::frameOf(kMessageId, rpc::encodePbMessage(list({rpc::makeIntAttribute({1}), list()}))),
       Outcome::kRefused, "MalformedRequest"},
      {"a compressed payload that does not inflate",
       RawWireClient::frameOf(kMessageId, "not zlib at all", mp::kFlagCompressed), Outcome::kRefused,
       "MalformedRequest"},
      {"an unknown command", RawWireClient::requestFrame(kMessageId, "No.Such.Command", list()), Outcome::kRefused,
       "UnknownCommand"},
      {"arguments of the wrong kind", RawWireClient::requestFrame(kMessageId, "Port.SetMDL", list({text("x")})),
       Outcome::kRefused, "InvalidConfig"},
  };
}

TEST_F(VirtualServerRobustnessTest, WhatIsNotARequestTouchesOnlyTheClientThatSentIt) {
  BystanderClient bystander(process_.port());
  // The bystander must be served before the garbage starts, so its later progress shows that
  // service went on.
  ASSERT_TRUE(WaitUntil([&] { return bystander.served() > 0; })) << "the bystander is served before";
  for (const GarbageCase& garbage : GarbageCases()) {
    SCOPED_TRACE(garbage.name);
    RawWireClient sender(process_.port());
    ASSERT_TRUE(sender.send(garbage.bytes));
    if (garbage.outcome == Outcome::kClosed) {
      EXPECT_TRUE(sender.closedByPeer()) << "the connection is closed";
      continue;
    }
    const auto refusal = sender.readFrame();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->messageId, kMessageId);
    EXPECT_EQ(refusal->code, 101);
    // Element 0 of the error record lists type names, and the most specific name comes last.
    const auto& names = refusal->value.elements<RecursiveAttribute>().at(0).elements<std::string>();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), garbage.typeName);
    // A normal request on the same connection shows that the refused frame left the framing
    // intact.
    const auto next = sender.ask(kMessageId + 1, "Server.GetCurrentTimestamp", list());
    ASSERT_TRUE(next.has_value()) << "the connection reads on";
    EXPECT_EQ(next->messageId, kMessageId + 1);
    EXPECT_EQ(next->code, 100);
  }
  const int before = bystander.served();
  // Served again after every case, not only before them.
  EXPECT_TRUE(WaitUntil([&] { return bystander.served() > before; })) << "and after";
  // An empty list means no bystander command failed at any point.
  EXPECT_TRUE(bystander.finish().empty());
  EXPECT_TRUE(process_.running());
}

TEST_F(VirtualServerRobustnessTest, AClientThatNeverReadsIsDisconnectedPastTheWriteLimit) {
  constexpr int kRequests = 400;
  RawWireClient reader_of_nothing(process_.port(), 4096);
  // Large incompressible replies, so that a few fill every buffer between.
  const auto scripted = reader_of_nothing.ask(
      1, "VirtualServer.Script",
      list({text("Server.GetType"), text("value"), text(RandomBytes(256 * 1024, 11)), rpc::makeIntAttribute({0})}));
  ASSERT_TRUE(scripted.has_value());
  ASSERT_EQ(scripted->code, 100);
  for (uint32_t i = 0; i < kRequests; ++i) {
    // Sending fails once the server has reset the connection, which ends the loop early.
    if (!reader_of_nothing.send(RawWireClient::requestFrame(100 + i, "Server.GetType", list()))) break;
  }
  EXPECT_TRUE(reader_of_nothing.closedByPeer(std::chrono::seconds(30)));

  rpc::Client other(kHost, process_.port(), kTimeout);
  // A new client on the same server is still answered.
  EXPECT_NO_THROW(Ask(other, "Server.GetCurrentTimestamp"));
  EXPECT_TRUE(process_.running());
}

class VirtualServerStopTest : public testing::TestWithParam<int> {};

TEST_P(VirtualServerStopTest, TheSignalStopsTheServerWithExitCodeZeroWhileClientsAreConnected) {
  VirtualServerProcess process({"--control", "--threads", "2"});
  rpc::Client idle(kHost, process.port(), kTimeout);
  RawWireClient waiting(process.port());
  const auto scripted = waiting.ask(
      1, "VirtualServer.Script", list({text("Server.GetType"), text("withhold"), list(), rpc::makeIntAttribute({0})}));
  ASSERT_TRUE(scripted.has_value());
  ASSERT_EQ(scripted->code, 100);
  ASSERT_TRUE(waiting.send(RawWireClient::requestFrame(2, "Server.GetType", list())));  // never answered
  // One served command shows that the rpc client is connected before the stop.
  EXPECT_EQ(Ask(idle, "Server.GetCurrentTimestamp").elements<int64_t>().size(), 1u);

  // Sends the test's signal and returns the exit code, or nothing when the process has not
  // stopped.
  const std::optional<int> code = process.stop(GetParam());
  ASSERT_TRUE(code.has_value()) << "the server did not stop";
  EXPECT_EQ(*code, 0);
  EXPECT_TRUE(waiting.closedByPeer());
  // The rpc client must notice that its connection has ended, within 10 s.
  EXPECT_TRUE(idle.waitUntilStopped(std::chrono::seconds(10))) << "the client saw its connection end";
}

INSTANTIATE_TEST_SUITE_P(Signals, VirtualServerStopTest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                           // Names each instance after its signal, so a failure shows which signal
                           // it was.
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
