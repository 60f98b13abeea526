/*
 * Tests DHCPv4SessionInfo and DHCPv6SessionInfo against replies set in the fixture. Counters come
 * from a GetCurrentStats reply shaped LIST[time stamp, LIST[names, values]], read at creation and
 * on each Refresh. The getters serve the last good reply and ask nothing, and a reply that fails
 * to decode throws and keeps the previous counters. Options and lease fields are instead asked on
 * every call. The description refreshes the counters once and adds the lease fields. A failed
 * creation keeps no child, so the next get tries again.
 */
#include "api/layers/dhcpv4_session_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/layers/dhcpv4_protocol.h"
#include "api/layers/dhcpv6_protocol.h"
#include "api/layers/dhcpv6_session_info.h"
#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
#include "tests/support/catch.h"
#include "tests/support/layer_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeIntAttribute;
using testing_support::makeListAttribute;
using testing_support::makeStringAttribute;
using testing_support::RecursiveAttribute;
using testing_support::Stats;

class DHCPSessionInfoTest : public testing_support::LayerFixture {
 protected:
  // Getting the session info creates it and reads its statistics; the requests are then cleared,
  // so each test counts only its own commands.
  DHCPv4SessionInfo* Info() {
    DHCPv4SessionInfo* info = EthernetPort()->Layer3IPv4Set()->ProtocolDhcpGet()->DHCPv4SessionInfoGet();
    stand_in_.clearRequests();
    return info;
  }
  // This reply is used by creation and by every later Refresh until it is served again.
  void Serve(const RecursiveAttribute& stats) { Answer("DHCPv4.SessionInfo.GetCurrentStats", stats); }
};

TEST_F(DHCPSessionInfoTest, CountersComeFromTheLastRefreshOnly) {
  // Gives time stamp 1000 and the counters Tx=5, Rx=7 and the four time stamps 11 to 14.
  Serve(Stats(1000, {"Tx", "Rx", "Discover.Timestamp.Last", "Offer.Timestamp.Last", "Request.Timestamp.Last",
                     "Ack.Timestamp.Last"},
              {5, 7, 11, 12, 13, 14}));
  DHCPv4SessionInfo* info = Info();
  EXPECT_EQ(info->TxGet(), 5);
  EXPECT_EQ(info->TxGet(), 5);
  EXPECT_EQ(info->RxGet(), 7);
  EXPECT_EQ(info->DiscoverTimestampLastGet(), 11);
  EXPECT_EQ(info->OfferTimestampLastGet(), 12);
  EXPECT_EQ(info->RequestTimestampLastGet(), 13);
  EXPECT_EQ(info->AckTimestampLastGet(), 14);
  EXPECT_EQ(info->RefreshTimestampGet(), 1000);
  // No getter sent a command, not even the repeated TxGet.
  EXPECT_TRUE(CommandsReceived().empty());

  // A refresh of an owner reaches it; names the reply lacks are gone, and a
  // name given twice keeps its later value.
  Serve(Stats(2000, {"Rx", "Rx"}, {8, 9}));
  // The info's parent is its DHCPv4Protocol; refreshing that protocol also refreshes the info.
  dynamic_cast<DHCPv4Protocol*>(info->ParentGet())->Refresh();
  EXPECT_EQ(info->RxGet(), 9);
  EXPECT_EQ(info->RefreshTimestampGet(), 2000);
  // Tx is absent from the 2000 reply, so reading it throws CounterUnavailable with the counter
  // name as info.
  const auto missing = catchAs<PrivateExceptions::CounterUnavailable>([&] { info->TxGet(); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->getInfo(), "Tx");
  EXPECT_EQ(std::string(missing->what()), "The counter Tx is unavailable");
  EXPECT_EQ(Arguments("DHCPv4.SessionInfo.GetCurrentStats"), std::vector<std::string>{On(*info)});

  // An empty names and values pair decodes: the time stamp moves to 3000 and every counter becomes
  // unavailable.
  Serve(Stats(3000, {}, {}));
  info->Refresh();
  EXPECT_THROW(info->RxGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_EQ(info->RefreshTimestampGet(), 3000);
}

// A statistics or options reply that does not decode, and how it fails.
struct Malformed {
  const char* name;
  RecursiveAttribute value;
  // Tells whether the thrown exception is the one this malformed case must produce.
  std::function<bool(const std::exception&)> is_expected;
};

std::function<bool(const std::exception&)> OutOfRange() {
  // Matches only std::out_of_range (or a type derived from it) that also carries exactly this
  // message.
  return [](const std::exception& e) {
    return dynamic_cast<const std::out_of_range*>(&e) != nullptr && std::string(e.what()) == "invalid vector subscript";
  };
}
std::function<bool(const std::exception&)> CountMismatch() {
  // Matches by message alone, whatever the exception's type.
  return [](const std::exception& e) {
    return std::string(e.what()) == "Deserialization failed for std::map: number of keys != number of values.";
  };
}
std::function<bool(const std::exception&)> BadCast() {
  // Matches std::bad_cast and any type derived from it.
  return [](const std::exception& e) { return dynamic_cast<const std::bad_cast*>(&e) != nullptr; };
}

// LIST[time stamp node, LIST[names node, values node]].
RecursiveAttribute StatsOf(RecursiveAttribute timestamp, RecursiveAttribute names, RecursiveAttribute values) {
  return makeListAttribute({std::move(timestamp), makeListAttribute({std::move(names), std::move(values)})});
}

TEST_F(DHCPSessionInfoTest, AMalformedStatisticsReplyLeavesTheCountersAsTheyWere) {
  Serve(Stats(1000, {"Tx"}, {5}));
  DHCPv4SessionInfo* info = Info();
  // A missing or empty node gives out_of_range, unequal name and value counts give the count
  // mismatch, and a node of the wrong attribute kind (int for int64, or no list at all) gives
  // bad_cast.
  const Malformed cases[] = {
      {"one element", makeListAttribute({makeInt64Attribute({1})}), OutOfRange()},
      {"time stamp without elements",
       StatsOf(makeInt64Attribute({}), makeStringAttribute({}), makeInt64Attribute({})),
       OutOfRange()},
      {"three names, two values", Stats(2000, {"Tx", "Rx", "Ack.Timestamp.Last"}, {1, 2}), CountMismatch()},
      {"counters without values",
       makeListAttribute({makeInt64Attribute({2000}), makeListAttribute({makeStringAttribute({"Tx"})})}),
       OutOfRange()},
      {"time stamp of another kind",
       StatsOf(makeIntAttribute({2000}), makeStringAttribute({}), makeInt64Attribute({})),
       BadCast()},
      {"values of another kind",
       StatsOf(makeInt64Attribute({2000}), makeStringAttribute({"Tx"}), makeIntAttribute({1})),
       BadCast()},
      {"no list", makeInt64Attribute({2000}), BadCast()},
  };
  // Each case must throw from Refresh, and afterwards Tx is still 5 and the time stamp still 1000:
  // counters are replaced only by a reply that decodes.
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(c.value);
    try {
      info->Refresh();
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_TRUE(c.is_expected(e)) << typeid(e).name() << ": " << e.what();
    }
    EXPECT_EQ(info->TxGet(), 5);
    EXPECT_EQ(info->RefreshTimestampGet(), 1000);
  }
}

TEST_F(DHCPSessionInfoTest, OptionsAreAskedEveryTimeAndAMalformedReplyFails) {
  DHCPv4SessionInfo* info = Info();
  // Numbers {1, 3, 1} are paired with texts {a, b, c}; the repeated key 1 keeps its later text,
  // giving {1: c, 3: b}.
  Answer("DHCPv4.SessionInfo.GetDHCPOptions",
         makeListAttribute({makeInt64Attribute({1, 3, 1}), makeStringAttribute({"a", "b", "c"})}));
  EXPECT_EQ(info->DHCPOptionGet(), (std::map<int64_t, std::string>{{1, "c"}, {3, "b"}}));
  EXPECT_EQ(info->DHCPOptionGet().size(), 2u);
  // Two calls sent two requests: options are not kept between calls.
  EXPECT_EQ(Arguments("DHCPv4.SessionInfo.GetDHCPOptions"), (std::vector<std::string>{On(*info), On(*info)}));
  // Same failure kinds as the statistics: a missing node, unequal counts, and texts where numbers
  // are expected.
  const Malformed cases[] = {
      {"numbers only", makeListAttribute({makeInt64Attribute({1})}), OutOfRange()},
      {"two numbers, one value", makeListAttribute({makeInt64Attribute({1, 2}), makeStringAttribute({"a"})}),
       CountMismatch()},
      {"numbers as texts", makeListAttribute({makeStringAttribute({"1"}), makeStringAttribute({"a"})}), BadCast()},
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.name);
    Answer("DHCPv4.SessionInfo.GetDHCPOptions", c.value);
    try {
      info->DHCPOptionGet();
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_TRUE(c.is_expected(e)) << e.what();
    }
  }
}

TEST_F(DHCPSessionInfoTest, LeaseFieldsAreAskedEveryTimeAndTheTransactionIdIsUnsigned) {
  DHCPv4SessionInfo* info = Info();
  Answer("DHCPv4.SessionInfo.GetSiAddr", makeStringAttribute({"10.0.0.1"}));
  EXPECT_EQ(info->SiAddrGet(), "10.0.0.1");
  EXPECT_EQ(info->SiAddrGet(), "10.0.0.1");
  // SiAddr is asked on each call, not remembered.
  EXPECT_EQ(Arguments("DHCPv4.SessionInfo.GetSiAddr").size(), 2u);
  const std::pair<int32_t, uint32_t> ids[] = {
      {0, 0}, {-1, 4294967295u}, {-2147483647 - 1, 2147483648u}, {2147483647, 2147483647u}};
  for (const auto& [sent, read] : ids) {
    Answer("DHCPv4.SessionInfo.GetTransactionID", makeIntAttribute({sent}));
    EXPECT_EQ(info->TransactionIDGet(), read);
  }
}

TEST_F(DHCPSessionInfoTest, TheDescriptionListsTwelveKeysAndAsksFiveCommands) {
  // This reply serves creation; the one served again below serves the description's own refresh.
  Serve(Stats(1000, {"Tx", "Rx", "Discover.Timestamp.Last", "Offer.Timestamp.Last", "Request.Timestamp.Last"},
              {5, 7, 11, 12, 13}));
  DHCPv4SessionInfo* info = Info();
  Answer("DHCPv4.SessionInfo.GetSiAddr", makeStringAttribute({"10.0.0.1"}));
  Answer("DHCPv4.SessionInfo.GetGiAddr", makeStringAttribute({"0.0.0.0"}));
  Answer("DHCPv4.SessionInfo.GetDHCPServerAddr", makeStringAttribute({"10.0.0.254"}));
  Answer("DHCPv4.SessionInfo.GetLeaseTime", makeInt64Attribute({3600000000000}));
  Answer("DHCPv4.SessionInfo.GetTransactionID", makeIntAttribute({-1}));
  Serve(Stats(2000, {"Tx", "Rx", "Discover.Timestamp.Last", "Offer.Timestamp.Last", "Request.Timestamp.Last"},
              {5, 7, 11, 12, 13}));
  // Keys are sorted, and the missing Ack counter prints as unavailable. The 3600000000000 lease
  // time prints as 3600.00s, the -1 transaction id as 4294967295, and the refresh time stamp 2000
  // shows that the description refreshed.
  EXPECT_EQ(info->DescriptionGet(),
            "DHCPv4SessionInfo: {\n  Ack.Timestamp.Last: (unavailable)\n  DHCPServer: 10.0.0.254\n"
            "  Discover.Timestamp.Last: 11\n  GiAddr: 0.0.0.0\n  LeaseTime: 3600.00s\n  Offer.Timestamp.Last: 12\n"
            "  Refresh timestamp: 2000\n  Request.Timestamp.Last: 13\n  Rx: 7\n  SiAddr: 10.0.0.1\n"
            "  TransactionID: 4294967295\n  Tx: 5\n}\n");
  // The refresh of the description and the five lease fields.
  EXPECT_EQ(CommandsReceived().size(), 6u);
}

TEST_F(DHCPSessionInfoTest, AFailedCreationKeepsNothing) {
  DHCPv4Protocol* dhcp = EthernetPort()->Layer3IPv4Set()->ProtocolDhcpGet();
  // An empty list fails decoding with out_of_range during creation.
  Serve(makeListAttribute({}));
  EXPECT_THROW(dhcp->DHCPv4SessionInfoGet(), std::out_of_range);
  // The failed creation attached nothing, so the next get below creates the info again, this time
  // from a valid reply.
  EXPECT_EQ(dhcp->MetaChildrenGet().size(), 0u);
  Serve(Stats(1000, {"Tx"}, {1}));
  EXPECT_EQ(dhcp->DHCPv4SessionInfoGet()->TxGet(), 1);
}

TEST_F(DHCPSessionInfoTest, TheDHCPv6SessionInformationReadsItsOwnCounters) {
  DHCPv6Protocol* dhcp = EthernetPort()->Layer3IPv6Set()->ProtocolDhcpGet();
  // DHCPv6 uses its own counter names: Solicit, Advertise, Request and Reply time stamps.
  Answer("DHCPv6.SessionInfo.GetCurrentStats",
         Stats(4000, {"Tx", "Rx", "Solicit.Timestamp.Last", "Advertise.Timestamp.Last", "Request.Timestamp.Last",
                      "Reply.Timestamp.Last"},
               {1, 2, 3, 4, 5, 6}));
  stand_in_.clearRequests();
  DHCPv6SessionInfo* info = dhcp->DHCPv6SessionInfoGet();
  // The second get returns the same object and sends nothing more.
  EXPECT_EQ(dhcp->DHCPv6SessionInfoGet(), info);
  EXPECT_EQ(CommandsReceived(), (std::vector<std::string>{"DHCPv6.SessionInfo.CreateSessionInfo",
                                                          "DHCPv6.SessionInfo.GetCurrentStats"}));
  EXPECT_EQ(Arguments("DHCPv6.SessionInfo.CreateSessionInfo"), std::vector<std::string>{On(*dhcp)});
  EXPECT_EQ((std::vector<int64_t>{info->TxGet(), info->RxGet(), info->SolicitTimestampLastGet(),
                                  info->AdvertiseTimestampLastGet(), info->RequestTimestampLastGet(),
                                  info->ReplyTimestampLastGet(), info->RefreshTimestampGet()}),
            (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 4000}));
  // Three names for two values fails as std::runtime_error, and the counters and time stamp from
  // 4000 stay.
  Answer("DHCPv6.SessionInfo.GetCurrentStats", Stats(5000, {"Tx", "Rx", "Rx"}, {1, 2}));
  EXPECT_THROW(info->Refresh(), std::runtime_error);
  EXPECT_EQ(info->RefreshTimestampGet(), 4000);
  Answer("DHCPv6.SessionInfo.GetCurrentStats", Stats(5000, {"Tx", "Rx"}, {5, 7}));
  stand_in_.clearRequests();
  // Only Tx and Rx exist in the 5000 reply; the four time stamps print as unavailable.
  EXPECT_EQ(info->DescriptionGet(),
            "DHCPv6SessionInfo: {\n  Advertise.Timestamp.Last: (unavailable)\n  Refresh timestamp: 5000\n"
            "  Reply.Timestamp.Last: (unavailable)\n  Request.Timestamp.Last: (unavailable)\n  Rx: 7\n"
            "  Solicit.Timestamp.Last: (unavailable)\n  Tx: 5\n}\n");
  EXPECT_EQ(CommandsReceived(), std::vector<std::string>{"DHCPv6.SessionInfo.GetCurrentStats"})
      << "only the description's refresh";
}

}  // namespace
}  // namespace API
