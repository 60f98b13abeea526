/*
 * Checks the Regex wrapper: building from a pattern, Match(text, slots) returning the whole match
 * followed by capture groups, and move construction and assignment. Matching ignores case, and
 * unanchored patterns may match inside the text. The result never has more entries than slots and
 * ends at the first group that did not take part. A failed match gives an empty list, and a
 * pattern that does not compile throws std::runtime_error.
 */
#include "rpc/regex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvane {
namespace {

using Texts = std::vector<std::string>;

// One row: pattern, subject text, the slot count passed to Match, and the texts expected back.
struct MatchCase {
  const char* pattern;
  const char* text;
  size_t slots;
  Texts expected;
};

TEST(Regex, MatchListsTheWholeMatchAndGroupsUntilTheFirstUnmatchedSlot) {
  const char* const duration = "^([0-9]+)(ms|s)?$";
  // Each octet accepts 0-9, 10-99, 100-199, 200-249 or 250-255, so "010" is refused. The prefix
  // accepts 0-9 or 00-32, so "08" passes and "33" fails.
  const char* const ipv4WithPrefix =
      "^([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])\\.([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
      "\\.([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])\\.([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
      "/([0-9]|[0-1][0-9]|2[0-9]|3[0-2])$";
  // Any run of hex digits and colons, possibly empty, then one or two prefix digits: "/5" matches
  // with an empty first group, and "/128" does not.
  const char* const ipv6WithPrefix = "^([0-9a-fA-F:]*)/([0-9]{1,2})$";
  const MatchCase cases[] = {
      {duration, "12", 3, {"12", "12"}},
      {duration, "12ms", 3, {"12ms", "12", "ms"}},
      {duration, "12MS", 3, {"12MS", "12", "MS"}},  // case-insensitive
      {duration, "x", 3, {}},
      {duration, "12ms", 2, {"12ms", "12"}},  // no more entries than slots
      {duration, "12ms", 0, {}},
      {"^(a*)(b)$", "b", 3, {"b", "", "b"}},  // an empty group is an empty text
      {"(x)?y", "y", 2, {"y"}},               // an unmatched optional group ends the list
      {"b+", "abbbc", 1, {"bbb"}},            // unanchored patterns match inside the text
      {ipv4WithPrefix, "10.1.2.3/24", 6, {"10.1.2.3/24", "10", "1", "2", "3", "24"}},
      {ipv4WithPrefix, "10.1.2.3/33", 6, {}},
      {ipv4WithPrefix, "010.1.2.3/24", 6, {}},
      {ipv4WithPrefix, "10.1.2.3", 6, {}},
      {ipv4WithPrefix, "10.1.2.3/08", 6, {"10.1.2.3/08", "10", "1", "2", "3", "08"}},
      {ipv6WithPrefix, "fe80::1/64", 3, {"fe80::1/64", "fe80::1", "64"}},
      {ipv6WithPrefix, "FE80::1/64", 3, {"FE80::1/64", "FE80::1", "64"}},
      {ipv6WithPrefix, "/5", 3, {"/5", "", "5"}},
      {ipv6WithPrefix, "fe80::1/128", 3, {}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on " + c.text);
    EXPECT_EQ(Regex(c.pattern).Match(c.text, c.slots), c.expected);
  }
}

TEST(Regex, PatternThatDoesNotCompileThrows) {
  // An unclosed parenthesis, repeat bounds in reverse order, and a reversed character range.
  for (const char* pattern : {"(", "a{2,1}", "[z-a]"}) {
    SCOPED_TRACE(pattern);
    try {
      Regex bad(pattern);
      FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Failed to compile the regular expression.");
    }
  }
}

TEST(Regex, MovedExpressionKeepsMatching) {
  Regex first("^a(b)$");
  // After a move the target holds a working expression. Matching still ignores case, so "AB"
  // matches ^a(b)$.
  Regex second = std::move(first);
  EXPECT_EQ(second.Match("AB", 2), (Texts{"AB", "B"}));
  Regex third("x");
  // Move assignment replaces the expression that was compiled for "x".
  third = std::move(second);
  EXPECT_EQ(third.Match("ab", 2), (Texts{"ab", "b"}));
}

}  // namespace
}  // namespace Quorvane
