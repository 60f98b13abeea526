/*
 * Tests CounterTable, which holds up to 16 pairs of counter id and value. FromAttribute decodes
 * them from a list node holding an int id list and an int64 value list, Add appends one pair, and
 * Get looks up a value by id. Errors from malformed nodes, overlong or unequal lists and absent
 * ids are checked by exception type and message.
 */
#include "api/base/counter_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "api/base/private_exceptions.h"
#include "rpc/recursive_attribute.h"
#include "tests/support/catch.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;

// Builds the two-element node that FromAttribute reads: ids first, then values at the same
// positions.
rpc::RecursiveAttribute TableNode(std::vector<int> ids, std::vector<int64_t> values) {
  return rpc::makeListAttribute(
      {rpc::makeIntAttribute(std::move(ids)), rpc::makeInt64Attribute(std::move(values))});
}

// Gives ids 100, 110, 120 and so on; Ids(16) ends at 250, which the next test reads back.
std::vector<int> Ids(int count) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(100 + 10 * i);
  return ids;
}

TEST(CounterTable, FromAttributePairsIdsWithValuesByPosition) {
  CounterTable table;
  table.FromAttribute(TableNode({100, 120, 110}, {7, 5000, 640}));
  EXPECT_EQ(table.Get(100), 7);
  EXPECT_EQ(table.Get(110), 640);
  EXPECT_EQ(table.Get(120), 5000);
  EXPECT_TRUE(table.Contains(120));
  EXPECT_FALSE(table.Contains(130));
}

TEST(CounterTable, SixteenIdsDecodeAndSeventeenExceedTheCapacity) {
  CounterTable table;
  table.FromAttribute(TableNode(Ids(16), std::vector<int64_t>(16, 1)));
  EXPECT_EQ(table.IdsGet().size(), 16u);
  EXPECT_EQ(table.Get(250), 1);

  // Either list longer than 16 is refused, whichever side overflows.
  const rpc::RecursiveAttribute too_long[] = {TableNode(Ids(17), std::vector<int64_t>(16, 1)),
                                               TableNode(Ids(16), std::vector<int64_t>(17, 1))};
  for (const auto& node : too_long) {
    const auto error = catchAs<std::out_of_range>([&] { CounterTable().FromAttribute(node); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "StaticVector::assign: given range exceeds capacity.");
  }
}

TEST(CounterTable, MalformedNodesFailAsTheValueReadersDo) {
  // A handle with no implementation behind it, which reading refuses with its own message.
  const rpc::RecursiveAttribute empty_handle(static_cast<rpc::RecursiveAttribute::ImplBase*>(nullptr));
  const auto empty = catchAs<std::runtime_error>([&] { CounterTable().FromAttribute(empty_handle); });
  ASSERT_TRUE(empty);
  EXPECT_STREQ(empty->what(), "Tried to read from empty RecursiveAttribute.");

  // A list holding only the id element, so reading index 1 is out of range.
  const auto short_list = catchAs<std::out_of_range>(
      [] { CounterTable().FromAttribute(rpc::makeListAttribute({rpc::makeIntAttribute({100})})); });
  ASSERT_TRUE(short_list);
  EXPECT_STREQ(short_list->what(), "invalid vector subscript");

  // A bare int64 list, or int64 where ints are expected, fails the type cast.
  EXPECT_THROW(CounterTable().FromAttribute(rpc::makeInt64Attribute({1, 2})), std::bad_cast);
  EXPECT_THROW(CounterTable().FromAttribute(rpc::makeListAttribute({rpc::makeInt64Attribute({100}),
                                                                    rpc::makeInt64Attribute({1})})),
               std::bad_cast);
}

TEST(CounterTable, GetOfAnAbsentCounterIsUnavailableNamingTheCounter) {
  struct Case {
    uint32_t id;
    const char* name;
  };
  CounterTable table;
  table.Add(100, 1);
  // Known ids are reported by name, and an unknown id as Trigger::CounterId with its number.
  const Case cases[] = {{130, "TimestampFirst"}, {170, "IntervalDuration"}, {999, "Trigger::CounterId(999)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto error = catchAs<PrivateExceptions::CounterUnavailable>([&] { table.Get(c.id); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), c.name);
    // The public name tells callers the error is a DomainError, whatever the counter.
    EXPECT_EQ(error->getPublicName(), "DomainError");
  }
}

// Ids and values of unequal length cannot be paired: a value would be read
// as another counter's. The table that decoding was to replace stays.
TEST(CounterTable, IdsAndValuesOfUnequalLengthAreRefusedAndTheTableStays) {
  CounterTable table;
  table.FromAttribute(TableNode({100}, {7}));
  // Both longer ids and longer values are refused; Get(100) still giving 7 shows the earlier
  // contents were kept.
  for (const auto& node : {TableNode({100, 130}, {1}), TableNode({100}, {1, 2})}) {
    const auto error = catchAs<std::runtime_error>([&] { table.FromAttribute(node); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Deserialization failed for std::map: number of keys != number of values.");
    EXPECT_EQ(table.Get(100), 7);
    EXPECT_FALSE(table.Contains(130));
  }
}

TEST(CounterTable, AddAppendsPairsUpToTheCapacity) {
  CounterTable table;
  for (int i = 0; i < 16; ++i) table.Add(100 + i, i);
  EXPECT_EQ(table.Get(115), 15);
  // The seventeenth Add throws, and neither list grows past 16.
  EXPECT_THROW(table.Add(200, 1), std::runtime_error);
  EXPECT_EQ(table.IdsGet().size(), 16u);
  EXPECT_EQ(table.ValuesGet().size(), 16u);
}

TEST(CounterTable, TheFirstOccurrenceOfARepeatedIdWins) {
  CounterTable table;
  table.Add(100, 1);
  table.Add(100, 2);
  // Get returns the value of the first pair with a matching id, so the later Add with the same id
  // is never read.
  EXPECT_EQ(table.Get(100), 1);
}

}  // namespace
}  // namespace API
