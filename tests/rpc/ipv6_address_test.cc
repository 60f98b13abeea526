#include "rpc/ipv6_address.h"

#include <gtest/gtest.h>

#include <string>

namespace Quorvane {
namespace {

struct AcceptCase {
  const char* text;
  const char* printed;  // toString() of the result
};

TEST(IPv6Address, ParseAcceptsEveryFormAndStoresGroupsBigEndian) {
  const AcceptCase cases[] = {
      {"::", "0000:0000:0000:0000:0000:0000:0000:0000"},
      {"::1", "0000:0000:0000:0000:0000:0000:0000:0001"},
      {"fe80::1", "fe80:0000:0000:0000:0000:0000:0000:0001"},
      {"2001:DB8:0:0:0:0:0:1", "2001:0db8:0000:0000:0000:0000:0000:0001"},
      {"2001:db8:85a3:8d3:1319:8a2e:370:7348", "2001:0db8:85a3:08d3:1319:8a2e:0370:7348"},
      {"1:2:3:4:5:6:7::", "0001:0002:0003:0004:0005:0006:0007:0000"},
      {"::2:3:4:5:6:7:8", "0000:0002:0003:0004:0005:0006:0007:0008"},
      {"1::8", "0001:0000:0000:0000:0000:0000:0000:0008"},
      {"1:2:3::6:7:8", "0001:0002:0003:0000:0000:0006:0007:0008"},
      {"FfFf::aBcD", "ffff:0000:0000:0000:0000:0000:0000:abcd"},
      {"::ffff:10.0.0.1", "0000:0000:0000:0000:0000:ffff:0a00:0001"},
      {"::1.2.3.4", "0000:0000:0000:0000:0000:0000:0102:0304"},
      {"1::1.2.3.4", "0001:0000:0000:0000:0000:0000:0102:0304"},
      {"1:2::3:4:255.255.255.255", "0001:0002:0000:0000:0003:0004:ffff:ffff"},
      {"1:2:3:4:5::1.2.3.4", "0001:0002:0003:0004:0005:0000:0102:0304"},
      {"1:2:3:4:5:6:1.2.3.4", "0001:0002:0003:0004:0005:0006:0102:0304"},
      // A single colon at the start or end stands for the double colon.
      {":", "0000:0000:0000:0000:0000:0000:0000:0000"},
      {":1", "0000:0000:0000:0000:0000:0000:0000:0001"},
      {"1:", "0001:0000:0000:0000:0000:0000:0000:0000"},
      {":1.2.3.4", "0000:0000:0000:0000:0000:0000:0102:0304"},
      {":1:2:3:4:5:6:7", "0000:0001:0002:0003:0004:0005:0006:0007"},
      {"1:::2", "0001:0000:0000:0000:0000:0000:0000:0002"},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.text);
    IPv6Address address;
    ASSERT_TRUE(address.parse(c.text));
    EXPECT_EQ(address.toString(), c.printed);
    EXPECT_TRUE(IPv6Address::isValid(c.text));
  }
}

TEST(IPv6Address, BytesFollowTheTextInNetworkOrder) {
  IPv6Address address;
  ASSERT_TRUE(address.parse("fe80::1"));
  IPv6Address::Bytes expected{};
  expected[0] = 0xfe;
  expected[1] = 0x80;
  expected[15] = 1;
  EXPECT_EQ(address.bytes(), expected);

  ASSERT_TRUE(address.parse("::ffff:10.0.0.1"));
  expected = IPv6Address::Bytes{};
  expected[10] = 0xff;
  expected[11] = 0xff;
  expected[12] = 10;
  expected[15] = 1;
  EXPECT_EQ(address.bytes(), expected);
}

TEST(IPv6Address, ParseRejectsTextsOfNoForm) {
  const char* const cases[] = {
      "1:2:3:4:5:1.2.3.4",  // five groups before a dotted quad, no double colon
      "12345::1",           // a group of five digits
      "g::1",
      "1.2.3.4",
      ":::",
      ":::1",
      "1::2::3",
      ":1:",
      "1:2",
      "1:2:3:4:5:6:7",
      "1:2:3:4:5:6:7:8:9",
      "::1 ",
      " ::1",
      "::01.2.3.4",  // octets without leading zeros
      "::256.1.1.1",
      "::1.2.3",
      "1:2:3:4:5:6:7:1.2.3.4",
      "fe80::1%eth0",
      "fe80::1/64",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    IPv6Address address;
    EXPECT_FALSE(address.parse(text));
    EXPECT_FALSE(IPv6Address::isValid(text));
  }
}

// Compressed texts whose groups leave the double colon nothing to stand for
// would fill more than sixteen bytes; they are rejected.
TEST(IPv6Address, CompressedTextsWithTooManyGroupsAreRejected) {
  const char* const cases[] = {
      "1:2:3:4:5:6:7:8::",
      "::1:2:3:4:5:6:7:8",
      "1:2:3:4::5:6:7:8",
      "1:2:3:4:5:6:7::8:9",
      "1:2:3:4:5:6:7:8:9::",
      "::1:2:3:4:5:6:7:8:9",
      "1:2:3:4:5:6:7:8:9:a:b:c:d:e:f:0:1::2:3:4:5:6:7:8:9",
      "1:2:3:4:5:6:7:8:",
      ":1:2:3:4:5:6:7:8",
      "1:2:3:4:5::6:1.2.3.4",
      "1:2:3:4:5:6::1.2.3.4",
      "::1:2:3:4:5:6:1.2.3.4",
      "1:2:3::4:5:6:7:8:1.2.3.4",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    IPv6Address address;
    EXPECT_FALSE(address.parse(text));
    EXPECT_EQ(address.bytes(), IPv6Address::Bytes{}) << "a failed parse leaves all zeros";
  }
}

TEST(IPv6Address, MostGroupsThatStillLeaveRoomAreAccepted) {
  IPv6Address address;
  ASSERT_TRUE(address.parse("1:2:3:4::5:6:7"));
  EXPECT_EQ(address.toString(), "0001:0002:0003:0004:0000:0005:0006:0007");
  ASSERT_TRUE(address.parse("1:2:3::4:5:1.2.3.4"));
  EXPECT_EQ(address.toString(), "0001:0002:0003:0000:0004:0005:0102:0304");
}

TEST(IPv6Address, EmptyTextThrowsParseError) {
  IPv6Address address;
  ASSERT_TRUE(address.parse("::1"));
  try {
    address.parse("");
    FAIL() << "expected IPv6Address::ParseError";
  } catch (const IPv6Address::ParseError& e) {
    EXPECT_STREQ(e.what(), "IPv6Address.ParseError");
    EXPECT_EQ(e.text(), "");
  }
  EXPECT_EQ(address.toString(), "0000:0000:0000:0000:0000:0000:0000:0001") << "unchanged by the throw";
  EXPECT_THROW(IPv6Address::isValid(""), IPv6Address::ParseError);
}

TEST(IPv6Address, TextWithEmbeddedNulIsRejected) {
  IPv6Address address;
  EXPECT_FALSE(address.parse(std::string("::1\0::2", 7)));
}

TEST(IPv6Address, PackIsAStringNodeOfTheFullTextForm) {
  IPv6Address address;
  ASSERT_TRUE(address.parse("::1"));
  EXPECT_EQ(RPC::describeAttribute(packIPv6Address(address)), R"(STRING["0000:0000:0000:0000:0000:0000:0000:0001"])");
}

}  // namespace
}  // namespace Quorvane
