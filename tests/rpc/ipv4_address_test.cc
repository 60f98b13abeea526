#include "rpc/ipv4_address.h"

#include <gtest/gtest.h>

#include <string>

namespace Quorvane {
namespace {

struct ParseCase {
  std::string text;
  bool accepted;
  IPv4Address::Bytes bytes;  // when accepted
};

TEST(IPv4Address, ParseAcceptsTheDocumentedTextsAndNothingElse) {
  const ParseCase cases[] = {
      {"0.0.0.0", true, {0, 0, 0, 0}},
      {"255.255.255.255", true, {255, 255, 255, 255}},
      {"192.168.1.100", true, {192, 168, 1, 100}},
      // Lenient forms: leading white space per number, signs, leading zeros
      // and runs of dots.
      {" 1.2.3.4", true, {1, 2, 3, 4}},
      {"1. 2.\t3.  4", true, {1, 2, 3, 4}},
      {"01.002.3.4", true, {1, 2, 3, 4}},
      {"+1.2.3.4", true, {1, 2, 3, 4}},
      {"-0.2.3.4", true, {0, 2, 3, 4}},
      {"1..2.3.4", true, {1, 2, 3, 4}},
      {"1...2....3.4", true, {1, 2, 3, 4}},
      {"0000000000000000000001.2.3.4", true, {1, 2, 3, 4}},
      // Rejected.
      {"", false, {}},
      {"1.2.3.256", false, {}},
      {"1.2.3.-1", false, {}},
      {"1.2.3.4 ", false, {}},
      {"1 .2.3.4", false, {}},
      {"1.2.3", false, {}},
      {"1.2.3.4.5", false, {}},
      {"1.2.3.4.", false, {}},
      {".1.2.3.4", false, {}},
      {"1.2.3.x", false, {}},
      {"0x1.2.3.4", false, {}},
      {"1.2.3.+", false, {}},
      {"1,2,3,4", false, {}},
      {std::string("1.2.3.4\0", 8), false, {}},
      // Numbers beyond the range of int are rejected, not wrapped.
      {"99999999999.1.1.1", false, {}},
      {"4294967297.1.1.1", false, {}},
      {"1.1.1.-4294967295", false, {}},
      {"1.1.1.99999999999999999999999999999", false, {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    IPv4Address address(IPv4Address::Bytes{9, 9, 9, 9});
    EXPECT_EQ(address.parse(c.text), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(address.bytes(), c.bytes);
    } else {
      EXPECT_EQ(address.bytes(), (IPv4Address::Bytes{9, 9, 9, 9})) << "a failed parse leaves the address unchanged";
    }
  }
}

TEST(IPv4Address, ToStringIsDottedDecimalWithoutLeadingZeros) {
  EXPECT_EQ(IPv4Address(IPv4Address::Bytes{10, 0, 0, 1}).toString(), "10.0.0.1");
  EXPECT_EQ(IPv4Address(IPv4Address::Bytes{192, 168, 1, 100}).toString(), "192.168.1.100");
  EXPECT_EQ(IPv4Address().toString(), "0.0.0.0");
  IPv4Address parsed;
  ASSERT_TRUE(parsed.parse("010.000.0.255"));
  EXPECT_EQ(parsed.toString(), "10.0.0.255");
}

TEST(IPv4Address, PackIsAStringNodeOfTheTextForm) {
  IPv4Address address;
  ASSERT_TRUE(address.parse("+10.1..2.3"));
  EXPECT_EQ(RPC::describeAttribute(packIPv4Address(address)), R"(STRING["10.1.2.3"])");
}

TEST(IPv4Address, ParseErrorKeepsTheTextOutsideItsWhat) {
  const IPv4Address::ParseError error("1.2.3");
  EXPECT_STREQ(error.what(), "IPv4Address.ParseError");
  EXPECT_EQ(error.text(), "1.2.3");
  const std::exception& base = error;
  EXPECT_STREQ(base.what(), "IPv4Address.ParseError");
}

}  // namespace
}  // namespace Quorvane
