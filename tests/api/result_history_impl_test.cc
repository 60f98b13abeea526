/*
 * Checks a result history through the ResultHistory<SampleData> interface that callers use. The
 * fixture fills it with three cumulative samples and three interval samples. Each test reads them
 * back through `view_`, and writes only through `history_`. `finalized_` collects the timestamp of
 * each sample as the history finalises it, so the tests can check the order in which Clear
 * releases them.
 */
#include "api/base/result_history_impl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "api/base/private_exceptions.h"
#include "api/base/result_history.h"
#include "tests/support/sample_history.h"

namespace API {
namespace {

using Samples = std::vector<SampleData*>;

class ResultHistoryImplTest : public testing::Test {
 protected:
  // Interval times are the cumulative times plus one (1001, 2001, 3001), so no time appears in
  // both lists and a lookup by time can only succeed in its own list.
  ResultHistoryImplTest() {
    for (int64_t t : {1000, 2000, 3000}) {
      cumulative_.push_back(history_->AddCumulative(t));
      interval_.push_back(history_->AddInterval(t + 1));
    }
  }

  // Declared before `history_`, so it is built before the history receives its address and is
  // destroyed after the history.
  std::vector<int64_t> finalized_;
  // Held by pointer: its destructor may throw, the fixture's may not.
  std::unique_ptr<SampleHistory> history_ = std::make_unique<SampleHistory>(&finalized_);
  // Seen through the interface, as callers see every history.
  ResultHistory<SampleData>& view_ = *history_;
  // Pointers in the order added: index i holds time 1000 * (i + 1).
  Samples cumulative_;
  Samples interval_;
};

TEST_F(ResultHistoryImplTest, EachListAnswersItsOwnOperations) {
  EXPECT_EQ(view_.CumulativeGet(), cumulative_);
  EXPECT_EQ(view_.IntervalGet(), interval_);
  EXPECT_EQ(view_.CumulativeLengthGet(), 3u);
  EXPECT_EQ(view_.IntervalLengthGet(), 3u);
  EXPECT_EQ(view_.CumulativeGetByIndex(1), cumulative_[1]);
  EXPECT_EQ(view_.IntervalGetByIndex(1), interval_[1]);
  EXPECT_EQ(view_.CumulativeGetByTime(3000), cumulative_[2]);
  EXPECT_EQ(view_.IntervalGetByTime(3001), interval_[2]);
  // 3001 is an interval time only, so the cumulative list does not find it.
  EXPECT_THROW(view_.CumulativeGetByTime(3001), PrivateExceptions::OutOfRange);
  // Index 3 is one past the last of three samples.
  EXPECT_THROW(view_.IntervalGetByIndex(3), PrivateExceptions::OutOfRange);
  // The newest cumulative sample, but the newest closed interval.
  EXPECT_EQ(view_.CumulativeLatestGet(), cumulative_[2]);
  EXPECT_EQ(view_.IntervalLatestGet(), interval_[1]);
}

TEST_F(ResultHistoryImplTest, TheRefreshTimestampIsZeroUntilSet) {
  EXPECT_EQ(view_.RefreshTimestampGet(), 0);
  history_->RefreshTimestampSet(123456789);
  EXPECT_EQ(view_.RefreshTimestampGet(), 123456789);
}

// The expected order is the interval list front to back (1001, 2001, 3001), then the cumulative
// list front to back.
TEST_F(ResultHistoryImplTest, ClearFinalisesTheIntervalThenTheCumulativeSamplesAndKeepsTheTimestamp) {
  history_->RefreshTimestampSet(42);
  history_->Clear();
  EXPECT_EQ(finalized_, (std::vector<int64_t>{1001, 2001, 3001, 1000, 2000, 3000}));
  EXPECT_EQ(view_.CumulativeLengthGet(), 0u);
  EXPECT_EQ(view_.IntervalLengthGet(), 0u);
  // On an empty list the latest-sample getters throw rather than return null.
  EXPECT_THROW(view_.CumulativeLatestGet(), PrivateExceptions::OutOfRange);
  EXPECT_THROW(view_.IntervalLatestGet(), PrivateExceptions::OutOfRange);
  EXPECT_EQ(view_.RefreshTimestampGet(), 42);
}

// Each sample names the history as its meta parent, while the history lists no children.
TEST_F(ResultHistoryImplTest, TheSamplesAreNotChildrenOfTheHistory) {
  EXPECT_TRUE(history_->MetaChildrenGet().empty());
  EXPECT_EQ(cumulative_[0]->MetaParentGet(), history_.get());
}

}  // namespace
}  // namespace API
