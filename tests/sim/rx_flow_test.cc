/*
 * Checks a frame flow defined by a rate and a cycle of sizes and computed in closed form.
 * arrival(n) must be the least instant at which framesAfter reaches n. between(a, b, offset)
 * totals the frames after a up to and including b, their sizes cycling through the list and their
 * times taken from a plus offset.
 */
#include "sim/rx_flow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using sim::FrameProfile;
using sim::RxFlow;

// The closed forms agree with counting frame by frame: frame n arrives at
// the first active time at which n frames have arrived.
TEST(RxFlowTest, ArrivalIsTheFirstInstantAtWhichTheFrameHasArrived) {
  for (int64_t rate : {1, 3, 7, 1000, 999999937, 1000000000}) {
    SCOPED_TRACE(rate);
    const RxFlow flow(FrameProfile{rate, {64}});
    for (int64_t n : {int64_t{1}, int64_t{2}, rate - 1, rate, rate + 1, 5 * rate + 3, 4000 * rate}) {
      // With rate 1, rate - 1 is 0, which names no frame.
      if (n < 1) continue;
      const int64_t at = flow.arrival(n);
      EXPECT_GE(flow.framesAfter(at), n);
      EXPECT_LT(flow.framesAfter(at - 1), n);
    }
  }
}

TEST(RxFlowTest, TotalsBetweenTwoInstantsFollowTheSizeCycle) {
  const RxFlow flow(FrameProfile{1000, {64, 512, 1518}});
  const int64_t kMs = 1000000;
  const sim::RxTotals first_two = flow.between(0, 2 * kMs, 100);
  EXPECT_EQ(first_two.packets, 2);
  EXPECT_EQ(first_two.bytes, 64 + 512);
  EXPECT_EQ(first_two.first, 100 + kMs);
  EXPECT_EQ(first_two.last, 100 + 2 * kMs);
  EXPECT_EQ(first_two.minimumSize, 64);
  EXPECT_EQ(first_two.maximumSize, 512);
  const sim::RxTotals later = flow.between(2 * kMs + 1, 7 * kMs, 0);
  EXPECT_EQ(later.packets, 5);  // frames 3 to 7
  EXPECT_EQ(later.bytes, 1518 + 64 + 512 + 1518 + 64);
  EXPECT_EQ(later.first, kMs - 1);
  EXPECT_EQ(later.minimumSize, 64);
  EXPECT_EQ(later.maximumSize, 1518);
  // Frame 3 lands at 3 ms, which is the excluded start, and frame 4 lands at 4 ms, past the end.
  EXPECT_EQ(flow.between(3 * kMs, 3 * kMs + kMs - 1, 0).packets, 0);
  EXPECT_FALSE(flow.between(3 * kMs, 3 * kMs + kMs - 1, 0).first.has_value());
}

TEST(RxFlowTest, AFlowWithoutRateNeverDeliversAFrame) {
  const RxFlow flow(FrameProfile{0, {}});
  EXPECT_EQ(flow.between(0, int64_t{1} << 60, 0).packets, 0);
}

}  // namespace
