// ICMP echo, IGMP and MLD of the server model through a real client: echo
// replies from whoever holds the destination and loss otherwise, counters
// in closed form on the manual clock, group membership with its reports,
// leaves and queries, schedules that fire at their times, and the errors.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/echo_session_model.h"
#include "sim/group_session_model.h"
#include "sim/server_model.h"
#include "tests/support/layer_bench.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::counterTable;
using testing_support::int32Node;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::kMs;
using testing_support::kSecond;
using testing_support::LayerBench;
using testing_support::listOf;
using testing_support::textNode;

using Names = std::vector<std::string>;
// Error chains as the server sends them, compared whole; most differ only in their last name.
const Names kInvalidConfig{"DomainError", "ConfigError", "InvalidConfig"};
const Names kIncompleteConfig{"DomainError", "ConfigError", "IncompleteConfig"};
// Answer to a session asked to send before it has a destination.
const Names kSessionUnavailable{"DomainError", "ConfigError", "SessionUnavailable"};
const Names kUnsupportedConfig{"DomainError", "ConfigError", "UnsupportedConfig"};
const Names kSessionExists{"DomainError", "ConfigError", "SessionAlreadyExists"};
const Names kBadIpv4{"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"};
const Names kBadIpv6{"DomainError", "ConfigError", "BadIPAddress", "BadIPv6Address"};
// Answer to a well-formed destination that may not be echoed to, such as a multicast address.
const Names kInvalidDestination{"DomainError", "ConfigError", "InvalidDestination"};

constexpr int64_t kLinkDelay = 1000;  // the default layout's
// Two link delays, out and back: 2000 with the default layout, the time a port's reply takes.
constexpr int64_t kPortRoundTrip = 2 * kLinkDelay;
constexpr int64_t kServicesRoundTrip = kMs;  // the default services'
// Interval between queries of the querier; the group tests time their steps in multiples of it.
constexpr int64_t kQuery = sim::Querier::kDefaultInterval;

// Packs the session as the only argument of a command that takes nothing else.
RecursiveAttribute noArguments(const RemoteId& id) { return id.pack(); }

// The four echo counts of a "GetStats" list.
std::vector<int64_t> echoCounts(const RecursiveAttribute& list) {
  // Flattens the INT64 nodes in list order; the tests read index 2 as requests sent and index 1 as
  // replies received, while 0 and 3 stay 0 for a session that only asks.
  std::vector<int64_t> out;
  for (const RecursiveAttribute& node : listOf(list)) out.push_back(int64Of(node));
  return out;
}

class EchoBench : public LayerBench {
 public:
  // A session on a port of interface 0 with IPv4 address 10.0.0.2 (or an
  // IPv6 configuration), towards `destination`.
  RemoteId session(bool ipv6, const std::string& destination) {
    // Interface 0 gets the address configuration, and the echo session is created on the port that
    // holds it, found with portOf.
    const RemoteId configuration = ipv6 ? this->ipv6(0) : ipv4(0, "10.0.0.2", "255.255.255.0");
    const std::string family = ipv6 ? "ICMPv6" : "ICMPv4";
    const RemoteId id = Quorvane::RPC::unpackRemoteId(
        ask(family + ".CreateSession", {portOf(configuration).pack(), int32Node(7)}));
    // An empty destination leaves the session without one, which the refusal test needs.
    if (!destination.empty()) ask(family + ".SetDestinationIP", {id.pack(), textNode(destination)});
    return id;
  }
  // Reads the model's counts directly; the optional is dereferenced, so the session must still
  // exist.
  sim::EchoSessionModel::Counts counts(const RemoteId& id) { return *model().echoCounts(id); }
};

TEST(EchoSessionTest, RepliesComeFromWhoeverHoldsTheDestinationAfterItsRoundTripAndTheRestIsLost) {
  const struct {
    const char* name;
    bool ipv6;
    const char* destination;  // "port": the link-local address of a second port
    int64_t roundTrip;        // 0: nobody answers
  } cases[] = {
      {"IPv4 port", false, "10.0.0.3", kPortRoundTrip},
      {"IPv4 services host", false, "10.0.0.1", kServicesRoundTrip},
      {"IPv4 nobody", false, "10.0.0.9", 0},
      {"IPv6 services host", true, "2001:db8::1", kServicesRoundTrip},
      {"IPv6 port", true, "port", kPortRoundTrip},
      {"IPv6 nobody", true, "2001:db8::99", 0},
  };
  // Each case starts from a new bench, so ports and addresses never carry over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EchoBench bench;
    std::string destination = c.destination;
    if (!c.ipv6) bench.ipv4(1, "10.0.0.3", "255.255.255.0");
    if (destination == "port") {
      const RemoteId other = bench.ipv6(1);
      // The second port's link-local address is only known once its IPv6 configuration exists, so
      // the destination is read from the server.
      destination = testing_support::textOf(bench.ask("IPv6.GetLinkLocalIP", {other.pack()}));
    }
    const std::string family = c.ipv6 ? "ICMPv6." : "ICMPv4.";
    const RemoteId session = bench.session(c.ipv6, destination);
    // Five requests 10 ms apart, so the last one leaves 40 ms after the first.
    bench.ask(family + "SetEchoLoopInterval", {session.pack(), int64Node(10 * kMs)});
    bench.ask(family + "SetEchoLoopCount", {session.pack(), int64Node(5)});
    bench.ask(family + "StartEchoLoop", {noArguments(session)});
    // The first request leaves at once; its reply one round trip later.
    EXPECT_EQ(echoCounts(bench.ask(family + "GetStats", {session.pack()})), (std::vector<int64_t>{0, 0, 1, 0}));
    // When nobody answers, the loss is only counted once the reply timeout has run out.
    const int64_t settle = c.roundTrip ? c.roundTrip : sim::EchoSessionModel::kReplyTimeout;
    // One tick before settle neither a reply nor a loss is counted, so each is counted exactly at
    // settle.
    bench.advance(settle - 1);
    EXPECT_EQ(bench.counts(session).rxReplies + bench.counts(session).lost, 0);
    bench.advance(1);
    EXPECT_EQ(bench.counts(session).rxReplies, c.roundTrip ? 1 : 0);
    EXPECT_EQ(bench.counts(session).lost, c.roundTrip ? 0 : 1);
    // Two more seconds are expected to settle all five requests.
    bench.advance(2 * kSecond);
    const sim::EchoSessionModel::Counts done = bench.counts(session);
    EXPECT_EQ(done.txRequests, 5);
    EXPECT_EQ(done.rxReplies, c.roundTrip ? 5 : 0);
    EXPECT_EQ(done.lost, c.roundTrip ? 0 : 5);
    // With nobody answering roundTrip is 0, so minimum, maximum and total are expected to stay 0.
    EXPECT_EQ(done.roundTripMinimum, c.roundTrip);
    EXPECT_EQ(done.roundTripMaximum, c.roundTrip);
    EXPECT_EQ(done.roundTripTotal, 5 * c.roundTrip);
    EXPECT_EQ(done.rxRequests + done.txReplies, 0) << "a session only asks";
  }
}

TEST(EchoSessionTest, CountersFollowTheClockInClosedFormWhateverTheRate) {
  EchoBench bench;
  bench.ipv4(1, "10.0.0.3", "255.255.255.0");
  const RemoteId session = bench.session(false, "10.0.0.3");
  // A request every nanosecond, without end: an hour is still a few divisions.
  bench.ask("ICMPv4.SetEchoLoopInterval", {session.pack(), int64Node(1)});
  // INT64_MAX as the count keeps the loop from running out within the test.
  bench.ask("ICMPv4.SetEchoLoopCount", {session.pack(), int64Node(INT64_MAX)});
  bench.ask("ICMPv4.StartEchoLoop", {noArguments(session)});
  const int64_t hour = 3600 * kSecond;
  // A request at the start and one every tick after, hour + 1 in all; only those sent at least
  // kPortRoundTrip before now have a reply, hour + 1 - 2000 with the default layout.
  bench.advance(hour);
  const RecursiveAttribute snapshot = bench.ask("ICMPv4.SessionInfo.GetCumulativeSnapshot", {session.pack()});
  // Element 0 of a snapshot is the model's time of taking it, element 1 the same four counts as
  // GetStats.
  EXPECT_EQ(int64Of(listOf(snapshot).at(0)), bench.model().now());
  EXPECT_EQ(echoCounts(listOf(snapshot).at(1)), (std::vector<int64_t>{0, hour + 1 - kPortRoundTrip, hour + 1, 0}));

  // Stopped, the requests under way still come back; cleared, it counts from 0.
  bench.ask("ICMPv4.StopEchoLoop", {noArguments(session)});
  // After Stop no request leaves, but the kPortRoundTrip requests still in flight arrive within
  // the second, so replies catch up with requests at hour + 1.
  bench.advance(kSecond);
  EXPECT_EQ(echoCounts(bench.ask("ICMPv4.GetStats", {session.pack()})),
            (std::vector<int64_t>{0, hour + 1, hour + 1, 0}));
  // ClearStats zeroes the cumulative snapshot as well, as the batch below shows with 3 rather than
  // hour + 4.
  bench.ask("ICMPv4.ClearStats", {noArguments(session)});
  EXPECT_EQ(echoCounts(bench.ask("ICMPv4.GetStats", {session.pack()})), (std::vector<int64_t>{0, 0, 0, 0}));

  // Single requests of one instant add up, and settle.
  for (int i = 0; i < 3; ++i) bench.ask("ICMPv4.SendEchoRequest", {noArguments(session)});
  // Three requests of one instant are all counted at once, and their replies all arrive one round
  // trip later.
  EXPECT_EQ(echoCounts(bench.ask("ICMPv4.GetStats", {session.pack()})), (std::vector<int64_t>{0, 0, 3, 0}));
  bench.advance(kPortRoundTrip);
  EXPECT_EQ(echoCounts(bench.ask("ICMPv4.GetStats", {session.pack()})), (std::vector<int64_t>{0, 3, 3, 0}));

  // The batch answers in request order and refuses an unknown id whole.
  const RemoteId other = bench.session(false, "10.0.0.1");
  // Results come in the order of the ids given, so index 1 belongs to session, listed second.
  const RecursiveAttribute batch = bench.ask("ICMPv4.SessionInfo.GetCumulativeSnapshot/Batch",
                                             {Quorvane::RPC::packRemoteIds({other, session})});
  ASSERT_EQ(listOf(batch).size(), 2u);
  EXPECT_EQ(echoCounts(listOf(listOf(batch)[1]).at(1)), (std::vector<int64_t>{0, 3, 3, 0}));
  EXPECT_EQ(bench.refusal("ICMPv4.SessionInfo.GetCumulativeSnapshot/Batch",
                          {Quorvane::RPC::packRemoteIds({session, RemoteId(int64_t{999})})})
                .typeNames(),
            kInvalidConfig);
}

TEST(EchoSessionTest, RefusesWhatNoServerWouldSend) {
  EchoBench bench;
  const RemoteId session = bench.session(false, "");
  // A session whose port has no IP configuration made here but does get a destination;
  // StartEchoLoop on it is expected to be refused with IncompleteConfig.
  const RemoteId bare =
      Quorvane::RPC::unpackRemoteId(bench.ask("ICMPv4.CreateSession", {bench.port(1).pack(), int32Node(1)}));
  bench.ask("ICMPv4.SetDestinationIP", {bare.pack(), textNode("10.0.0.1")});
  const RemoteId six = bench.session(true, "");
  // Sizes are bounded per family: ICMPv4 accepts 1518 - 42 further down and refuses one more,
  // ICMPv6 refuses 1518 - 61; a command of the wrong family, such as ICMPv4.GetStats on an ICMPv6
  // session, gets InvalidConfig.
  const struct {
    const char* command;
    std::vector<RecursiveAttribute> arguments;
    Names error;
  } cases[] = {
      {"ICMPv4.SendEchoRequest", {session.pack()}, kSessionUnavailable},
      {"ICMPv4.StartEchoLoop", {bare.pack()}, kIncompleteConfig},
      {"ICMPv4.SetDestinationIP", {session.pack(), textNode("010.0.0.1")}, kBadIpv4},
      {"ICMPv4.SetDestinationIP", {session.pack(), textNode("224.0.0.1")}, kInvalidDestination},
      {"ICMPv6.SetDestinationIP", {six.pack(), textNode("2001:db8::1::")}, kBadIpv6},
      {"ICMPv6.SetDestinationIP", {six.pack(), textNode("ff02::1")}, kInvalidDestination},
      {"ICMPv4.SetTTL", {session.pack(), int32Node(256)}, kInvalidConfig},
      {"ICMPv6.SetTrafficClass", {six.pack(), int32Node(-1)}, kInvalidConfig},
      {"ICMPv4.SetDataSize", {session.pack(), int32Node(1518 - 41)}, kInvalidConfig},
      {"ICMPv6.SetDataSize", {six.pack(), int32Node(1518 - 61)}, kInvalidConfig},
      {"ICMPv4.SetEchoLoopInterval", {session.pack(), int64Node(0)}, kInvalidConfig},
      {"ICMPv4.SetEchoLoopCount", {session.pack(), int64Node(0)}, kInvalidConfig},
      {"ICMPv4.CreateSession", {bench.port().pack(), int32Node(65536)}, kInvalidConfig},
      {"ICMPv4.GetStats", {six.pack()}, kInvalidConfig},
      {"ICMPv6.DestroySession", {session.pack()}, kInvalidConfig},
      {"ICMPv4.SessionInfo.GetCumulativeSnapshot", {RemoteId(int64_t{999}).pack()}, kInvalidConfig},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(bench.refusal(c.command, c.arguments).typeNames(), c.error);
  }
  // The largest ICMPv4 data size this test accepts, one below the refused value.
  bench.ask("ICMPv4.SetDataSize", {session.pack(), int32Node(1518 - 42)});
  bench.ask("ICMPv4.DestroySession", {session.pack()});
  // After destruction the model holds no counts for the id, and a later command on it is refused.
  EXPECT_FALSE(bench.model().echoCounts(session).has_value());
  EXPECT_EQ(bench.refusal("ICMPv4.StopEchoLoop", {session.pack()}).typeNames(), kInvalidConfig);
}

// --- IGMP and MLD -------------------------------------------------------------

struct GroupFamily {
  // What differs between IGMP and MLD for the shared tests: command names, addresses, session
  // versions and the counter ids of their records.
  const char* name;
  bool ipv6;
  const char* join;
  const char* leave;
  const char* listen;
  const char* sessionInfo;
  // A group address for sessions, and a unicast source address used in source filters.
  const char* group;
  const char* source;
  int32_t joinVersion, leaveVersion, listenVersion;  // versions of join/leave with a leave message, and listen
  // Session counter ids: queries received, reports by version (0 where
  // none), leaves, all sent.
  int queries;
  // Report counter ids keyed by session version; a test picks one with the version of its session.
  std::map<int32_t, int> reports;
  int leaves;
  int sent;
};

// The counter ids differ between the families: MLD counts leaves at 202, which for IGMP is the
// report of version 2, while IGMP counts leaves at 203.
const GroupFamily kGroupFamilies[] = {
    {"IGMP", false, "IGMP.Join", "IGMP.Leave", "IGMP.IPMulticastListen", "IGMP.SessionInfo.CreateMemberInfo",
     "239.1.2.3", "10.0.0.7", 1, 2, 3, 101, {{1, 201}, {2, 202}, {3, 204}}, 203, 200},
    {"MLD", true, "MLD.StartListening", "MLD.StopListening", "MLD.IPv6MulticastListen",
     "MLD.SessionInfo.CreateSessionInfo", "ff0e::1:2:3", "2001:db8::7", 1, 1, 2, 101, {{1, 201}, {2, 203}}, 202, 200},
};

class GroupBench : public LayerBench {
 public:
  // Builds the IP configuration on interface 0 and the protocol on it; every session of the bench
  // hangs under this protocol.
  explicit GroupBench(const GroupFamily& family) : family_(family) {
    const RemoteId configuration = family.ipv6 ? ipv6(0) : ipv4(0, "10.0.0.2", "255.255.255.0");
    protocol_ = create(prefix() + ".Create", configuration);
  }
  std::string prefix() const { return family_.ipv6 ? "MLD" : "IGMP"; }
  const RemoteId& protocol() const { return protocol_; }
  // Creates a session of the given version for one group address; the id comes back packed and is
  // unpacked here.
  RemoteId session(int32_t version, const std::string& group) {
    return Quorvane::RPC::unpackRemoteId(
        ask(prefix() + ".CreateSession", {protocol_.pack(), int32Node(version), textNode(group)}));
  }
  RemoteId info(const RemoteId& session) { return create(family_.sessionInfo, session); }
  // Reads a cumulative snapshot of SessionInfo or ProtocolInfo, checks its time against the
  // model's clock and returns its counters as an id-to-value map.
  std::map<int, int64_t> counters(const std::string& kind, const RemoteId& info) {
    const RecursiveAttribute record = ask(prefix() + "." + kind + ".GetCumulativeSnapshot", {info.pack()});
    EXPECT_EQ(int64Of(listOf(record).at(0)), model().now());
    return counterTable(listOf(record).at(1));
  }
  // Packs source texts as a LIST of STRING nodes; an empty vector gives an empty list, the
  // include-nothing filter.
  RecursiveAttribute sources(std::vector<std::string> texts) {
    std::vector<RecursiveAttribute> nodes;
    for (std::string& text : texts) nodes.push_back(textNode(std::move(text)));
    return Quorvane::RPC::makeListAttribute(std::move(nodes));
  }
  // Current group memberships of the family, read from the model rather than through the client.
  std::map<std::string, size_t> groups() { return model().multicastGroups(family_.ipv6); }

 private:
  // Held by reference, so the GroupFamily must outlive the bench, as kGroupFamilies and the test
  // parameters do.
  const GroupFamily& family_;
  RemoteId protocol_;
};

std::string familyName(const testing::TestParamInfo<GroupFamily>& info) { return info.param.name; }

class GroupSessionTest : public testing::TestWithParam<GroupFamily> {};

INSTANTIATE_TEST_SUITE_P(BothFamilies, GroupSessionTest, testing::ValuesIn(kGroupFamilies), familyName);

TEST_P(GroupSessionTest, MembersReportWhenTheyJoinAndAnswerEveryQueryUntilTheyLeave) {
  const GroupFamily& f = GetParam();
  GroupBench bench(f);
  // The version with a leave message, so leaving sends one that the leave counter can count.
  const RemoteId session = bench.session(f.leaveVersion, f.group);
  const RemoteId info = bench.info(session);
  // The protocol's record is made before anything is sent, so it counts every message of the test.
  const RemoteId protocolInfo = bench.create(bench.prefix() + ".ProtocolInfo.Create", bench.protocol());
  const int report = f.reports.at(f.leaveVersion);

  bench.ask(f.join, {session.pack()});
  bench.ask(f.join, {session.pack()});  // a member's join sends nothing
  // Two joins still make one member of the group.
  EXPECT_EQ(bench.groups(), (std::map<std::string, size_t>{{f.group, 1}}));
  auto counters = bench.counters("SessionInfo", info);
  EXPECT_EQ(counters.at(report), 1);
  EXPECT_EQ(counters.at(f.sent), 1);
  EXPECT_EQ(counters.at(f.queries), 0);

  // Queries arrive one link delay after they leave the querier, every interval.
  bench.advance(3 * kQuery + kLinkDelay - 1);
  // Queries reach the session at kQuery + kLinkDelay and every kQuery after, so one tick before
  // the third there have been two.
  EXPECT_EQ(bench.counters("SessionInfo", info).at(f.queries), 2);
  bench.advance(1);
  counters = bench.counters("SessionInfo", info);
  EXPECT_EQ(counters.at(f.queries), 3);
  // Four reports: the join's and one answer to each of the three queries.
  EXPECT_EQ(counters.at(report), 4);

  bench.ask(f.leave, {session.pack()});
  bench.ask(f.leave, {session.pack()});  // a non-member's leave sends nothing
  EXPECT_TRUE(bench.groups().empty());
  bench.advance(2 * kQuery);
  counters = bench.counters("SessionInfo", info);
  EXPECT_EQ(counters.at(f.queries), 5);
  EXPECT_EQ(counters.at(report), 4) << "no member answers no query";
  EXPECT_EQ(counters.at(f.leaves), 1);
  // Sent counts reports and leaves together: four reports and one leave.
  EXPECT_EQ(counters.at(f.sent), 5);

  // The protocol keeps what a destroyed session sent, and counts each query once.
  const RemoteId second = bench.session(f.joinVersion, f.ipv6 ? "ff05::9" : "239.0.0.9");
  // The second session joins after every query so far, so its join report is the only message it
  // adds to the protocol's counts.
  bench.ask(f.join, {second.pack()});
  bench.ask(bench.prefix() + ".DestroySession", {session.pack()});
  const auto protocol = bench.counters("ProtocolInfo", protocolInfo);
  // Protocol counter ids are 100 for queries, 200 for all sent and 201 for reports: 5 queries, and
  // 6 sent and 5 reports from the first session's messages plus the second's join report.
  EXPECT_EQ(protocol.at(100), 5);
  EXPECT_EQ(protocol.at(200), 6);
  EXPECT_EQ(protocol.at(201), 5) << "reports of every version";
  EXPECT_EQ(bench.refusal(bench.prefix() + ".SessionInfo.GetCumulativeSnapshot", {info.pack()}).typeNames(),
            kInvalidConfig)
      << "the information went with its session";
}

TEST_P(GroupSessionTest, ListenersReportEveryChangeOfTheirFilterAndIncludeNothingIsNoMembership) {
  const GroupFamily& f = GetParam();
  GroupBench bench(f);
  const RemoteId session = bench.session(f.listenVersion, f.group);
  const RemoteId info = bench.info(session);
  const int report = f.reports.at(f.listenVersion);
  // Sets the session's filter: 1 includes the listed sources and 0 excludes them, and a report is
  // counted for each change of filter.
  const auto listen = [&](int include, std::vector<std::string> sources) {
    bench.ask(f.listen, {session.pack(), int32Node(include), bench.sources(std::move(sources))});
  };
  listen(1, {});  // what a new session has: no change
  EXPECT_EQ(bench.counters("SessionInfo", info).at(report), 0);
  // Excluding nothing is a join and the first counted report.
  listen(0, {});
  // A changed filter sends a second report; the duplicate source collapses, so the next call finds
  // the same filter and sends nothing.
  listen(1, {f.source, f.source});
  listen(1, {f.source});  // the same filter
  EXPECT_EQ(bench.groups(), (std::map<std::string, size_t>{{f.group, 1}}));
  // One query arrives and is answered: 3 reports, two filter changes and one answer.
  bench.advance(kQuery + kLinkDelay);
  EXPECT_EQ(bench.counters("SessionInfo", info).at(report), 3);
  // Including nothing ends the membership; it counts as a report, not as a leave.
  listen(1, {});
  EXPECT_TRUE(bench.groups().empty());
  // The next query arrives and nothing answers it, so the report count stays 4.
  bench.advance(kQuery);
  EXPECT_EQ(bench.counters("SessionInfo", info).at(report), 4);
  EXPECT_EQ(bench.counters("SessionInfo", info).at(f.leaves), 0);
}

TEST_P(GroupSessionTest, SchedulesJoinAndLeaveAtTheirTimesOnTheClock) {
  const GroupFamily& f = GetParam();
  GroupBench bench(f);
  const RemoteId session = bench.session(f.leaveVersion, f.group);
  const RemoteId info = bench.info(session);
  const std::string prefix = bench.prefix();
  // IGMP and MLD name their join and leave schedules differently.
  const std::string joining = prefix == "IGMP" ? "IGMP.CreateJoinSchedule" : "MLD.CreateStartSchedule";
  const std::string leaving = prefix == "IGMP" ? "IGMP.CreateLeaveSchedule" : "MLD.CreateStopSchedule";
  const RemoteId join = bench.create(joining, session);
  const RemoteId leave = bench.create(leaving, session);
  const RemoteId never = bench.create(joining, session);
  // join waits 5 s and leave kQuery + 2 s; never waits 1 s but is stopped before that, and forever
  // waits INT64_MAX.
  bench.ask("Schedule.SetInitialTimeToWait", {join.pack(), int64Node(5 * kSecond)});
  bench.ask("Schedule.SetInitialTimeToWait", {leave.pack(), int64Node(kQuery + 2 * kSecond)});
  bench.ask("Schedule.SetInitialTimeToWait", {never.pack(), int64Node(kSecond)});
  // A join whose wait reaches past the end of time never comes.
  const RemoteId forever = bench.create(joining, session);
  bench.ask("Schedule.SetInitialTimeToWait", {forever.pack(), int64Node(INT64_MAX)});
  // The group starts all four schedules at once, so their waits count from the same instant.
  bench.ask("ScheduleGroup.Start", {Quorvane::RPC::packRemoteIds({join, leave, never, forever})});
  bench.ask("Schedule.Stop", {never.pack()});

  bench.advance(5 * kSecond - 1);
  // An empty group here also shows that the stopped schedule never fired at 1 s.
  EXPECT_TRUE(bench.groups().empty());
  bench.advance(1);
  EXPECT_EQ(bench.groups(), (std::map<std::string, size_t>{{f.group, 1}}));
  // One step over both the query and the leave: each at its own time.
  bench.advance(kQuery);
  EXPECT_TRUE(bench.groups().empty());
  const auto counters = bench.counters("SessionInfo", info);
  EXPECT_EQ(counters.at(f.reports.at(f.leaveVersion)), 2) << "the join's report and the query's answer";
  // One leave, from the leave schedule; forever never fired, or the group would not be empty.
  EXPECT_EQ(counters.at(f.leaves), 1);

  // A listen schedule of a listening session applies its filter.
  const RemoteId listener = bench.session(f.listenVersion, f.ipv6 ? "ff05::7" : "239.0.0.7");
  // A listen schedule needs a listening session; the refusal test expects one on a joining session
  // to be refused with UnsupportedConfig.
  const RemoteId listen = bench.create(prefix + ".CreateIPMulticastListenSchedule", listener);
  bench.ask("Schedule.Start", {listen.pack()});
  EXPECT_EQ(bench.groups().count(f.ipv6 ? "ff05::7" : "239.0.0.7"), 1u) << "exclude nothing at creation: a join";
  // Filter mode 1 switches the schedule to include, and only MLD's schedule takes a source list.
  bench.ask(prefix + ".Schedule.SetFilterMode", {listen.pack(), int32Node(1)});
  if (f.ipv6) bench.ask("MLD.Schedule.SetSourceList", {listen.pack(), bench.sources({f.source})});
  bench.ask("Schedule.SetInitialTimeToWait", {listen.pack(), int64Node(kSecond)});
  // Starting the same schedule again applies its new settings after the 1 s wait.
  bench.ask("Schedule.Start", {listen.pack()});
  bench.advance(kSecond);
  EXPECT_EQ(bench.groups().count(f.ipv6 ? "ff05::7" : "239.0.0.7"), f.ipv6 ? 1u : 0u)
      << "include the sources (IGMP's schedule has none: a leave)";
}

TEST_P(GroupSessionTest, RefusesWhatNoServerWouldDo) {
  const GroupFamily& f = GetParam();
  GroupBench bench(f);
  const std::string prefix = bench.prefix();
  const RemoteId joiner = bench.session(f.joinVersion, f.group);
  const RemoteId listener = bench.session(f.listenVersion, f.ipv6 ? "ff05::7" : "239.0.0.7");
  const Names badAddress = f.ipv6 ? kBadIpv6 : kBadIpv4;
  // Refused: a version above the listen version, a unicast or unreadable group, a second session
  // for the joiner's group, join and listen on the wrong kind of session, a group as a source,
  // filter mode 2, and ids of the wrong kind or of no object.
  const struct {
    std::string command;
    std::vector<RecursiveAttribute> arguments;
    Names error;
  } cases[] = {
      {prefix + ".CreateSession", {bench.protocol().pack(), int32Node(f.listenVersion + 1), textNode(f.group)},
       kInvalidConfig},
      {prefix + ".CreateSession", {bench.protocol().pack(), int32Node(1), textNode(f.source)}, kInvalidConfig},
      {prefix + ".CreateSession", {bench.protocol().pack(), int32Node(1), textNode("not an address")}, badAddress},
      {prefix + ".CreateSession", {bench.protocol().pack(), int32Node(1), textNode(f.group)}, kSessionExists},
      {f.join, {listener.pack()}, kUnsupportedConfig},
      {f.listen, {joiner.pack(), int32Node(0), bench.sources({})}, kUnsupportedConfig},
      {f.listen, {listener.pack(), int32Node(1), bench.sources({f.group})}, kInvalidConfig},
      {f.listen, {listener.pack(), int32Node(2), bench.sources({})}, kInvalidConfig},
      {prefix + ".CreateIPMulticastListenSchedule", {joiner.pack()}, kUnsupportedConfig},
      {f.join, {bench.protocol().pack()}, kInvalidConfig},
      {prefix + ".SessionInfo.GetCumulativeSnapshot", {joiner.pack()}, kInvalidConfig},
      {prefix + ".ProtocolInfo.Create", {joiner.pack()}, kInvalidConfig},
      {prefix + ".DestroySession", {RemoteId(int64_t{999}).pack()}, kInvalidConfig},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(bench.refusal(c.command, c.arguments).typeNames(), c.error);
  }
}

TEST(MldProtocolTest, ADestroyedProtocolStaysForTheChildrenThatTheClientDestroysAfterIt) {
  GroupBench bench(kGroupFamilies[1]);
  const RemoteId session = bench.session(1, "ff05::1");
  const RemoteId info = bench.info(session);
  const RemoteId protocolInfo = bench.create("MLD.ProtocolInfo.Create", bench.protocol());
  // Destroying the protocol stops new sessions on it, but its record stays while children remain.
  bench.ask("MLD.Destroy", {bench.protocol().pack()});
  EXPECT_EQ(bench.refusal("MLD.CreateSession", {bench.protocol().pack(), int32Node(1), textNode("ff05::2")})
                .typeNames(),
            kInvalidConfig);
  bench.ask("MLD.SessionInfo.Destroy", {info.pack()});
  bench.ask("MLD.DestroySession", {session.pack()});
  // The protocol's record still exists, held by its ProtocolInfo child.
  EXPECT_TRUE(bench.model().object(bench.protocol()).has_value());
  bench.ask("MLD.ProtocolInfo.Destroy", {protocolInfo.pack()});
  EXPECT_FALSE(bench.model().object(bench.protocol()).has_value()) << "gone with its last child";
}

// --- Strict arguments ------------------------------------------------------

// One object of every multicast kind, in a small notation for arguments:
// object names, "i:N" an INT32, "l:N" an INT64, "s:TEXT" a STRING, "L:A,B" a
// LIST of one-text STRING nodes, "B:name" the packed ids of a batch.
class Objects {
 public:
  // Objects are made once per bench in dependency order: a name used as a parent must be made
  // first, e.g. igmpSession before igmpInfo.
  explicit Objects(LayerBench& bench) {
    const RemoteId ipv4 = bench.ipv4(0, "10.0.0.2", "255.255.255.0");
    const RemoteId ipv6 = bench.ipv6(1);
    // The port is found from the IPv4 configuration rather than made separately.
    named_ = {{"port", bench.portOf(ipv4)}, {"ipv4", ipv4}, {"ipv6", ipv6}};
    // Prepends the id of the object named on to the extra arguments, sends the command and stores
    // the id it answers under name.
    const auto make = [&](const std::string& name, const std::string& command, const std::string& on,
                          std::vector<RecursiveAttribute> more = {}) {
      more.insert(more.begin(), named_.at(on).pack());
      named_[name] = Quorvane::RPC::unpackRemoteId(bench.ask(command, std::move(more)));
    };
    make("echo4", "ICMPv4.CreateSession", "port", {int32Node(1)});
    named_["port6"] = bench.portOf(ipv6);
    make("echo6", "ICMPv6.CreateSession", "port6", {int32Node(2)});
    // Destinations are set so the valid echo calls below are accepted; without one SendEchoRequest
    // is refused with SessionUnavailable.
    bench.ask("ICMPv4.SetDestinationIP", {named_.at("echo4").pack(), textNode("10.0.0.1")});
    bench.ask("ICMPv6.SetDestinationIP", {named_.at("echo6").pack(), textNode("2001:db8::1")});
    make("igmp", "IGMP.Create", "ipv4");
    // igmpSession uses version 2, a joining session; igmpListener uses version 3, a listening one,
    // which listen commands and listen schedules need.
    make("igmpSession", "IGMP.CreateSession", "igmp", {int32Node(2), textNode("239.0.0.1")});
    make("igmpListener", "IGMP.CreateSession", "igmp", {int32Node(3), textNode("239.0.0.2")});
    make("igmpInfo", "IGMP.SessionInfo.CreateMemberInfo", "igmpSession");
    make("igmpProtocolInfo", "IGMP.ProtocolInfo.Create", "igmp");
    make("igmpListen", "IGMP.CreateIPMulticastListenSchedule", "igmpListener");
    make("mld", "MLD.Create", "ipv6");
    // Likewise for MLD, with version 1 to join and 2 to listen.
    make("mldSession", "MLD.CreateSession", "mld", {int32Node(1), textNode("ff05::1")});
    make("mldListener", "MLD.CreateSession", "mld", {int32Node(2), textNode("ff05::2")});
    make("mldInfo", "MLD.SessionInfo.CreateSessionInfo", "mldSession");
    make("mldProtocolInfo", "MLD.ProtocolInfo.Create", "mld");
    make("mldListen", "MLD.CreateIPMulticastListenSchedule", "mldListener");
  }

  std::vector<RecursiveAttribute> arguments(const std::string& notation) const {
    std::vector<RecursiveAttribute> out;
    std::istringstream in(notation);
    std::string token;
    while (in >> token) {
      // Tokens shorter than three characters give an empty value.
      const std::string value = token.size() > 2 ? token.substr(2) : "";
      // The first two characters choose the kind; object names fall through to the last branch.
      const std::string kind = token.substr(0, 2);
      if (kind == "i:") {
        out.push_back(int32Node(std::stoi(value)));
      } else if (kind == "l:") {
        out.push_back(int64Node(std::stoll(value)));
      } else if (kind == "s:") {
        out.push_back(textNode(value));
      } else if (kind == "L:") {
        std::vector<RecursiveAttribute> texts;
        std::istringstream list(value);
        for (std::string text; std::getline(list, text, ',');) texts.push_back(textNode(text));
        out.push_back(Quorvane::RPC::makeListAttribute(std::move(texts)));
      } else if (kind == "B:") {
        // B: packs a batch holding just the named id, as the /Batch commands take.
        out.push_back(Quorvane::RPC::packRemoteIds({named_.at(value)}));
      } else {
        // An unknown name throws std::out_of_range from at().
        out.push_back(named_.at(token).pack());
      }
    }
    return out;
  }

 private:
  std::map<std::string, RemoteId> named_;
};

// Valid arguments of every ICMP, IGMP and MLD command.
std::map<std::string, std::string> validArguments() {
  // Rows for commands with their own arguments; the loops below fill in the commands the families
  // share.
  std::map<std::string, std::string> all = {
      {"ICMPv4.CreateSession", "port i:7"},
      {"ICMPv4.SetDestinationIP", "echo4 s:10.0.0.1"},
      {"ICMPv4.SetTTL", "echo4 i:64"},
      {"ICMPv4.SetTypeOfService", "echo4 i:0"},
      {"ICMPv6.CreateSession", "port6 i:7"},
      {"ICMPv6.SetDestinationIP", "echo6 s:2001:db8::1"},
      {"ICMPv6.SetHopLimit", "echo6 i:64"},
      {"ICMPv6.SetTrafficClass", "echo6 i:0"},
      {"IGMP.Create", "ipv4"},
      {"IGMP.Destroy", "igmp"},
      {"IGMP.CreateSession", "igmp i:2 s:239.0.0.9"},
      {"IGMP.IPMulticastListen", "igmpListener i:0 L:10.0.0.7,10.0.0.8"},
      {"IGMP.SessionInfo.CreateMemberInfo", "igmpSession"},
      {"IGMP.CreateIPMulticastListenSchedule", "igmpListener"},
      {"IGMP.Schedule.SetFilterMode", "igmpListen i:1"},
      {"MLD.Create", "ipv6"},
      {"MLD.Destroy", "mld"},
      {"MLD.CreateSession", "mld i:1 s:ff05::9"},
      {"MLD.IPv6MulticastListen", "mldListener i:1 L:2001:db8::7"},
      {"MLD.SessionInfo.CreateSessionInfo", "mldSession"},
      {"MLD.CreateIPMulticastListenSchedule", "mldListener"},
      {"MLD.Schedule.SetFilterMode", "mldListen i:1"},
      {"MLD.Schedule.SetSourceList", "mldListen L:2001:db8::7"},
  };
  // Both ICMP families get the same session commands, each run on its own echo session.
  for (const std::string family : {"ICMPv4", "ICMPv6"}) {
    const std::string echo = family == "ICMPv4" ? "echo4" : "echo6";
    for (const char* command : {"DestroySession", "SendEchoRequest", "StartEchoLoop", "StopEchoLoop", "ClearStats",
                                "GetStats", "SessionInfo.GetCumulativeSnapshot"}) {
      all[family + "." + command] = echo;
    }
    // Batch forms take the packed ids instead of a single id.
    all[family + ".SessionInfo.GetCumulativeSnapshot/Batch"] = "B:" + echo;
    all[family + ".SetDataSize"] = echo + " i:56";
    all[family + ".SetEchoLoopInterval"] = echo + " l:1000";
    all[family + ".SetEchoLoopCount"] = echo + " l:3";
  }
  for (const std::string family : {"IGMP", "MLD"}) {
    const std::string lower = family == "IGMP" ? "igmp" : "mld";
    // SessionInfo commands go to the session record and ProtocolInfo commands to the protocol
    // record, e.g. IGMP.SessionInfo.Destroy to igmpInfo.
    for (const std::string info : {"SessionInfo", "ProtocolInfo"}) {
      const std::string object = lower + (info == "SessionInfo" ? "Info" : "ProtocolInfo");
      all[family + "." + info + ".GetCumulativeSnapshot"] = object;
      all[family + "." + info + ".GetCumulativeSnapshot/Batch"] = "B:" + object;
      all[family + "." + info + ".Destroy"] = object;
    }
    all[family + ".ProtocolInfo.Create"] = lower;
    all[family + ".DestroySession"] = lower + "Session";
  }
  // Join and leave commands and their schedules take the joining session.
  for (const char* command : {"IGMP.Join", "IGMP.Leave", "IGMP.CreateJoinSchedule", "IGMP.CreateLeaveSchedule"}) {
    all[command] = "igmpSession";
  }
  for (const char* command : {"MLD.StartListening", "MLD.StopListening", "MLD.CreateStartSchedule",
                              "MLD.CreateStopSchedule"}) {
    all[command] = "mldSession";
  }
  return all;
}

// A node of another kind: a STRING for numbers, an INT32 for texts, a LIST
// holding the node for INT64 ids and lists.
RecursiveAttribute otherKind(const RecursiveAttribute& node) {
  // With text ids every object id is a STRING and becomes INT32 1; INT64 values and L: lists fall
  // to the default and are wrapped in a one-element LIST.
  switch (node.kind()) {
    case Quorvane::RPC::AttributeKind::Int32: return textNode("1");
    case Quorvane::RPC::AttributeKind::String: return int32Node(1);
    default: return Quorvane::RPC::makeListAttribute({node});
  }
}

TEST(MulticastArgumentsTest, EveryCommandRefusesArgumentsOfAnotherKindOrNumber) {
  const std::map<std::string, std::string> valid = validArguments();
  // Both id forms are checked in one test, each with its own bench and objects.
  for (const sim::IdForm form : {sim::IdForm::Integer, sim::IdForm::Text}) {
    SCOPED_TRACE(form == sim::IdForm::Integer ? "integer ids" : "text ids");
    sim::ServerLayout layout;
    layout.idForm = form;
    LayerBench bench(layout);
    for (const std::string& name : bench.model().commandNames()) {
      for (const char* family : {"ICMPv4.", "ICMPv6.", "IGMP.", "MLD."}) {
        if (name.rfind(family, 0) == 0) {
          EXPECT_EQ(valid.count(name), 1u) << name << " is not checked here";
        }
      }
    }
    const Objects objects(bench);
    // Rows run in the map's alphabetical order on shared objects, and valid calls are sent too, so
    // the effects of earlier accepted rows are in place for later ones.
    for (const auto& [command, notation] : valid) {
      SCOPED_TRACE(command);
      const std::vector<RecursiveAttribute> good = objects.arguments(notation);
      std::vector<std::vector<RecursiveAttribute>> bad;
      // Every notation has at least one token, so end() - 1 is valid.
      bad.emplace_back(good.begin(), good.end() - 1);  // one too few
      bad.push_back(good);
      bad.back().push_back(int32Node(0));  // one too many
      for (size_t i = 0; i < good.size(); ++i) {
        bad.push_back(good);
        bad.back()[i] = otherKind(good[i]);
      }
      for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        const Quorvane::RPC::Exception error = bench.refusal(command, bad[i]);
        EXPECT_EQ(error.typeNames(), kInvalidConfig) << error.message();
      }
      // The valid form is accepted (but for what would end the objects or
      // make a second protocol of a configuration).
      const bool ends = command.find("Destroy") != std::string::npos;
      // Accepted calls stay in effect for later rows, e.g. ICMPv4.StartEchoLoop starts a loop on
      // echo4 before ICMPv4.StopEchoLoop is sent.
      if (!ends && command != "IGMP.Create" && command != "MLD.Create") bench.ask(command, good);
    }
  }
}

}  // namespace
