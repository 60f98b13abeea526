// The ICMP, IGMP and MLD objects against the server model rather than
// scripted replies: what the library sends, in the order it sends it, is
// what a server accepts, so a whole tree comes and goes without a refusal
// logged and leaves nothing behind on the server; the schedules that
// ScheduleAdd makes fire on the model's clock.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
#include "api/multicast/icmp_echo_session.h"
#include "api/multicast/icmp_echo_session_info.h"
#include "api/multicast/icmp_protocol.h"
#include "api/multicast/icmpv6_echo_session.h"
#include "api/multicast/icmpv6_echo_session_info.h"
#include "api/multicast/icmpv6_protocol.h"
#include "api/multicast/igmp_join.h"
#include "api/multicast/igmp_leave.h"
#include "api/multicast/igmp_member_session_info.h"
#include "api/multicast/igmp_protocol.h"
#include "api/multicast/igmp_protocol_info.h"
#include "api/multicast/igmpv2_member_session.h"
#include "api/multicast/igmpv3_member_session.h"
#include "api/multicast/mld_multicast_listener_session_info.h"
#include "api/multicast/mld_protocol.h"
#include "api/multicast/mld_protocol_info.h"
#include "api/multicast/mldv1_multicast_listener_session.h"
#include "api/multicast/mldv1_start_listening.h"
#include "api/multicast/mldv2_multicast_listener_session.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/trellimond.h"
#include "tests/support/log_capture.h"
#include "tests/support/model_server_fixture.h"
#include "tests/support/wait_until.h"

namespace API {
namespace {

using testing_support::LogCapture;
using testing_support::WaitUntil;

// Nanoseconds per second; the model's clock and InitialTimeToWaitSet both count in nanoseconds, as
// the loop below relies on.
constexpr int64_t kSecond = 1000000000;

// Every kind of object the multicast commands make on the server.
const char* const kKinds[] = {"ICMPv4.Session", "ICMPv6.Session",    "IGMP",          "IGMP.Session",
                              "IGMP.SessionInfo", "IGMP.ProtocolInfo", "MLD",           "MLD.Session",
                              "MLD.SessionInfo", "MLD.ProtocolInfo",   "Schedule"};

class MulticastModelTest : public testing_support::ModelServerFixture {
 protected:
  // Sums every kind's objects; zero only once all multicast objects are gone from the model.
  size_t ObjectsLeft() const {
    size_t count = 0;
    for (const char* kind : kKinds) count += model_.objectIds(kind).size();
    return count;
  }
  // Refusals and failures the library logged (warnings and errors).
  static std::vector<std::string> Complaints(const LogCapture& log) {
    std::vector<std::string> out;
    for (int level : {2, 3, 4}) {
      for (std::string& text : log.texts(level)) out.push_back(std::move(text));
    }
    return out;
  }
};

// Two ports, one IPv4 and one IPv6, each with its own protocols and sessions, so both layers'
// teardown is covered.
TEST_F(MulticastModelTest, AWholeTreeComesAndGoesWithoutARefusalAndLeavesNothingBehind) {
  LogCapture log;
  TrellimondPort* port = NewPort();
  port->Layer2EthIISet();
  IPv4Configuration* ipv4 = port->Layer3IPv4Set();
  ipv4->IpSet("10.0.0.2");
  ipv4->NetmaskSet("255.255.255.0");
  TrellimondPort* port6 = NewPort();
  port6->Layer2EthIISet();
  IPv6Configuration* ipv6 = port6->Layer3IPv6Set();

  ICMPEchoSession* echo = ipv4->ProtocolIcmpGet()->SessionAdd();
  echo->RemoteAddressSet("10.0.0.1");
  echo->EchoRequestSend();
  ICMPv6EchoSession* echo6 = ipv6->ProtocolIcmpGet()->SessionAdd();
  echo6->RemoteAddressSet("2001:db8::1");
  echo6->EchoLoopStart();

  IGMPProtocol* igmp = ipv4->ProtocolIgmpGet();
  IGMPv2MemberSession* member = igmp->SessionV2Add("239.1.1.1");
  member->ScheduleAdd<IGMPJoin>();
  member->ScheduleAdd<IGMPLeave>();
  member->Join();
  IGMPv3MemberSession* listener = igmp->SessionV3Add("239.1.1.2");
  listener->MulticastListen(MulticastSourceFilter_Exclude, {"10.0.0.7"});
  MLDProtocol* mld = ipv6->ProtocolMldGet();
  MLDv1MulticastListenerSession* mld1 = mld->SessionV1Add("ff05::1");
  mld1->ListeningStart();
  mld1->ScheduleAdd<MLDv1StartListening>();
  MLDv2MulticastListenerSession* mld2 = mld->SessionV2Add("ff05::2");
  mld2->MulticastListen(MulticastSourceFilter_Include, {"2001:db8::7"});

  // All information objects collected so one ResultsRefresh reads them together after the clock
  // moves.
  const std::vector<AbstractRefreshableResult*> results = {
      echo->SessionInfoGet(),  echo6->SessionInfoGet(), member->SessionInfoGet(), listener->SessionInfoGet(),
      igmp->ProtocolInfoGet(), mld1->SessionInfoGet(),  mld2->SessionInfoGet(),   mld->ProtocolInfoGet()};
  // Gives echoes, joins, queries and the schedules time to run on the model.
  model_.advance(std::chrono::seconds(200));
  Trellimond::ResultsRefresh(results);
  EXPECT_EQ(echo->SessionInfoGet()->RxEchoRepliesGet(), 1);
  EXPECT_EQ(member->SessionInfoGet()->TxVersion2ReportsGet(), 2) << "the join and the first query";
  EXPECT_EQ(mld->ProtocolInfoGet()->TxGet(), 4);
  // The refresh timestamp is the model's clock at the time of the refresh.
  EXPECT_EQ(mld->ProtocolInfoGet()->RefreshTimestampGet(), model_.now());

  // Destroyed one by one, then with their configurations' ports.
  igmp->SessionDestroy(*listener);
  // Destroyed explicitly; what is left goes with the ports below.
  mld->SessionDestroy(*mld2);
  igmp->ProtocolInfoDestroy(*igmp->ProtocolInfoGet());
  // Takes the remaining sessions, protocols, info objects and schedules with it.
  Interface()->PortDestroy(*port);
  Interface()->PortDestroy(*port6);
  // Polled, since the model removes objects after the calls return; the message reports how many
  // remain.
  EXPECT_TRUE(WaitUntil([&] { return ObjectsLeft() == 0; })) << ObjectsLeft() << " objects left";
  // An empty list means nothing was refused or failed during the whole tree's life.
  EXPECT_EQ(Complaints(log), std::vector<std::string>{});
}

// The join waits one second and the leave three, both counted from ScheduleStart.
TEST_F(MulticastModelTest, ScheduleAddMakesSchedulesThatFireOnTheModelsClock) {
  TrellimondPort* port = NewPort();
  port->Layer2EthIISet();
  IPv4Configuration* ipv4 = port->Layer3IPv4Set();
  IGMPv2MemberSession* member = ipv4->ProtocolIgmpGet()->SessionV2Add("239.1.1.1");
  IGMPJoin* join = member->ScheduleAdd<IGMPJoin>();
  IGMPLeave* leave = member->ScheduleAdd<IGMPLeave>();
  join->InitialTimeToWaitSet(kSecond);
  leave->InitialTimeToWaitSet(3 * kSecond);
  // Read before ScheduleStart; every elapsed offset below is measured from it.
  const int64_t start = model_.now();
  member->ScheduleStart();
  IGMPMemberSessionInfo* info = member->SessionInfoGet();
  // One nanosecond before a second nothing has happened; at one second the join gives one group
  // and one report; at three seconds the leave drops the group and brings the count to two.
  for (const auto& [elapsed, groups, sent] : {std::tuple{kSecond - 1, 0u, 0}, std::tuple{kSecond, 1u, 1},
                                                std::tuple{3 * kSecond, 0u, 2}}) {
    // Advances by the difference, so each step lands exactly on start plus elapsed.
    model_.advance(std::chrono::nanoseconds(start + elapsed - model_.now()));
    info->Refresh();
    EXPECT_EQ(model_.multicastGroups(false).size(), groups) << elapsed;
    EXPECT_EQ(info->TxGet(), sent) << elapsed;
  }
}

}  // namespace
}  // namespace API
