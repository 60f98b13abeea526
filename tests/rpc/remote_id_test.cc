/*
 * Checks RemoteId, which holds a text, an int64 or nothing. It covers printing, ordering and
 * equality, packing to INT64 or STRING nodes, and unpacking from them. Text ids sort before
 * integer ids, texts compare by unsigned bytes, and an empty id sorts before an integer.
 * packRemoteIds requires all ids to have one form. Unpacking from a node of another kind gives an
 * empty id instead of throwing.
 */
#include "rpc/remote_id.h"

#include <gtest/gtest.h>

namespace Quorvane {
namespace RPC {
namespace {

RemoteId text(const std::string& s) { return RemoteId(s); }
RemoteId integer(int64_t v) { return RemoteId(v); }

TEST(RemoteId, PrintsItsValue) {
  // An empty id prints "RemoteId()", INT64_MIN prints in full, and embedded NULs are kept.
  EXPECT_EQ(RemoteId().toString(), "RemoteId()");
  EXPECT_EQ(integer(-5).toString(), "-5");
  EXPECT_EQ(integer(INT64_MIN).toString(), "-9223372036854775808");
  EXPECT_EQ(text(std::string("a\0b", 3)).toString(), std::string("a\0b", 3));
}

TEST(RemoteId, OrdersTextBeforeIntegerAndBytesUnsigned) {
  struct Case {
    RemoteId left;
    RemoteId right;
  };
  // Each left id is strictly less than its right id.
  const Case cases[] = {
      {text(""), text("a")},       {text("ab"), text("b")},     {text("zzz"), integer(0)},
      {integer(-1), integer(0)},   {text("\x7f"), text("\x80")}, {RemoteId(), integer(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left.toString() + " < " + c.right.toString());
    EXPECT_TRUE(c.left < c.right);
    EXPECT_FALSE(c.right < c.left);
    EXPECT_FALSE(c.left == c.right);
  }
  // Equality compares the form as well as the value, so integer 7 differs from text "7".
  EXPECT_FALSE(integer(7) == text("7"));
  EXPECT_TRUE(integer(7) == integer(7));
  EXPECT_TRUE(text("x") == text("x"));
}

TEST(RemoteId, PacksOneAndMany) {
  EXPECT_EQ(describeAttribute(integer(3).pack()), "INT64[3]");
  EXPECT_EQ(describeAttribute(text("p1").pack()), "STRING[\"p1\"]");
  // An empty list packs as an INT32 node with no values; a non-empty list takes its node kind from
  // the ids.
  EXPECT_EQ(describeAttribute(packRemoteIds({})), "INT32[]");
  EXPECT_EQ(describeAttribute(packRemoteIds({integer(1), integer(2)})), "INT64[1, 2]");
  EXPECT_EQ(describeAttribute(packRemoteIds({text("a"), text("b")})), "STRING[\"a\", \"b\"]");
  // Mixing forms throws bad_cast whichever comes first, and packing an empty id throws
  // logic_error.
  EXPECT_THROW(packRemoteIds({integer(3), text("x")}), std::bad_cast);
  EXPECT_THROW(packRemoteIds({text("x"), integer(3)}), std::bad_cast);
  EXPECT_THROW(RemoteId().pack(), std::logic_error);
}

TEST(RemoteId, UnpacksFromStringAndInt64NodesOnly) {
  EXPECT_EQ(unpackRemoteId(makeStringAttribute({"id", "ignored"})), text("id"));
  EXPECT_EQ(unpackRemoteId(makeInt64Attribute({9})), integer(9));
  // INT32 and LIST nodes give an empty id. An INT64 node with no values throws because element
  // zero is missing.
  EXPECT_TRUE(unpackRemoteId(makeIntAttribute({9})).empty());
  EXPECT_TRUE(unpackRemoteId(makeListAttribute({})).empty());
  try {
    unpackRemoteId(makeInt64Attribute({}));
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector subscript");
  }

  std::vector<RemoteId> many{integer(0)};
  // unpackRemoteIds appends: the seeded integer(0) stays, "a" and "b" are added, and the INT32
  // node adds nothing, for a total of 3.
  unpackRemoteIds(makeStringAttribute({"a", "b"}), many);
  unpackRemoteIds(makeIntAttribute({1, 2}), many);
  ASSERT_EQ(many.size(), 3u);
  EXPECT_EQ(many[2], text("b"));
}

TEST(RemoteId, UnpackKeepsTheIdsOwnForm) {
  RemoteId id = integer(1);
  RemoteId copy = id;
  // Unpacking a STRING node into an integer id throws bad_cast, and the copy taken earlier still
  // equals integer(1).
  EXPECT_THROW(const_cast<RemoteId::ImplBase*>(id.impl())->unpack(makeStringAttribute({"x"})), std::bad_cast);
  EXPECT_EQ(copy, integer(1));
}

}  // namespace
}  // namespace RPC
}  // namespace Quorvane
