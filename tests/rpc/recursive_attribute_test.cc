/*
 * Checks RecursiveAttribute handles and the free reader functions that pull vectors, scalars,
 * lists and maps out of them. Nodes hold values of one kind (INT32, INT64, DOUBLE or STRING) or a
 * list of child nodes, and copies of a handle share one node, counted by useCount. Scalar readers
 * take element zero and never convert between kinds. The map reader pairs a key node with a value
 * node. A visitor wrapper dispatches only to the overloads its functor has, and describeAttribute
 * prints a tree with its kinds and escaped values.
 */
#include "rpc/recursive_attribute.h"

#include <gtest/gtest.h>

#include <map>

namespace Quorvane {
namespace RPC {
namespace {

RecursiveAttribute ints(std::vector<int> v) { return makeIntAttribute(std::move(v)); }
RecursiveAttribute strings(std::vector<std::string> v) { return makeStringAttribute(std::move(v)); }
RecursiveAttribute list(std::vector<RecursiveAttribute> v) { return makeListAttribute(std::move(v)); }

TEST(RecursiveAttribute, DefaultHandleIsAnInt32NodeWithoutElements) {
  RecursiveAttribute a;
  // A default handle is not empty: it owns an INT32 node with no values, unlike a moved-from
  // handle.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.kind(), AttributeKind::Int32);

  std::vector<int> v{1, 2};
  // The vector reader replaces v's {1, 2} with the node's zero values, but the scalar reader needs
  // element zero and throws.
  readIntVectorAttribute(a, v);
  EXPECT_TRUE(v.empty());

  int scalar = 7;
  try {
    readIntAttribute(a, scalar);
    FAIL() << "expected out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector subscript");
  }
  EXPECT_EQ(scalar, 7) << "a failed read leaves its output unchanged";

  std::vector<RecursiveAttribute> children;
  // An INT32 node is not a list, so the list reader fails with bad_cast.
  EXPECT_THROW(readAttributeList(a, children), std::bad_cast);
}

TEST(RecursiveAttribute, MovedFromHandleIsEmptyAndRefusesReads) {
  RecursiveAttribute a = ints({1});
  RecursiveAttribute b = std::move(a);
  EXPECT_TRUE(a.empty());  // NOLINT: reading a moved-from handle is the point
  int out = 0;
  try {
    readIntAttribute(a, out);
    FAIL();
  } catch (const std::runtime_error& e) {
    // An empty handle is refused with runtime_error before any kind check. The handle moved into,
    // b, still reads 1.
    EXPECT_STREQ(e.what(), "Tried to read from empty RecursiveAttribute.");
  }
  readIntAttribute(b, out);
  EXPECT_EQ(out, 1);
}

TEST(RecursiveAttribute, ScalarReadersTakeElementZeroOfTheirOwnKind) {
  std::string s;
  // The three-argument string constructor keeps the embedded NUL, which a plain literal would cut
  // off.
  readStringAttribute(strings({std::string("a\0b", 3), "second", "third"}), s);
  EXPECT_EQ(s, std::string("a\0b", 3)) << "embedded NULs are kept; further elements ignored";

  std::vector<char> bytes{'x'};
  // The bytes reader replaces the old contents {'x'} with the characters of element zero.
  readBytesAttribute(strings({"hi"}), bytes);
  EXPECT_EQ(bytes, (std::vector<char>{'h', 'i'}));

  int64_t i64 = 0;
  readInt64Attribute(makeInt64Attribute({-5, 9}), i64);
  EXPECT_EQ(i64, -5);

  int i32 = 0;
  // There is no widening or narrowing between kinds: an INT64 node is refused by the 32-bit
  // reader, and an INT32 node by the string reader.
  EXPECT_THROW(readIntAttribute(makeInt64Attribute({1}), i32), std::bad_cast);
  EXPECT_THROW(readStringAttribute(ints({1}), s), std::bad_cast);
}

TEST(RecursiveAttribute, CopiesShareTheNodeAndTheLastOneReleasesIt) {
  RecursiveAttribute child = ints({42});
  RecursiveAttribute parent = list({child, child});
  // The local handle plus one reference from each of the two list slots gives 3.
  EXPECT_EQ(child.useCount(), 3u);
  {
    RecursiveAttribute copy = parent;
    EXPECT_EQ(parent.useCount(), 2u);
  }
  EXPECT_EQ(parent.useCount(), 1u);
  // Assigning a fresh handle drops parent's last reference. The list node then releases both
  // slots, leaving child alone.
  parent = RecursiveAttribute();
  EXPECT_EQ(child.useCount(), 1u) << "the list released each child once";

  RecursiveAttribute self = child;
  self = self;  // self-assignment keeps the node
  // child and self now share the node, so the count is 2.
  EXPECT_EQ(child.useCount(), 2u);
}

TEST(RecursiveAttribute, MapReaderPairsKeysWithValues) {
  struct Case {
    const char* name;
    RecursiveAttribute node;
    std::map<int64_t, std::string> expected;
    const char* error;  // nullptr: success
  };
  // The key node is element 0 and the value node is element 1. Each row gives the expected map, or
  // the exact exception text when error is set.
  const Case cases[] = {
      {"pairs", list({makeInt64Attribute({1, 2}), strings({"a", "b"})}), {{1, "a"}, {2, "b"}}, nullptr},
      {"repeated key keeps the last value", list({makeInt64Attribute({5, 5}), strings({"a", "b"})}), {{5, "b"}},
       nullptr},
      {"extra elements ignored", list({makeInt64Attribute({1}), strings({"a"}), ints({9})}), {{1, "a"}}, nullptr},
      {"lengths differ", list({makeInt64Attribute({1, 2, 3}), strings({"a", "b"})}), {},
       "Deserialization failed for std::map: number of keys != number of values."},
      {"one element", list({makeInt64Attribute({1})}), {}, "invalid vector subscript"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<int64_t, std::string> out;
    if (c.error == nullptr) {
      readMapAttribute(c.node, out);
      EXPECT_EQ(out, c.expected);
    } else {
      try {
        readMapAttribute(c.node, out);
        ADD_FAILURE() << "expected an error";
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
      // Both the length mismatch and the missing element are detected before any pair is inserted.
      EXPECT_TRUE(out.empty()) << "a failed map read inserts nothing";
    }
  }
}

TEST(RecursiveAttribute, GenericVisitorCallsOnlyTheHandledKind) {
  struct CountStrings {
    int* calls;
    // Only the std::vector<std::string> overload exists, so the INT32 and LIST nodes reach no
    // handler and calls counts just the two strings.
    void operator()(const std::vector<std::string>& v) const { *calls += static_cast<int>(v.size()); }
  };
  int calls = 0;
  GenericVisitorWrapper<CountStrings> visitor(CountStrings{&calls});
  strings({"a", "b"}).accept(visitor);
  ints({1}).accept(visitor);
  list({}).accept(visitor);
  EXPECT_EQ(calls, 2);
}

TEST(RecursiveAttribute, DescribeShowsKindsAndValues) {
  RecursiveAttribute tree = list({strings({"Port.SetMDL", std::string("\x01q\"", 3)}),
                                  list({makeInt64Attribute({5}), ints({-1500}), makeDoubleAttribute({0.5})})});
  // Strings are printed in quotes, with a quote escaped as \" and the control byte written as
  // \x01. Nested lists print recursively with their element kinds.
  EXPECT_EQ(describeAttribute(tree),
            "LIST[STRING[\"Port.SetMDL\", \"\\x01q\\\"\"], LIST[INT64[5], INT32[-1500], DOUBLE[0.5]]]");
}

}  // namespace
}  // namespace RPC
}  // namespace Quorvane
