/*
 * Pins the fixed texts and name tables of the static tables and the two prefix regexes. Match
 * returns every capture group as text, with group 0 holding the whole input, or an empty vector
 * when the whole input does not match.
 */
#include "api/base/static_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rpc/regex.h"

namespace API {
namespace {

using Groups = std::vector<std::string>;

TEST(StaticTables, ConstantTexts) {
  EXPECT_EQ(apiVersion, "2.21.0");
  EXPECT_EQ(infoPlaceholder, ": %s");
  EXPECT_EQ(kTagTypeNames[0], "TimeStamp");
  EXPECT_EQ(kTagTypeNames[1], "SequenceNumber");
  EXPECT_EQ(kTimeStampFormatNames[2], "TimeStamp-10Nanoseconds");
  EXPECT_EQ(kSequenceNumberFormatNames[1], "SequenceNumber-0_CRC");
  EXPECT_EQ(kMulticastSourceFilterNames[0], "exclude");
  EXPECT_EQ(kRetransmissionPolicyNames[2], "FixedTiming");
  EXPECT_EQ(kIgmpVersionTexts.size(), 3u);
  EXPECT_EQ(kMldVersionTexts.back(), "2");
}

TEST(StaticTables, Ipv4WithPrefixLength) {
  struct Case {
    const char* text;
    Groups groups;  // empty: no match
  };
  // For IPv4 each octet must be 0 to 255 without a leading zero and the prefix 0 to 32, which may
  // keep a leading zero as in "08"; a missing or empty prefix, a blank or any other separator
  // fails the match.
  const Case cases[] = {
      {"10.1.2.3/24", {"10.1.2.3/24", "10", "1", "2", "3", "24"}},
      {"0.0.0.0/0", {"0.0.0.0/0", "0", "0", "0", "0", "0"}},
      {"255.255.255.255/32", {"255.255.255.255/32", "255", "255", "255", "255", "32"}},
      {"192.168.1.1/08", {"192.168.1.1/08", "192", "168", "1", "1", "08"}},
      {"10.1.2.3/33", {}},
      {"010.1.2.3/24", {}},
      {"10.1.2.3", {}},
      {"256.1.2.3/8", {}},
      {"10.1.2.3/", {}},
      {"10x1.2.3/24", {}},
      {" 10.1.2.3/24", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 6 is the group count asked for: the whole text, four octets and the prefix length.
    EXPECT_EQ(ipv4WithPrefixRegex().Match(c.text, 6), c.groups);
  }
}

TEST(StaticTables, Ipv6WithPrefixLength) {
  struct Case {
    const char* text;
    Groups groups;
  };
  // For IPv6 the address part only has to be built from hex digits, colons and dots, and the
  // prefix from digits, so an empty address and a prefix of 1280 both match while "g" or "6x" do
  // not.
  const Case cases[] = {
      {"fe80::1/64", {"fe80::1/64", "fe80::1", "64"}},
      {"FE80::1/64", {"FE80::1/64", "FE80::1", "64"}},
      {"/0", {"/0", "", "0"}},
      {"fe80::1/128", {"fe80::1/128", "fe80::1", "128"}},
      {"fe80::1/1280", {"fe80::1/1280", "fe80::1", "1280"}},
      {"::ffff:1.2.3.4/96", {"::ffff:1.2.3.4/96", "::ffff:1.2.3.4", "96"}},
      {"fe80::1", {}},
      {"fe80::1/", {}},
      {"fe80::g/64", {}},
      {"fe80::1/6x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 3 groups: the whole text, the address and the prefix length.
    EXPECT_EQ(ipv6WithPrefixRegex().Match(c.text, 3), c.groups);
  }
}

}  // namespace
}  // namespace API
