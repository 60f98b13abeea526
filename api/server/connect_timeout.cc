/*
 * Turns a nanosecond time-out into whole seconds; for example, 2500000000 ns gives 2 s, and huge
 * values saturate at the 32-bit limits instead of wrapping.
 */
#include "api/server/connect_timeout.h"

#include <algorithm>
#include <limits>

namespace API {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

}  // namespace

int32_t ConnectTimeoutSeconds(int64_t nanoseconds) {
  const int64_t seconds = nanoseconds / kNanosecondsPerSecond;
  const int64_t clamped = std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(clamped);
}

}  // namespace API
