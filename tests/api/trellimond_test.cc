/*
 * Tests the process-wide Trellimond root: adding, listing and removing servers and hubs, how
 * failed connections become API exception classes, how bulk start, stop and refresh calls are
 * split into commands per server or per object, and how the root is finalised. Each test talks to
 * sim::StandInServer peers on the loopback address. These peers record every request, so a test
 * can check command names, their order and their argument text. The fixture strips servers and
 * hubs from the shared root after each test. Tests of DestroyInstance run in a forked child, so
 * the ended root never reaches the rest of the run.
 */
#include "api/trellimond.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/mobile/assemblarium.h"
#include "api/mobile/wandernode.h"
#include "api/schedule/schedule_group.h"
#include "api/server/legacy_server_probe.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_snapshot.h"
#include "api/server/trellimond_server.h"
#include "sim/server_model.h"
#include "sim/stand_in_server.h"
#include "tests/support/blocked_listener.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/schedule_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using Quorvane::RPC::makeInt64Attribute;

constexpr char kHost[] = "127.0.0.1";
// Passed as the timeout to ServerAdd and AssemblariumAdd; the failure cases pass 1000000000
// instead so that a peer that never answers gives up sooner.
constexpr int64_t kTimeout = 5000000000;

// A modelled test server on the stand-in.
struct ModelledServer {
  sim::StandInServer stand_in;
  sim::ServerModel model;
  // stand_in is declared first, so it already exists when model attaches to it and is destroyed
  // only after model.
  ModelledServer() { model.attach(stand_in); }
};

// A stand-in hub whose clock runs `ahead` nanoseconds past its start time
// answer: it starts agents at hub time 1000 + `lead` and reads 1000.
struct StandInHub {
  sim::StandInServer stand_in;
  explicit StandInHub(int64_t lead = 0) {
    // Worked example: with lead 5000000000 the hub reports a start of 1000 + 5000000000 and a
    // current time of 1000, so the start lies exactly `lead` nanoseconds after the hub's now.
    stand_in.answer("AssemblariumDaemon.StartMobileDevices", makeInt64Attribute({1000 + lead}));
    stand_in.answer("AssemblariumDaemon.GetCurrentTimestamp", makeInt64Attribute({1000}));
    // Prepare and Destroy simply succeed, so WandernodesPrepare and the release of agents at the
    // end of a test do not fail.
    stand_in.handle("MobileDevice.Prepare", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
    stand_in.handle("MobileDevice.Destroy", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  }
};

// Wall-clock nanoseconds since the epoch, the same base as the start times WandernodesStart
// returns.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Every test leaves the process-wide root without servers, hubs or groups'
// members behind it.
class TrellimondTest : public testing::Test {
 protected:
  // The root is shared by every test, so servers and hubs from one test must go before the next;
  // schedule groups are not removed, which is why the group test only looks at the last group.
  void TearDown() override {
    root_->ServerRemoveAll();
    root_->AssemblariumRemoveAll();
  }
  Trellimond* root_ = Trellimond::InstanceGet();
};

TEST_F(TrellimondTest, OneRootPerProcess) {
  // Every call yields the same object, and the root has no parent.
  EXPECT_EQ(Trellimond::InstanceGet(), root_);
  EXPECT_EQ(root_->APIVersionGet(), "2.21.0");
  EXPECT_EQ(root_->ParentGet(), nullptr);
}

TEST_F(TrellimondTest, ServersAreAddedListedAndRemoved) {
  ModelledServer a;
  ModelledServer b;
  TrellimondServer* first = root_->ServerAdd(kHost, a.stand_in.port(), kTimeout);
  TrellimondServer* second = root_->ServerAdd(kHost, b.stand_in.port(), kTimeout);
  // ServerGet lists servers in the order they were added.
  EXPECT_EQ(root_->ServerGet(), (std::vector<TrellimondServer*>{first, second}));
  root_->ServerRemove(*first);
  EXPECT_EQ(root_->ServerCount(), 1u);
  EXPECT_EQ(root_->ServerGet(), std::vector<TrellimondServer*>{second});
  // Removing first keeps second in place, and a's StandInServer must see its open connections drop
  // to zero.
  EXPECT_TRUE(a.stand_in.waitForConnectionsOpen(0)) << "the removed server closed its connection";
}

TEST_F(TrellimondTest, ServerAddMapsConnectionFailures) {
  testing_support::BlockedListener unanswered;
  struct Case {
    const char* name;
    std::string host;
    int32_t port;
    std::string info;
  };
  // Nothing listens on this port, so a connection to it is refused at once.
  const uint16_t refused = testing_support::closedPort();
  const Case cases[] = {
      {"refused", kHost, refused, std::string(kHost) + ":" + std::to_string(refused)},
      {"no answer", kHost, unanswered.port(),
       std::string(kHost) + ":" + std::to_string(unanswered.port())},
      // The resolver refuses a name with a blank itself; the probe of the
      // legacy port then fails the same way.
      {"unresolvable", "no such host", 9002, "no such host:9002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // catchAs yields the caught exception when it has the given type, and nothing otherwise.
    auto error = catchAs<TrellimondServerUnreachable>([&] { root_->ServerAdd(c.host, c.port, 1000000000); });
    ASSERT_TRUE(error);
    // Whatever the cause, the info is "host:port" as it was passed in, e.g. "no such host:9002".
    EXPECT_EQ(error->getInfo(), c.info);
    EXPECT_EQ(error->getPublicName(), "TrellimondServerUnreachable");
    // The count is checked in every case, so a partial add from an earlier case would also fail
    // the later ones.
    EXPECT_EQ(root_->ServerCount(), 0u) << "nothing is added after a failure";
  }
}

TEST_F(TrellimondTest, PortsStartSendsOneCommandPerServer) {
  ModelledServer a;
  ModelledServer b;
  TrellimondServer* server_a = root_->ServerAdd(kHost, a.stand_in.port(), kTimeout);
  TrellimondServer* server_b = root_->ServerAdd(kHost, b.stand_in.port(), kTimeout);
  TrellimondPort* p1 = server_a->PortCreate("trunk-1-1");
  TrellimondPort* q1 = server_b->PortCreate("trunk-1-1");
  TrellimondPort* p2 = server_a->PortCreate("trunk-1-2");
  // Builds the argument text the StandInServer records for a port-id list, e.g. "LIST[INT64[id1,
  // id2]]" for two ports.
  const auto ids = [](std::initializer_list<TrellimondPort*> ports) {
    std::string text;
    for (TrellimondPort* p : ports) text += (text.empty() ? "" : ", ") + p->getRemoteId().toString();
    return "LIST[INT64[" + text + "]]";
  };

  // Ports are grouped by server while keeping argument order: a receives p1 and p2 in one
  // StartPorts command, and b receives q1 alone.
  root_->PortsStart({p1, q1, p2});
  ASSERT_EQ(a.stand_in.requestsFor("Server.StartPorts").size(), 1u);
  EXPECT_EQ(a.stand_in.requestsFor("Server.StartPorts")[0].argumentsText, ids({p1, p2}));
  ASSERT_EQ(b.stand_in.requestsFor("Server.StartPorts").size(), 1u);
  EXPECT_EQ(b.stand_in.requestsFor("Server.StartPorts")[0].argumentsText, ids({q1}));

  // An empty list sends no StopPorts, while PortsStopAll sends exactly one to each server.
  root_->PortsStop({});
  EXPECT_TRUE(a.stand_in.requestsFor("Server.StopPorts").empty()) << "an empty list sends nothing";
  root_->PortsStopAll();
  EXPECT_EQ(a.stand_in.requestsFor("Server.StopPorts").size(), 1u);
  EXPECT_EQ(b.stand_in.requestsFor("Server.StopPorts").size(), 1u);
}

TEST_F(TrellimondTest, SchedulesStartOneCommandEachInArgumentOrder) {
  ModelledServer a;
  std::vector<ChildObject<SampleScheduleOwner>> owners;
  // Each CreateSchedule reply takes the next id, so the three Adds get 70, 71 and 72 in creation
  // order.
  int64_t next_id = 70;
  a.stand_in.handle("Sample.Owner.CreateSchedule", [&](const sim::Request&, sim::Reply& reply) {
    reply.value(makeInt64Attribute({next_id++}));
  });
  a.stand_in.handle("Schedule.Start", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  a.stand_in.handle("Schedule.Destroy", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  TrellimondServer* server = root_->ServerAdd(kHost, a.stand_in.port(), kTimeout);
  SampleScheduleOwner* owner = CreateChild<SampleScheduleOwner>(owners, server, server->getClient(),
                                                                Quorvane::RPC::RemoteId(int64_t{1}));
  SampleSchedule* s70 = owner->Add();
  SampleSchedule* s71 = owner->Add();
  SampleSchedule* s72 = owner->Add();
  // Started out of creation order, to show that schedules are not batched or sorted: one
  // Schedule.Start is sent per schedule, in argument order.
  root_->SchedulesStart({s72, s70, s71});
  std::vector<std::string> started;
  for (const sim::Request& r : a.stand_in.requestsFor("Schedule.Start")) started.push_back(r.argumentsText);
  EXPECT_EQ(started, (std::vector<std::string>{"LIST[INT64[72]]", "LIST[INT64[70]]", "LIST[INT64[71]]"}));
  // Releases the owner while its server still exists; TearDown removes servers only afterwards.
  ReleaseChildren(owners);
}

TEST_F(TrellimondTest, WandernodesStartConvertsTheHubsStartTime) {
  StandInHub hub_server(5000000000);  // the hub starts 5 s after its now
  Assemblarium* hub = root_->AssemblariumAdd(kHost, hub_server.stand_in.port(), kTimeout);
  std::vector<ChildObject<Wandernode>> agents;
  Wandernode* agent = CreateChild<Wandernode>(agents, hub, Quorvane::RPC::RemoteId(std::string("phone-1")));

  const int64_t before = Now();
  // The root shifts the hub's start by the hub's lead over its own clock, so the result must fall
  // between before and after, each plus 5000000000.
  const int64_t start = root_->WandernodesStart({agent});
  EXPECT_GE(start, before + 5000000000);
  EXPECT_LE(start, Now() + 5000000000);
  std::vector<std::string> sent;
  for (const sim::Request& r : hub_server.stand_in.requests()) sent.push_back(r.command);
  // GetCommands is sent when the hub connects; the hub's clock is read only after the start
  // command.
  EXPECT_EQ(sent, (std::vector<std::string>{"RPC.Server.GetCommands", "AssemblariumDaemon.StartMobileDevices",
                                            "AssemblariumDaemon.GetCurrentTimestamp"}));
  EXPECT_EQ(hub_server.stand_in.requestsFor("AssemblariumDaemon.StartMobileDevices")[0].argumentsText,
            "LIST[STRING[\"phone-1\"]]");

  // With no agents the result is still a time no earlier than before.
  const int64_t alone = root_->WandernodesStart({});
  EXPECT_GE(alone, before);
  ReleaseChildren(agents);
}

TEST_F(TrellimondTest, WandernodesOfTwoHubsAreRefusedBeforeAnyCommand) {
  StandInHub first;
  StandInHub second;
  Assemblarium* a = root_->AssemblariumAdd(kHost, first.stand_in.port(), kTimeout);
  Assemblarium* b = root_->AssemblariumAdd(kHost, second.stand_in.port(), kTimeout);
  std::vector<ChildObject<Wandernode>> agents;
  Wandernode* x = CreateChild<Wandernode>(agents, a, Quorvane::RPC::RemoteId(int64_t{1}));
  Wandernode* y = CreateChild<Wandernode>(agents, b, Quorvane::RPC::RemoteId(int64_t{2}));
  // Agents that belong to two hubs are refused before any StartMobileDevices reaches either hub.
  auto error = catchAs<TechnicalError>([&] { root_->WandernodesStart({x, y}); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "Unable to start Wandernodes across multiple Assemblariums");
  EXPECT_TRUE(first.stand_in.requestsFor("AssemblariumDaemon.StartMobileDevices").empty());
  EXPECT_TRUE(second.stand_in.requestsFor("AssemblariumDaemon.StartMobileDevices").empty());
  ReleaseChildren(agents);
}

TEST_F(TrellimondTest, WandernodesStartAndWaitWaitsForTheStart) {
  StandInHub hub_server(100000000);  // 100 ms ahead
  Assemblarium* hub = root_->AssemblariumAdd(kHost, hub_server.stand_in.port(), kTimeout);
  std::vector<ChildObject<Wandernode>> agents;
  Wandernode* agent = CreateChild<Wandernode>(agents, hub, Quorvane::RPC::RemoteId(int64_t{3}));
  const auto begin = std::chrono::steady_clock::now();
  // With a 100 ms lead, the call blocks until the converted start time; 90 ms leaves slack for the
  // time between the two hub replies.
  root_->WandernodesStartAndWait({agent});
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(90));
  root_->WandernodesPrepare({agent});
  EXPECT_EQ(hub_server.stand_in.requestsFor("MobileDevice.Prepare").size(), 1u);
  ReleaseChildren(agents);
}

TEST_F(TrellimondTest, HubConnectionFailuresAreAssemblariumUnreachable) {
  const uint16_t refused = testing_support::closedPort();
  // A refused hub connection maps to AssemblariumUnreachable with the same "host:port" info, and
  // no hub is added.
  auto error = catchAs<AssemblariumUnreachable>([&] { root_->AssemblariumAdd(kHost, refused, 1000000000); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), std::string(kHost) + ":" + std::to_string(refused));
  EXPECT_TRUE(root_->AssemblariumGet().empty());
}

// Failures of a new connection's command-set request, before the server or
// hub exists, arrive as the API classes that the root's connection mapping
// and the connection's error table give them.
TEST_F(TrellimondTest, FailedCommandSetRequestArrivesAsAnApiClass) {
  struct Case {
    const char* name;
    std::function<void(sim::Reply&)> answer;
    std::string server_class;
    std::string hub_class;
  };
  // A dropped connection counts as a connection error: the probe of the
  // legacy port decides, as for any connection error but a time-out.
  const std::string dropped = LegacyServerProbe(kHost, kTimeout) ? "TrellimondServerIncompatible"
                                                                 : "TrellimondServerUnreachable";
  // A known remote class such as ConfigError keeps its name for both kinds of connection, an
  // unknown one becomes TechnicalError, and a closed connection differs between server and hub.
  const Case cases[] = {
      {"remote error", [](sim::Reply& r) { r.error({"ConfigError", "BadIPv4Address"}, "1.2.3"); }, "ConfigError",
       "ConfigError"},
      {"unknown remote error", [](sim::Reply& r) { r.error({"Strange"}, "odd"); }, "TechnicalError", "TechnicalError"},
      {"dropped connection", [](sim::Reply& r) { r.close(); }, dropped, "AssemblariumUnreachable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh peer for each case; the same peer then serves both the server attempt and the hub
    // attempt.
    sim::StandInServer peer;
    peer.handle("RPC.Server.GetCommands", [&](const sim::Request&, sim::Reply& reply) { c.answer(reply); });
    const auto server_error = catchAs<Exception>([&] { root_->ServerAdd(kHost, peer.port(), kTimeout); });
    ASSERT_TRUE(server_error);
    EXPECT_EQ(server_error->getPublicName(), c.server_class);
    const auto hub_error = catchAs<Exception>([&] { root_->AssemblariumAdd(kHost, peer.port(), kTimeout); });
    ASSERT_TRUE(hub_error);
    EXPECT_EQ(hub_error->getPublicName(), c.hub_class);
    EXPECT_EQ(root_->ServerCount(), 0u);
    EXPECT_TRUE(root_->AssemblariumGet().empty());
  }
}

TEST_F(TrellimondTest, ResultsRefreshBatchesPerServer) {
  ModelledServer a;
  ModelledServer b;
  TrellimondServer* server_a = root_->ServerAdd(kHost, a.stand_in.port(), kTimeout);
  TrellimondServer* server_b = root_->ServerAdd(kHost, b.stand_in.port(), kTimeout);
  TrellimondPortResultSnapshot* r1 = server_a->PortCreate("trunk-1-1")->ResultGet();
  TrellimondPortResultSnapshot* r2 = server_a->PortCreate("trunk-1-2")->ResultGet();
  TrellimondPortResultSnapshot* r3 = server_b->PortCreate("trunk-1-1")->ResultGet();
  // Drops the requests made by connecting and creating ports, so only the refresh traffic is
  // counted.
  a.stand_in.clearRequests();
  b.stand_in.clearRequests();
  // Three results on two servers, given in mixed order, become exactly one Port.GetCounters/Batch
  // request per server.
  Trellimond::ResultsRefresh({r1, r3, r2});
  ASSERT_EQ(a.stand_in.requests().size(), 1u);
  EXPECT_EQ(a.stand_in.requests()[0].command, "Port.GetCounters/Batch");
  ASSERT_EQ(b.stand_in.requests().size(), 1u);
  EXPECT_EQ(b.stand_in.requests()[0].command, "Port.GetCounters/Batch");
}

TEST_F(TrellimondTest, ScheduleGroupsBelongToTheRoot) {
  ScheduleGroup* group = root_->ScheduleGroupCreate();
  // A new group has the root as its parent and is appended at the end of the root's list.
  EXPECT_EQ(group->ParentGet(), root_);
  EXPECT_EQ(root_->ScheduleGroupGet().back(), group);
}

// Runs `body` in a child process and returns its exit code; the root's end
// is final in a process, so tests of it run where it does not matter.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  // _exit ends the child without running exit handlers or the destructors copied from the test
  // process.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  // 100 marks a child that did not exit normally, for example one killed by a signal; no body
  // returns it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(TrellimondInstance, DestroyedRootIsGoneForGood) {
  EXPECT_EQ(InChild([] {
              Trellimond::InstanceGet();
              Trellimond::DestroyInstance();
              // A second DestroyInstance has no effect; after it, each InstanceGet throws the same
              // runtime_error, and the loop checks this twice.
              Trellimond::DestroyInstance();  // nothing more
              for (int i = 0; i < 2; ++i) {
                try {
                  Trellimond::InstanceGet();
                  return 1;
                } catch (const std::runtime_error& e) {
                  if (std::string(e.what()) != "Trel Instance already destroyed.") return 2;
                }
              }
              return 0;
            }),
            0);
}

TEST(TrellimondInstance, DestroyInstanceAsTheFirstCallMakesEveryLaterGetFail) {
  EXPECT_EQ(InChild([] {
              // Destroying before the root was ever fetched still ends it for the whole process.
              Trellimond::DestroyInstance();
              try {
                Trellimond::InstanceGet();
                return 1;
              } catch (const std::runtime_error&) {
                return 0;
              }
            }),
            0);
}

TEST(TrellimondInstance, FinaliseReleasesServersThenHubsThenGroups) {
  ModelledServer server;
  StandInHub hub;
  const uint16_t server_port = server.stand_in.port();
  const uint16_t hub_port = hub.stand_in.port();
  EXPECT_EQ(InChild([&] {
              testing_support::LogCapture log(0);
              Trellimond* root = Trellimond::InstanceGet();
              root->ServerAdd(kHost, server_port, kTimeout);
              root->AssemblariumAdd(kHost, hub_port, kTimeout);
              root->ScheduleGroupCreate();
              Trellimond::DestroyInstance();
              std::vector<std::string> order;
              // Collects every "Finalizing " log line in the order the root emitted them.
              for (const std::string& text : log.texts(0, "Finalizing ")) order.push_back(text);
              const std::vector<std::string> expected = {
                  "Finalizing API::ChildObject<class API::Trellimond>",
                  "Finalizing API::ChildObject<class API::TrellimondServer>",
                  "Finalizing API::ChildObject<class API::Assemblarium>",
                  "Finalizing API::ChildObject<class API::ScheduleGroup>",
              };
              // The kinds in the order they are first finalised (the process
              // may hold more than one group, inherited from its parent).
              std::vector<std::string> seen;
              // Keeps only the first appearance of each expected kind and ignores any other lines,
              // so repeated groups do not change the order checked.
              for (const std::string& text : order) {
                const bool listed = std::find(expected.begin(), expected.end(), text) != expected.end();
                if (listed && std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
              }
              if (seen != expected) {
                // On a mismatch, the full order is printed to stderr before returning 3.
                for (const std::string& text : order) std::fprintf(stderr, "%s\n", text.c_str());
                return 3;
              }
              return 0;
            }),
            0);
}

}  // namespace
}  // namespace API
