/*
 * Tests MLDProtocol with its sessions, information objects and schedules against recorded traffic.
 * Groups and sources go out in expanded lowercase form; bad input is refused before anything is
 * sent and leaves local state unchanged. Destroying a port removes children before their parents,
 * and a refused first read or refused setup destroys what was just created. A schedule whose
 * session goes first is detached and raises on every later call, and its own end sends nothing.
 */
#include "api/multicast/mld_protocol.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/multicast/mld_multicast_listener_session_info.h"
#include "api/multicast/mld_protocol_info.h"
#include "api/multicast/mldv1_multicast_listener_session.h"
#include "api/multicast/mldv1_start_listening.h"
#include "api/multicast/mldv1_stop_listening.h"
#include "api/multicast/mldv2_ip_multicast_listen.h"
#include "api/multicast/mldv2_multicast_listener_session.h"
#include "api/server/trellimond_interface.h"
#include "api/trellimond.h"
#include "tests/support/catch.h"
#include "tests/support/multicast_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeListAttribute;
using testing_support::makeStringAttribute;
using testing_support::CounterReading;

// The group as the server receives it; "ff02::1" and "FF02:0:0:0:0:0:0:1" both expand to it.
constexpr char kGroup[] = "ff02:0000:0000:0000:0000:0000:0000:0001";

class MLDTest : public testing_support::MulticastFixture {
 protected:
  // One round trip, so commands sent by destructions before it are recorded when the test checks.
  void Sync() { Server()->TimestampGet(); }
  // Only MLD and Schedule commands, leaving out other traffic such as the Sync request.
  std::vector<std::string> MldCommands() { return CommandsStartingWith({"MLD.", "Schedule."}); }
  // Removes the port of `mld`, and with it the protocol and all below it.
  void PortRemove(MLDProtocol* mld) {
    // The protocol's parent is the IPv6 layer; destroying its port takes the layer, the protocol
    // and everything below them.
    TrellimondPort* port = dynamic_cast<IPv6Configuration*>(mld->ParentGet())->PortGet();
    port->GetTrellimondInterface()->PortDestroy(*port);
    Sync();
  }
};

TEST_F(MLDTest, SessionsAndSourcesTravelInTheFullFormAndAreKeptAsGiven) {
  MLDProtocol* mld = Mld();
  MLDv1MulticastListenerSession* v1 = mld->SessionV1Add("ff02::1");
  MLDv2MulticastListenerSession* v2 = mld->SessionV2Add("FF02:0:0:0:0:0:0:1");
  const std::string group = std::string("STRING[\"") + kGroup + "\"]";
  EXPECT_EQ(Arguments("MLD.CreateSession"),
            (std::vector<std::string>{On(*mld, "INT32[1], " + group), On(*mld, "INT32[2], " + group)}));
  // The group reads back expanded, unlike the sources, which keep their given form.
  EXPECT_EQ(v2->MulticastAddressGet(), kGroup);
  EXPECT_EQ((std::vector<int>{v1->VersionGet(), v2->VersionGet()}), (std::vector<int>{1, 2}));
  // A new v2 session starts in include mode.
  EXPECT_EQ(v2->SourceFilterModeGet(), MulticastSourceFilter_Include);

  v1->ListeningStart();
  v1->ListeningStop();
  v2->MulticastListen(MulticastSourceFilter_Include, {"2001:DB8::1"});
  EXPECT_EQ(Arguments("MLD.StartListening"), std::vector<std::string>{On(*v1)});
  EXPECT_EQ(Arguments("MLD.IPv6MulticastListen"),
            std::vector<std::string>{On(*v2, "INT32[1], LIST[STRING[\"2001:0db8:0000:0000:0000:0000:0000:0001\"]]")});
  EXPECT_EQ(v2->SourceListGet(), std::vector<std::string>{"2001:DB8::1"});

  stand_in_.clearRequests();
  for (const char* bad : {"235.0.0.1", "", "ff02::12345"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(catchAs<Quorvane::IPv6Address::ParseError>([&] { mld->SessionV1Add(bad); }));
  }
  EXPECT_TRUE(catchAs<PrivateExceptions::ParseEnumException>(
      [&] { v2->MulticastListen(static_cast<MulticastSourceFilter>(2), {"bad"}); }));
  EXPECT_TRUE(catchAs<Quorvane::IPv6Address::ParseError>(
      [&] { v2->MulticastListen(MulticastSourceFilter_Exclude, {"::1", "bad"}); }));
  EXPECT_TRUE(CommandsReceived().empty());
  // The refused calls left mode and sources as they were.
  EXPECT_EQ(v2->SourceFilterModeGet(), MulticastSourceFilter_Include);
  EXPECT_EQ(v2->SourceListGet(), std::vector<std::string>{"2001:DB8::1"});
}

TEST_F(MLDTest, FinalisingRemovesTheChildrenBeforeTheProtocol) {
  MLDProtocol* mld = Mld();
  MLDv1MulticastListenerSession* a = mld->SessionV1Add("ff02::1");
  // Gives the first session a child of its own, so the order below covers a grandchild.
  a->SessionInfoGet();
  mld->SessionV2Add("ff02::2");
  mld->ProtocolInfoGet();
  stand_in_.clearRequests();
  PortRemove(mld);
  // Session info goes before its session, both sessions before the protocol info, and the protocol
  // last.
  EXPECT_EQ(MldCommands(), (std::vector<std::string>{"MLD.SessionInfo.Destroy", "MLD.DestroySession",
                                                    "MLD.DestroySession", "MLD.ProtocolInfo.Destroy", "MLD.Destroy"}));
}

// Counters are looked up by id in the reading, and its first argument becomes the refresh
// timestamp: 3 here, with 1, 2, 3 for the three ids.
TEST_F(MLDTest, InformationCountersUseTheirOwnIdsAndAFailedFirstReadingLeavesNothing) {
  MLDProtocol* mld = Mld();
  Answer("MLD.ProtocolInfo.GetCumulativeSnapshot", CounterReading(3, {102, 104, 105}, {1, 2, 3}));
  Answer("MLD.SessionInfo.GetCumulativeSnapshot", CounterReading(4, {102, 202}, {5, 6}));
  MLDProtocolInfo* info = mld->ProtocolInfoGet();
  EXPECT_EQ((std::vector<int64_t>{info->RxListenerReportsGet(), info->RxVersion1ListenerReportsGet(),
                                  info->RxVersion1ListenerDonesGet(), info->RefreshTimestampGet()}),
            (std::vector<int64_t>{1, 2, 3, 3}));
  // This counter's id is absent from the reading, so its getter throws.
  EXPECT_THROW(info->RxVersion1ListenerQueriesGet(), std::runtime_error);
  // Session info has its own id set, so 102 here names a different counter than in the protocol
  // reading.
  MLDMulticastListenerSessionInfo* session_info = mld->SessionV1Add("ff02::1")->SessionInfoGet();
  EXPECT_EQ((std::vector<int64_t>{session_info->RxVersion1ListenerReportsGet(),
                                  session_info->TxVersion1ListenerDonesGet()}),
            (std::vector<int64_t>{5, 6}));

  MLDv2MulticastListenerSession* session = mld->SessionV2Add("ff02::2");
  // Creation succeeds but the first snapshot is refused.
  Refuse("MLD.SessionInfo.GetCumulativeSnapshot", {"ConfigError", "SessionUnavailable"});
  stand_in_.clearRequests();
  EXPECT_TRUE(catchAs<ConfigError>([&] { session->SessionInfoGet(); }));
  Sync();
  // After the refused read the new info object is destroyed on the server, and ConfigError reaches
  // the caller.
  EXPECT_EQ(MldCommands(), (std::vector<std::string>{"MLD.SessionInfo.CreateSessionInfo",
                                                    "MLD.SessionInfo.GetCumulativeSnapshot",
                                                    "MLD.SessionInfo.Destroy"}));
}

// A batch reply with one reading for two objects is rejected whole: TechnicalError is thrown and
// neither object's timestamp changes from what it was before.
TEST_F(MLDTest, ABatchWithAnotherNumberOfReadingsChangesNoInformation) {
  Handle("MLD.ProtocolInfo.GetCumulativeSnapshot/Batch", [](const sim::Request&, sim::Reply& reply) {
    reply.value(makeListAttribute({CounterReading(1, {100}, {1})}));
  });
  MLDProtocolInfo* a = Mld()->ProtocolInfoGet();
  MLDProtocolInfo* b = Mld()->ProtocolInfoGet();
  stand_in_.clearRequests();
  EXPECT_TRUE(catchAs<TechnicalError>([&] { Trellimond::ResultsRefresh({a, b}); }));
  // Both objects were read by a single batch command.
  EXPECT_EQ(CommandsReceived(), std::vector<std::string>{"MLD.ProtocolInfo.GetCumulativeSnapshot/Batch"});
  EXPECT_EQ(a->RefreshTimestampGet(), 700);
  EXPECT_EQ(b->RefreshTimestampGet(), 700);
  Trellimond::ResultsRefresh({b});
  // The same one-reading reply fits a refresh of b alone, which takes that reading's timestamp 1.
  EXPECT_EQ(b->RefreshTimestampGet(), 1);
}

// A schedule constructed directly under a session is its child but not in ScheduleGet; destroying
// it sends Schedule.Destroy and leaves the other schedule working.
TEST_F(MLDTest, ASchedulesDestroyedBeforeItsSessionRemovesItFromTheServer) {
  MLDv1MulticastListenerSession* session = Mld()->SessionV1Add("ff02::1");
  stand_in_.clearRequests();
  auto start = std::make_unique<MLDv1StartListening>(*session);
  auto stop = std::make_unique<MLDv1StopListening>(*session);
  EXPECT_EQ(Arguments("MLD.CreateStartSchedule"), std::vector<std::string>{On(*session)});
  EXPECT_EQ(start->MetaNameGet(), "MLDv1StartListening");
  EXPECT_EQ(start->ParentGet(), session);
  EXPECT_TRUE(session->ScheduleGet().empty());  // not in the session's list
  start->InitialTimeToWaitSet(5);
  // Saved before reset, as start no longer exists after it.
  const std::string id = testing_support::IdText(start->getRemoteId());
  start.reset();
  Sync();
  // Schedule.Destroy takes a list holding the id.
  EXPECT_EQ(Arguments("Schedule.Destroy"), std::vector<std::string>{"LIST[" + id + "]"});
  EXPECT_EQ(session->MetaChildrenGet().size(), 1u);  // `stop` alone
  stop->Start();
  EXPECT_EQ(Arguments("Schedule.Start"), std::vector<std::string>{On(*stop)});
}

// The listen schedule sets exclude mode (INT32[0]) on construction and sends sources expanded
// while keeping them as given locally.
TEST_F(MLDTest, ASchedulesSessionGoingFirstDetachesItAndLaterCallsRaise) {
  MLDProtocol* mld = Mld();
  MLDv2MulticastListenerSession* session = mld->SessionV2Add("ff02::1");
  auto listen = std::make_unique<MLDv2IPMulticastListen>(*session);
  EXPECT_EQ(listen->SourceFilterGet(), MulticastSourceFilter_Exclude);
  EXPECT_EQ(Arguments("MLD.Schedule.SetFilterMode"), std::vector<std::string>{On(*listen, "INT32[0]")});
  listen->MulticastSourcesSet({"2001:DB8::1"});
  EXPECT_EQ(Arguments("MLD.Schedule.SetSourceList"),
            std::vector<std::string>{On(*listen, "LIST[STRING[\"2001:0db8:0000:0000:0000:0000:0000:0001\"]]")});
  EXPECT_EQ(listen->MulticastSourcesGet(), std::vector<std::string>{"2001:DB8::1"});
  session->ScheduleAdd<MLDv2IPMulticastListen>();  // one the session holds
  stand_in_.clearRequests();

  mld->SessionDestroy(*session);
  Sync();
  // DestroySession first, then one Schedule.Destroy for listen and one for the schedule
  // ScheduleAdd made.
  EXPECT_EQ(MldCommands(), (std::vector<std::string>{"MLD.DestroySession", "Schedule.Destroy", "Schedule.Destroy"}));
  EXPECT_TRUE(listen->IsDetached());
  EXPECT_EQ(listen->ParentGet(), nullptr);
  // Each call raises SessionUnavailable naming the class, ServerGet included.
  const std::vector<std::function<void()>> calls = {
      [&] { listen->SourceFilterSet(MulticastSourceFilter_Include); }, [&] { listen->MulticastSourcesGet(); },
      [&] { listen->Start(); }, [&] { listen->InitialTimeToWaitSet(1); }, [&] { listen->ServerGet(); }};
  stand_in_.clearRequests();
  for (const auto& call : calls) {
    const auto error = catchAs<PrivateExceptions::SessionUnavailable>(call);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), "MLDv2IPMulticastListen: the object it was made for no longer exists");
  }
  listen.reset();  // sends nothing more
  Sync();
  EXPECT_TRUE(MldCommands().empty());
}

// A refused filter mode during construction destroys the just-created schedule and throws
// ConfigError, leaving the session with no child.
TEST_F(MLDTest, AListenScheduleWhoseFilterModeIsRefusedDoesNotStayOnTheServer) {
  MLDv2MulticastListenerSession* session = Mld()->SessionV2Add("ff02::1");
  Refuse("MLD.Schedule.SetFilterMode", {"ConfigError", "InvalidConfig"});
  stand_in_.clearRequests();
  EXPECT_TRUE(catchAs<ConfigError>([&] { MLDv2IPMulticastListen listen(*session); }));
  Sync();
  EXPECT_EQ(MldCommands(), (std::vector<std::string>{"MLD.CreateIPMulticastListenSchedule",
                                                    "MLD.Schedule.SetFilterMode", "Schedule.Destroy"}));
  EXPECT_TRUE(session->MetaChildrenGet().empty());

  // A v1 schedule type under a v2 session raises TechnicalError naming the type.
  const auto wrong = catchAs<TechnicalError>([&] { session->ScheduleAdd<MLDv1StartListening>(); });
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->getInfo(),
            "MLDv2MulticastListenerSession::createSchedule did not implement: API::MLDv1StartListening");
}

}  // namespace
}  // namespace API
