#include "api/multicast/igmp_protocol.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "api/multicast/igmp_ip_multicast_listen.h"
#include "api/multicast/igmp_join.h"
#include "api/multicast/igmp_leave.h"
#include "api/multicast/igmp_member_session_info.h"
#include "api/multicast/igmp_protocol_info.h"
#include "api/multicast/igmpv1_member_session.h"
#include "api/multicast/igmpv2_member_session.h"
#include "api/multicast/igmpv3_member_session.h"
#include "api/server/trellimond_interface.h"
#include "tests/support/catch.h"
#include "tests/support/multicast_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeListAttribute;
using testing_support::makeStringAttribute;
using testing_support::CounterReading;

std::string Id(int64_t id) { return "INT64[" + std::to_string(id) + "]"; }

class IGMPTest : public testing_support::MulticastFixture {
 protected:
  void Sync() { Server()->TimestampGet(); }
  // Schedule commands are included because a schedule's removal uses the general "Schedule."
  // prefix, not "IGMP.".
  std::vector<std::string> IgmpCommands() { return CommandsStartingWith({"IGMP.", "Schedule."}); }
};

TEST_F(IGMPTest, SessionsAreCreatedWithTheirVersionAndTheGroupAsTheLibraryReadsIt) {
  IGMPProtocol* igmp = Igmp();
  IGMPv1MemberSession* v1 = igmp->SessionV1Add("235.000.0.1");
  IGMPv2MemberSession* v2 = igmp->SessionV2Add("235.0.0.2");
  IGMPv3MemberSession* v3 = igmp->SessionV3Add("235.0.0.3");
  EXPECT_EQ(Arguments("IGMP.CreateSession"),
            (std::vector<std::string>{On(*igmp, "INT32[1], STRING[\"235.0.0.1\"]"),
                                      On(*igmp, "INT32[2], STRING[\"235.0.0.2\"]"),
                                      On(*igmp, "INT32[3], STRING[\"235.0.0.3\"]")}));
  EXPECT_EQ(v1->MulticastAddressGet(), "235.0.0.1");
  EXPECT_EQ((std::vector<int>{v1->VersionGet(), v2->VersionGet(), v3->VersionGet()}), (std::vector<int>{1, 2, 3}));
  // A version 3 session starts in include mode with no sources.
  EXPECT_EQ(v3->SourceFilterModeGet(), MulticastSourceFilter_Include);
  EXPECT_TRUE(v3->SourceListGet().empty());
  const std::string description = v3->DescriptionGet();
  // Only relative positions in the description are checked, not its full text.
  EXPECT_LT(description.find("MulticastAddress: 235.0.0.3"), description.find("SourceFilterMode: include"));
  EXPECT_LT(description.find("SourceList: "), description.find("Version: 3"));

  stand_in_.clearRequests();
  // Parsing is strict: a trailing space or a missing octet is refused. The error carries the
  // original text.
  for (const char* bad : {"256.0.0.1", "235.0.0", "235.0.0.1x", "235.0.0.1 ", ""}) {
    SCOPED_TRACE(bad);
    const auto error = catchAs<Quorvane::IPv4Address::ParseError>([&] { igmp->SessionV1Add(bad); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), bad);
  }
  // A refused group creates nothing on the server.
  EXPECT_TRUE(CommandsReceived().empty());
}

TEST_F(IGMPTest, JoinLeaveAndListenSendTheSessionsRequests) {
  IGMPProtocol* igmp = Igmp();
  IGMPv1MemberSession* v1 = igmp->SessionV1Add("235.0.0.1");
  IGMPv3MemberSession* v3 = igmp->SessionV3Add("235.0.0.3");
  stand_in_.clearRequests();
  v1->Join();
  v1->Leave();
  // Sources are sent in canonical form, in the given order, with duplicates kept. Exclude travels
  // as 0 and include as 1.
  v3->MulticastListen(MulticastSourceFilter_Exclude, {"10.0.0.001", "10.0.0.2", "10.0.0.2"});
  v3->MulticastListen(MulticastSourceFilter_Include, {});
  EXPECT_EQ(Arguments("IGMP.Join"), std::vector<std::string>{On(*v1)});
  EXPECT_EQ(Arguments("IGMP.Leave"), std::vector<std::string>{On(*v1)});
  EXPECT_EQ(Arguments("IGMP.IPMulticastListen"),
            (std::vector<std::string>{
                On(*v3, "INT32[0], LIST[STRING[\"10.0.0.1\"], STRING[\"10.0.0.2\"], STRING[\"10.0.0.2\"]]"),
                On(*v3, "INT32[1], LIST[]")}));
  // Sets the kept state that the failures below must preserve.
  v3->MulticastListen(MulticastSourceFilter_Exclude, {"10.0.0.001"});

  // The mode is checked first, then every source, then the server answers;
  // each failure leaves the kept mode and sources.
  stand_in_.clearRequests();
  // 2 names no filter mode, so the enum check fails before the source "bad" is ever parsed.
  EXPECT_TRUE(catchAs<PrivateExceptions::ParseEnumException>(
      [&] { v3->MulticastListen(static_cast<MulticastSourceFilter>(2), {"bad"}); }));
  EXPECT_TRUE(catchAs<Quorvane::IPv4Address::ParseError>(
      [&] { v3->MulticastListen(MulticastSourceFilter_Include, {"10.0.0.1", "bad"}); }));
  EXPECT_TRUE(CommandsReceived().empty());
  // Both inputs are now valid, so the refusal comes from the server.
  Refuse("IGMP.IPMulticastListen", {"ConfigError", "InvalidConfig"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { v3->MulticastListen(MulticastSourceFilter_Include, {"10.0.0.3"}); }));
  EXPECT_EQ(v3->SourceFilterModeGet(), MulticastSourceFilter_Exclude);
  EXPECT_EQ(v3->SourceListGet(), std::vector<std::string>{"10.0.0.001"});
}

TEST_F(IGMPTest, InformationIsMadeOnceAndLeavesOnlyWhenItIsItsOwners) {
  IGMPProtocol* igmp = Igmp();
  IGMPProtocol* other = Igmp();
  IGMPv2MemberSession* session = igmp->SessionV2Add("235.0.0.1");
  stand_in_.clearRequests();
  IGMPProtocolInfo* info = igmp->ProtocolInfoGet();
  // A second Get returns the same object and sends nothing; the commands below come from the first
  // Get alone.
  EXPECT_EQ(igmp->ProtocolInfoGet(), info);
  EXPECT_EQ(IgmpCommands(),
            (std::vector<std::string>{"IGMP.ProtocolInfo.Create", "IGMP.ProtocolInfo.GetCumulativeSnapshot"}));
  EXPECT_EQ(Arguments("IGMP.ProtocolInfo.Create"), std::vector<std::string>{On(*igmp)});
  EXPECT_EQ(Arguments("IGMP.ProtocolInfo.GetCumulativeSnapshot"), std::vector<std::string>{On(*info)});

  // The other protocol has no information object yet, so destroying any object fails before
  // ownership is compared.
  const auto unset = catchAs<std::runtime_error>([&] { other->ProtocolInfoDestroy(*info); });
  ASSERT_TRUE(unset);
  EXPECT_EQ(std::string(unset->what()), "API::ChildObject<class API::IGMPProtocolInfo> *: value not set.");
  // Now the other protocol has its own object, so the failure below is about registration, not
  // absence.
  other->ProtocolInfoGet();
  const auto foreign = catchAs<std::runtime_error>([&] { other->ProtocolInfoDestroy(*info); });
  ASSERT_TRUE(foreign);
  EXPECT_EQ(std::string(foreign->what()), "IGMPProtocol: IGMPProtocolInfo not registered.");
  IGMPMemberSessionInfo* session_info = session->SessionInfoGet();
  IGMPv1MemberSession* another = igmp->SessionV1Add("235.0.0.9");
  another->SessionInfoGet();
  // Sessions apply the same ownership check to their information objects, and the rightful owner
  // still holds its object afterwards.
  const auto foreign_info = catchAs<std::runtime_error>([&] { another->SessionInfoDestroy(*session_info); });
  ASSERT_TRUE(foreign_info);
  EXPECT_EQ(std::string(foreign_info->what()), "IGMPMemberSession: IGMPMemberSessionInfo not registered.");
  EXPECT_EQ(session->SessionInfoGet(), session_info);

  stand_in_.clearRequests();
  // After a real destroy, the next Get makes and reads a fresh object.
  igmp->ProtocolInfoDestroy(*info);
  igmp->ProtocolInfoGet();
  EXPECT_EQ(IgmpCommands(), (std::vector<std::string>{"IGMP.ProtocolInfo.Destroy", "IGMP.ProtocolInfo.Create",
                                                     "IGMP.ProtocolInfo.GetCumulativeSnapshot"}));
}

TEST_F(IGMPTest, AnInformationWhoseFirstReadingFailsIsDestroyedOnTheServer) {
  IGMPv1MemberSession* session = Igmp()->SessionV1Add("235.0.0.1");
  // Creation succeeds, but the first reading, which is part of SessionInfoGet, is refused.
  Refuse("IGMP.SessionInfo.GetCumulativeSnapshot", {"ConfigError", "SessionUnavailable"});
  stand_in_.clearRequests();
  EXPECT_TRUE(catchAs<ConfigError>([&] { session->SessionInfoGet(); }));
  Sync();
  EXPECT_EQ(IgmpCommands(),
            (std::vector<std::string>{"IGMP.SessionInfo.CreateMemberInfo", "IGMP.SessionInfo.GetCumulativeSnapshot",
                                      "IGMP.SessionInfo.Destroy"}));
  // The snapshot and the cleanup destroy carry the same arguments, so the object destroyed is the
  // one just created.
  const std::vector<std::string> created = Arguments("IGMP.SessionInfo.GetCumulativeSnapshot");
  EXPECT_EQ(Arguments("IGMP.SessionInfo.Destroy"), created);
}

TEST_F(IGMPTest, ReadingsReplaceTheCountersWholeOrNotAtAll) {
  IGMPMemberSessionInfo* info = Igmp()->SessionV1Add("235.0.0.1")->SessionInfoGet();
  // These values come from the fixture's default reading.
  EXPECT_EQ(info->RxGet(), 7);
  EXPECT_EQ(info->TxGet(), 9);
  EXPECT_EQ(info->RefreshTimestampGet(), 700);
  // A counter absent from the reading throws, and the message names its key.
  const auto missing = catchAs<std::runtime_error>([&] { info->RxQueriesGet(); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(std::string(missing->what()), "Key not found in stats: 101");

  // CounterReading takes a timestamp, then the keys, then the values. Key 100 appears twice, so
  // its later value 2 wins. Key 204 holds 3, and Tx's key is absent.
  Answer("IGMP.SessionInfo.GetCumulativeSnapshot", CounterReading(5, {100, 100, 204}, {1, 2, 3}));
  info->Refresh();
  EXPECT_EQ(info->RxGet(), 2);  // the later of equal ids
  EXPECT_EQ(info->TxVersion3ReportsGet(), 3);
  EXPECT_THROW(info->TxGet(), std::runtime_error);  // gone from the new reading
  // Two keys against one value cannot be decoded. The whole reading is rejected, so the timestamp
  // stays 5 and Rx stays 2.
  Answer("IGMP.SessionInfo.GetCumulativeSnapshot", CounterReading(6, {100, 101}, {8}));
  const auto unequal = catchAs<std::runtime_error>([&] { info->Refresh(); });
  ASSERT_TRUE(unequal);
  EXPECT_EQ(std::string(unequal->what()),
            "Deserialization failed for std::map: number of keys != number of values.");
  EXPECT_EQ(info->RefreshTimestampGet(), 5);
  EXPECT_EQ(info->RxGet(), 2);
  // A description refreshes first: with a reading that decodes.
  Answer("IGMP.SessionInfo.GetCumulativeSnapshot", CounterReading(5, {100, 100, 204}, {1, 2, 3}));
  const std::string description = info->DescriptionGet();
  EXPECT_NE(description.find("Refresh timestamp: 5"), std::string::npos) << description;
  EXPECT_NE(description.find("TxVersion3Reports: 3"), std::string::npos) << description;
}

// The v1 session has an information object and a join schedule, and the protocol has its own
// information object. Together they show the order: each session's information, then the session,
// with schedules and the protocol's information coming before the protocol itself.
TEST_F(IGMPTest, FinalisingRemovesTheChildrenFirstAndTheProtocolLastWithoutWaiting) {
  IPv4Configuration* ipv4 = IPv4();
  IGMPProtocol* igmp = ipv4->ProtocolIgmpGet();
  IGMPv1MemberSession* a = igmp->SessionV1Add("235.0.0.1");
  a->SessionInfoGet();
  igmp->SessionV3Add("235.0.0.2");
  igmp->ProtocolInfoGet();
  a->ScheduleAdd<IGMPJoin>();
  stand_in_.clearRequests();
  TrellimondPort* port = ipv4->GetTrellimondPort();
  port->GetTrellimondInterface()->PortDestroy(*port);
  // IGMP destroys are not awaited, so Sync is needed before reading them.
  Sync();
  EXPECT_EQ(IgmpCommands(),
            (std::vector<std::string>{"IGMP.SessionInfo.Destroy", "IGMP.DestroySession", "Schedule.Destroy",
                                      "IGMP.DestroySession", "IGMP.ProtocolInfo.Destroy", "IGMP.Destroy"}));
  // The session destroys name the v1 session first and the v3 session second.
  EXPECT_EQ(Arguments("IGMP.DestroySession"),
            (std::vector<std::string>{"LIST[" + Id(kFirstId) + "]", "LIST[" + Id(kFirstId + 2) + "]"}));
}

TEST_F(IGMPTest, SessionsMakeTheSchedulesOfTheirVersionOnly) {
  IGMPProtocol* igmp = Igmp();
  IGMPv2MemberSession* v2 = igmp->SessionV2Add("235.0.0.1");
  IGMPv3MemberSession* v3 = igmp->SessionV3Add("235.0.0.2");
  stand_in_.clearRequests();
  IGMPJoin* join = v2->ScheduleAdd<IGMPJoin>();
  IGMPLeave* leave = v2->ScheduleAdd<IGMPLeave>();
  IGMPIPMulticastListen* listen = v3->ScheduleAdd<IGMPIPMulticastListen>();
  EXPECT_EQ(Arguments("IGMP.CreateJoinSchedule"), std::vector<std::string>{On(*v2)});
  // Creating a listen schedule also sends its filter mode, 0 being exclude.
  EXPECT_EQ(Arguments("IGMP.Schedule.SetFilterMode"), std::vector<std::string>{On(*listen, "INT32[0]")});
  // The meta names are exactly as these classes report them.
  EXPECT_EQ((std::vector<std::string>{join->MetaNameGet(), leave->MetaNameGet(), listen->MetaNameGet()}),
            (std::vector<std::string>{"IgmpJoin", "IGMPLeave", "IpMulticastListen"}));
  // Schedules are listed in creation order.
  EXPECT_EQ(v2->ScheduleGet(), (std::vector<Schedule*>{join, leave}));
  EXPECT_NE(join->DescriptionGet().find("InitialTimeToWait"), std::string::npos);

  stand_in_.clearRequests();
  // A schedule type the session's version does not make throws TechnicalError and sends nothing.
  const auto wrong = catchAs<TechnicalError>([&] { v2->ScheduleAdd<IGMPIPMulticastListen>(); });
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->getInfo(), "IGMPv1MemberSession::createSchedule did not implement: API::IGMPIPMulticastListen");
  EXPECT_TRUE(catchAs<TechnicalError>([&] { v3->ScheduleAdd<IGMPJoin>(); }));
  EXPECT_TRUE(CommandsReceived().empty());

  // A listen schedule whose filter mode is refused does not stay on the
  // server.
  Refuse("IGMP.Schedule.SetFilterMode", {"ConfigError", "InvalidConfig"});
  // The listen schedule was created and then refused its filter mode, so it is destroyed on the
  // server and not added to the list.
  EXPECT_TRUE(catchAs<ConfigError>([&] { v3->ScheduleAdd<IGMPIPMulticastListen>(); }));
  Sync();
  EXPECT_EQ(IgmpCommands(), (std::vector<std::string>{"IGMP.CreateIPMulticastListenSchedule",
                                                     "IGMP.Schedule.SetFilterMode", "Schedule.Destroy"}));
  // Only the listen schedule made earlier remains.
  EXPECT_EQ(v3->ScheduleGet().size(), 1u);
}

}  // namespace
}  // namespace API
