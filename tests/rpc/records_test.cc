/*
 * Checks the functions that move IntPair and IdRecord values into and out of RecursiveAttribute
 * trees. Each test builds a LIST node with the int32, text and list helpers, runs one pack or
 * unpack function on it, and compares the filled struct or the describeAttribute text. Too few
 * elements give std::out_of_range with the text "invalid vector subscript". An element of the
 * wrong kind gives std::bad_cast. After either failure the output object keeps the value it had
 * before the call.
 */
#include "rpc/records.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Quorvane {
namespace Communication {
namespace {

using RPC::RecursiveAttribute;
using RPC::RemoteId;

// Each helper wraps its argument in one node (a one-value INT32 node, a STRING node, or a LIST of
// children) so that cases read as literal trees.
RecursiveAttribute int32(int v) { return RPC::makeIntAttribute({v}); }
RecursiveAttribute text(std::string v) { return RPC::makeStringAttribute(RPC::makeStringAttributeVector(std::move(v))); }
RecursiveAttribute list(std::vector<RecursiveAttribute> v) { return RPC::makeListAttribute(std::move(v)); }

TEST(Records, UnpackIntPairGivesBothElementsInOrder) {
  IntPair pair{0, 0};
  // A third element is present to show that only the first two are read: 64 and -4 fill the pair
  // and 99 is ignored.
  unpackIntPair(list({int32(64), int32(-4), int32(99)}), pair);
  EXPECT_EQ(pair, IntPair(64, -4));
}

TEST(Records, UnpackFlagAndIntTakesOnlyAFlagOfZeroOrOne) {
  struct Case {
    int first;
    bool taken;
  };
  // Only flags 0 and 1 are taken. For 2 and -1 the reader returns without throwing and the pair
  // keeps its seeded 7, 7.
  const Case cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    IntPair pair{7, 7};
    unpackFlagAndInt(list({int32(c.first), int32(9)}), pair);
    EXPECT_EQ(pair, c.taken ? IntPair(c.first, 9) : IntPair(7, 7));
  }
}

TEST(Records, PairReadersNeedTwoIntElements) {
  using Reader = void (*)(const RecursiveAttribute&, IntPair&);
  // Both readers have the same signature, so one loop runs each through the same three failures: a
  // single element, a STRING second element, and a scalar node where a list is needed.
  for (Reader read : {Reader(&unpackIntPair), Reader(&unpackFlagAndInt)}) {
    IntPair pair{7, 7};
    try {
      read(list({int32(1)}), pair);
      FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "invalid vector subscript");
    }
    EXPECT_THROW(read(list({int32(1), text("x")}), pair), std::bad_cast);
    EXPECT_THROW(read(int32(1), pair), std::bad_cast);
    EXPECT_EQ(pair, IntPair(7, 7)) << "a failed read leaves the pair unchanged";
  }
}

TEST(Records, PackIntPairSendsTheSecondFieldFirst) {
  // The packed list holds the second field first, so IntPair(3, 1) becomes INT32[1], INT32[3];
  // unpacking takes element 0 as the first field.
  EXPECT_EQ(RPC::describeAttribute(packIntPair(IntPair(3, 1))), "LIST[INT32[1], INT32[3]]");
  IntPair back;
  unpackIntPair(packIntPair(IntPair(3, 1)), back);
  EXPECT_EQ(back, IntPair(1, 3)) << "reading back gives the pair swapped";
}

TEST(Records, UnpackIdRecordReadsTheFirstFiveElements) {
  IdRecord record;
  // Six elements are given but the trailing int32(42) is never read. Element 2 is one INT64 node
  // of three values, which becomes three RemoteIds.
  unpackIdRecord(list({RPC::makeInt64Attribute({5}), text("port-1"), RPC::makeInt64Attribute({7, 8, 9}), text("name"),
                       text("description"), int32(42)}),
                 record);
  EXPECT_EQ(record.firstId, RemoteId(int64_t{5}));
  EXPECT_EQ(record.secondId, RemoteId(std::string("port-1")));
  EXPECT_EQ(record.ids, (std::vector<RemoteId>{RemoteId(int64_t{7}), RemoteId(int64_t{8}), RemoteId(int64_t{9})}));
  EXPECT_EQ(record.firstText, "name");
  EXPECT_EQ(record.secondText, "description");
}

TEST(Records, UnpackIdRecordGivesEmptyIdsForOtherKinds) {
  IdRecord record;
  // Ids read from an INT32 node, a LIST node or an empty STRING node come back empty rather than
  // throwing. Only elements 3 and 4 must be strings.
  unpackIdRecord(list({int32(1), list({}), RPC::makeStringAttribute({}), text(""), text("")}), record);
  EXPECT_TRUE(record.firstId.empty());
  EXPECT_TRUE(record.secondId.empty());
  EXPECT_TRUE(record.ids.empty());
}

TEST(Records, UnpackIdRecordNeedsFiveElements) {
  IdRecord record;
  record.firstText = "kept";
  try {
    unpackIdRecord(list({text("a"), text("b"), text("c"), text("d")}), record);
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector subscript");
  }
  // Element 3 is INT32 where a text is required, so bad_cast. firstText still holds "kept" after
  // both failed reads.
  EXPECT_THROW(unpackIdRecord(list({text("a"), text("b"), text("c"), int32(1), text("e")}), record), std::bad_cast);
  EXPECT_EQ(record.firstText, "kept");
}

}  // namespace
}  // namespace Communication
}  // namespace Quorvane
