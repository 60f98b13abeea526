/*
 * Tests ICMPv4 and ICMPv6 echo session information. The first SessionInfoGet fetches one
 * cumulative snapshot and keeps the object, so later calls return it without fetching. A snapshot
 * carries a timestamp first and then four counts, and the getters read these in that order. A
 * reply of the wrong shape throws and leaves the last counts in place. Servers lacking the
 * snapshot commands are asked through the older statistics command instead, which leaves the
 * timestamp at zero. Trellimond::ResultsRefresh sends one batch per session type and applies a
 * reply only when every record can be used.
 */
#include "api/multicast/icmp_echo_session_info.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/multicast/icmp_echo_session.h"
#include "api/multicast/icmpv6_echo_session.h"
#include "api/multicast/icmpv6_echo_session_info.h"
#include "api/trellimond.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/multicast_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeListAttribute;
using testing_support::makeStringAttribute;
using testing_support::EchoSnapshot;

// The single-session snapshot command. The /Batch form below carries a list of session ids.
constexpr char kSnapshot[] = "ICMPv4.SessionInfo.GetCumulativeSnapshot";
constexpr char kBatch[] = "ICMPv4.SessionInfo.GetCumulativeSnapshot/Batch";

// Counts are gathered with the timestamp last, while the snapshot sends it first.
std::vector<int64_t> Counts(const ICMPEchoSessionInfo& info) {
  return {info.RxEchoRequestsGet(), info.RxEchoRepliesGet(), info.TxEchoRequestsGet(), info.TxEchoRepliesGet(),
          info.RefreshTimestampGet()};
}

class EchoSessionInfoTest : public testing_support::MulticastFixture {};

TEST_F(EchoSessionInfoTest, TheFirstGetFetchesOnceAndTheGettersFollowTheWireOrder) {
  ICMPEchoSession* session = Icmp()->SessionAdd(1);
  stand_in_.clearRequests();
  ICMPEchoSessionInfo* info = session->SessionInfoGet();
  // A second call returns the same object, and the single recorded command shows it did not fetch
  // again.
  EXPECT_EQ(session->SessionInfoGet(), info);
  EXPECT_EQ(CommandsReceived(), std::vector<std::string>{kSnapshot});
  EXPECT_EQ(Arguments(kSnapshot), std::vector<std::string>{On(*session)});
  // These values come from the fixture's default snapshot answer.
  EXPECT_EQ(Counts(*info), (std::vector<int64_t>{1, 2, 3, 4, 500}));
  const std::string description = info->DescriptionGet();
  for (const char* label : {"RxEchoReplies: 2", "RxEchoRequests: 1", "TxEchoReplies: 4", "TxEchoRequests: 3"}) {
    EXPECT_NE(description.find(label), std::string::npos) << description;
  }

  ICMPv6EchoSessionInfo* info6 = Icmpv6()->SessionAdd(1)->SessionInfoGet();
  EXPECT_EQ((std::vector<int64_t>{info6->RxEchoRequestsGet(), info6->TxEchoRepliesGet(),
                                  info6->RefreshTimestampGet()}),
            (std::vector<int64_t>{5, 8, 600}));
}

TEST_F(EchoSessionInfoTest, AMalformedReplyKeepsTheCountsAndAFailedFirstFetchKeepsNoInformation) {
  ICMPEchoSession* session = Icmp()->SessionAdd(1);
  // A snapshot list with only its first element makes the first fetch throw std::out_of_range, and
  // no information object is kept.
  Answer(kSnapshot, makeListAttribute({makeInt64Attribute({1})}));
  EXPECT_TRUE(catchAs<std::out_of_range>([&] { session->SessionInfoGet(); }));
  // Because the failed fetch kept nothing, this call fetches again and now succeeds. EchoSnapshot
  // takes the timestamp first, then the four counts.
  Answer(kSnapshot, EchoSnapshot(500, 1, 2, 3, 4));
  ICMPEchoSessionInfo* info = session->SessionInfoGet();
  // The first shape nests a list that is too short; the second has a string where a number belongs
  // and an empty list. Each refresh throws, and the counts checked after it are unchanged.
  for (const auto& bad : {makeListAttribute({makeInt64Attribute({9}), makeListAttribute({makeInt64Attribute({1})})}),
                          makeListAttribute({makeStringAttribute({"x"}), makeListAttribute({})})}) {
    Answer(kSnapshot, bad);
    EXPECT_ANY_THROW(info->Refresh());
    EXPECT_EQ(Counts(*info), (std::vector<int64_t>{1, 2, 3, 4, 500}));
  }
}

TEST_F(EchoSessionInfoTest, ServersWithoutTheSnapshotAreAskedTheOldWayAndKeepTheTimeStamp) {
  // The old command returns four counts and no timestamp.
  Answer("ICMPv4.GetStats", makeListAttribute({makeInt64Attribute({11}), makeInt64Attribute({12}),
                                                 makeInt64Attribute({13}), makeInt64Attribute({14})}));
  // The server is connected without both snapshot commands, so the library has to fall back.
  ConnectWithout({kSnapshot, kBatch});
  testing_support::LogCapture log(1);
  ICMPEchoSession* session = Icmp()->SessionAdd(1);
  ICMPEchoSessionInfo* info = session->SessionInfoGet();
  Trellimond::ResultsRefresh({info});
  // GetStats is sent twice: once by the first SessionInfoGet and once by ResultsRefresh.
  EXPECT_EQ(Arguments("ICMPv4.GetStats"), (std::vector<std::string>{On(*session), On(*session)}));
  // With no timestamp in the old reply, the timestamp stays 0.
  EXPECT_EQ(Counts(*info), (std::vector<int64_t>{11, 12, 13, 14, 0}));
  // Each fallback call logs this warning at level 1, one for each of the two requests.
  EXPECT_EQ(log.texts(1, "Using a pre 2.3.x call command to update the ICMPv4 session statistics.  Please update "
                         "your server.")
                .size(),
            2u);
}

TEST_F(EchoSessionInfoTest, ABatchCarriesTheIdsOfItsTypeAndAppliesOnlyAWholeReply) {
  std::atomic<int64_t> base{0};
  // The handler reads the id list from the first argument and answers one record per id, with
  // every field of record i set to base + i. A negative base makes it answer one extra record,
  // using the absolute value.
  Handle(kBatch, [&base](const sim::Request& request, sim::Reply& reply) {
    const size_t count = request.arguments.elements<Quorvane::RPC::RecursiveAttribute>()[0].elements<int64_t>().size();
    std::vector<Quorvane::RPC::RecursiveAttribute> records;
    const int64_t first = base.load();
    for (size_t i = 0; i < count + (first < 0 ? 1 : 0); ++i) {
      const int64_t n = (first < 0 ? -first : first) + static_cast<int64_t>(i);
      records.push_back(EchoSnapshot(n, n, n, n, n));
    }
    reply.value(makeListAttribute(std::move(records)));
  });
  // ICMPv6 sessions go to their own batch command, which always answers a single record.
  Handle("ICMPv6.SessionInfo.GetCumulativeSnapshot/Batch", [](const sim::Request&, sim::Reply& reply) {
    reply.value(makeListAttribute({EchoSnapshot(77, 7, 7, 7, 7)}));
  });
  ICMPProtocol* icmp = Icmp();
  ICMPEchoSessionInfo* a = icmp->SessionAdd(1)->SessionInfoGet();
  ICMPEchoSessionInfo* b = icmp->SessionAdd(2)->SessionInfoGet();
  ICMPv6EchoSessionInfo* c = Icmpv6()->SessionAdd(3)->SessionInfoGet();
  stand_in_.clearRequests();
  base = 40;
  // Although the objects are given as b, c, a, the ICMPv4 batch carries only b's and a's ids, in
  // that order. c goes to the ICMPv6 batch.
  Trellimond::ResultsRefresh({b, c, a});
  // The id list holds kFirstId + 1 for b and then kFirstId for a, the order in which they were
  // given.
  EXPECT_EQ(Arguments(kBatch), (std::vector<std::string>{"LIST[INT64[" + std::to_string(kFirstId + 1) + ", " +
                                                         std::to_string(kFirstId) + "]]"}));
  EXPECT_EQ(Arguments("ICMPv6.SessionInfo.GetCumulativeSnapshot/Batch").size(), 1u);
  // Records are applied by position: b gets 40 and a gets 41.
  EXPECT_EQ(b->RefreshTimestampGet(), 40);
  EXPECT_EQ(a->RefreshTimestampGet(), 41);
  EXPECT_EQ(c->RefreshTimestampGet(), 77);

  base = -60;  // one record more than objects: nothing changes
  // Three records for two objects make the whole refresh throw TechnicalError.
  EXPECT_TRUE(catchAs<TechnicalError>([&] { Trellimond::ResultsRefresh({a, b}); }));
  EXPECT_EQ(a->RefreshTimestampGet(), 41);
  EXPECT_EQ(b->RefreshTimestampGet(), 40);
}

}  // namespace
}  // namespace API
