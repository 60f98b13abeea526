/*
 * Checks ConnectTimeoutSeconds, which turns a signed nanosecond count into whole seconds,
 * truncating toward zero and clamping to the int32_t range.
 */
#include "api/server/connect_timeout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace API {
namespace {

TEST(ConnectTimeoutSeconds, TruncatesToWholeSecondsAndClampsToThirtyTwoBits) {
  constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
  constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
  struct Case {
    int64_t nanoseconds;
    int32_t seconds;
  };
  // 1999999999 ns gives 1, not 2, and -5000000000 gives -5; anything past either int32_t limit
  // saturates at that limit.
  const Case cases[] = {
      {0, 0},
      {500000000, 0},  // below one second: the connection then waits 10 s
      {1999999999, 1},
      {10000000000, 10},
      {-5000000000, -5},
      {kInt32Max * 1000000000, std::numeric_limits<int32_t>::max()},
      {(kInt32Max + 1) * 1000000000, std::numeric_limits<int32_t>::max()},
      {std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::max()},
      {(kInt32Min - 1) * 1000000000, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nanoseconds);
    EXPECT_EQ(ConnectTimeoutSeconds(c.nanoseconds), c.seconds);
  }
}

}  // namespace
}  // namespace API
