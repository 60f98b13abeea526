/*
 * Exercises StaticVector, a vector whose 16 elements live inline: its size bound, push_back and
 * assign refusing to go past capacity while leaving the contents as they were, and at() raising on
 * an index at or past the size.
 */
#include "api/base/static_vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/catch.h"

namespace API {
namespace {

using testing_support::catchAs;
using Vector = StaticVector<uint32_t, 16>;

// Copies the elements out so a whole vector can be compared in one expectation.
std::vector<uint32_t> Contents(const Vector& v) { return std::vector<uint32_t>(v.begin(), v.end()); }

// Yields 1 to count as int, e.g. Range(3) is {1, 2, 3}; int elements make assign convert into
// uint32_t.
std::vector<int> Range(int count) {
  std::vector<int> range;
  for (int i = 0; i < count; ++i) range.push_back(i + 1);
  return range;
}

TEST(StaticVector, NeverAllocatesItsCapacity) {
  // The object is at most its inline storage plus one 8-byte word, so the elements cannot be held
  // behind a heap pointer.
  static_assert(sizeof(StaticVector<int64_t, 16>) <= 16 * sizeof(int64_t) + sizeof(int64_t));
  static_assert(Vector::capacity() == 16);
  const Vector empty;
  EXPECT_TRUE(empty.empty());
}

TEST(StaticVector, PushBackFillsUpToTheCapacityAndThenRefusesWithoutChange) {
  Vector v;
  for (uint32_t i = 0; i < 16; ++i) v.push_back(i);
  EXPECT_EQ(v.size(), 16u);
  // The 17th push_back raises std::runtime_error; size and the last element stay as they were.
  const auto error = catchAs<std::runtime_error>([&] { v.push_back(99); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "StaticVector Capacity exceeded.");
  EXPECT_EQ(v.size(), 16u);
  EXPECT_EQ(v[15], 15u);
}

TEST(StaticVector, AssignTakesARangeUpToTheCapacity) {
  struct Case {
    int length;
    bool fits;
  };
  // Each case starts from {42}; lengths 0, 1 and 16 fit, and 17 is one over capacity.
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{16, true}, Case{17, false}}) {
    SCOPED_TRACE(c.length);
    Vector v;
    v.push_back(42);
    if (c.fits) {
      const std::vector<int> range = Range(c.length);
      v.assign(range);
      EXPECT_EQ(Contents(v), std::vector<uint32_t>(range.begin(), range.end()));
    } else {
      const auto error = catchAs<std::out_of_range>([&] { v.assign(Range(c.length)); });
      ASSERT_TRUE(error);
      EXPECT_STREQ(error->what(), "StaticVector::assign: given range exceeds capacity.");
      // A refused assign leaves the earlier single element in place rather than a partly copied
      // range.
      EXPECT_EQ(Contents(v), std::vector<uint32_t>{42});
    }
  }
}

TEST(StaticVector, CheckedAccessPastTheEndIsAnInvalidSubscript) {
  Vector v;
  v.assign(Range(2));
  EXPECT_EQ(v.at(1), 2u);
  // With size 2, index 2 is past the end even though it is well within the capacity of 16.
  const auto error = catchAs<std::out_of_range>([&] { v.at(2); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "invalid vector subscript");
}

}  // namespace
}  // namespace API
