/*
 * Tests HistoryList with SampleData items, which append their timestamp to a shared vector when
 * finalised. That vector shows which samples were finalised and in what order. The tests cover
 * lookups by position, by index and by time, each of which throws PrivateExceptions::OutOfRange
 * when nothing matches. They also cover Clear and DropOldest, which finalise the samples they
 * remove oldest first, and an Append whose sample fails to initialise.
 */
#include "api/base/history_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"
#include "tests/support/sample_history.h"

namespace API {
namespace {

using testing_support::catchAs;

class HistoryListTest : public testing::Test {
 protected:
  // A list with samples at the given times, oldest first.
  void Fill(const std::vector<int64_t>& times) {
    // Every sample records its timestamp into finalized_ when it is finalised.
    for (int64_t t : times) list_.Append(std::make_unique<SampleData>(nullptr, t, &finalized_));
  }
  // The time of the sample `get` returns, or nothing when it throws
  // OutOfRange (which must be the ConfigError without info).
  template <class Get>
  std::optional<int64_t> TimeOf(Get get) {
    try {
      return get()->TimestampGet();
    } catch (const PrivateExceptions::OutOfRange& error) {
      EXPECT_EQ(error.getPublicName(), "ConfigError");
      EXPECT_EQ(error.getInfo(), "");
      return std::nullopt;
    }
  }

  // Timestamps of finalised samples, in the order they were finalised.
  std::vector<int64_t> finalized_;
  HistoryList<SampleData> list_;
};

// The latest closed sample is the one before the latest. A single sample serves as both, and an
// empty list throws for both.
TEST_F(HistoryListTest, TheLatestGettersForOneTwoAndThreeSamples) {
  struct Case {
    std::vector<int64_t> times;
    std::optional<int64_t> latest;
    std::optional<int64_t> latest_closed;
  };
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt},
      {{1000}, 1000, 1000},
      {{1000, 2000}, 2000, 1000},
      {{1000, 2000, 3000}, 3000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.times.size());
    // The list is reused across cases, so each case starts from a cleared list.
    list_.Clear();
    Fill(c.times);
    EXPECT_EQ(TimeOf([&] { return list_.LatestGet(); }), c.latest);
    EXPECT_EQ(TimeOf([&] { return list_.LatestClosedGet(); }), c.latest_closed);
  }
}

TEST_F(HistoryListTest, ByIndexCountsFromTheOldestAndRefusesTheLength) {
  Fill({1000, 2000, 3000});
  EXPECT_EQ(TimeOf([&] { return list_.GetByIndex(0); }), 1000);
  EXPECT_EQ(TimeOf([&] { return list_.GetByIndex(2); }), 3000);
  EXPECT_EQ(TimeOf([&] { return list_.GetByIndex(3); }), std::nullopt);
  // size_t(-1) wraps to the largest size_t, which is refused like any index past the end.
  EXPECT_EQ(TimeOf([&] { return list_.GetByIndex(static_cast<size_t>(-1)); }), std::nullopt);
}

TEST_F(HistoryListTest, ByTimeFindsTheOldestExactMatchOnly) {
  // 2000 appears twice, so the lookup must return the older one, at index 1.
  Fill({1000, 2000, 2000, 3000});
  SampleData* first_2000 = list_.GetByIndex(1);
  EXPECT_EQ(list_.GetByTime(2000), first_2000);
  // Times one off either side of a stored value, and a negative time, all throw.
  for (int64_t off : {999, 1001, 2999, 3001, -1000}) {
    SCOPED_TRACE(off);
    EXPECT_EQ(TimeOf([&] { return list_.GetByTime(off); }), std::nullopt);
  }
}

TEST_F(HistoryListTest, GetListsTheSamplesOldestFirst) {
  Fill({1000, 2000});
  const std::vector<SampleData*> samples = list_.Get();
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0], list_.GetByIndex(0));
  EXPECT_EQ(samples[1], list_.GetByIndex(1));
  EXPECT_EQ(list_.Size(), 2u);
}

TEST_F(HistoryListTest, ClearFinalisesEverySampleOldestFirst) {
  Fill({1000, 2000, 3000});
  list_.Clear();
  EXPECT_EQ(finalized_, (std::vector<int64_t>{1000, 2000, 3000}));
  EXPECT_TRUE(list_.Empty());
  EXPECT_EQ(TimeOf([&] { return list_.LatestGet(); }), std::nullopt);
}

// Drops the two oldest, 1000 and 2000, and finalises them in that order.
TEST_F(HistoryListTest, DropOldestFinalisesTheOldestSamplesAndKeepsTheRestInOrder) {
  Fill({1000, 2000, 3000, 4000});
  list_.DropOldest(2);
  EXPECT_EQ(finalized_, (std::vector<int64_t>{1000, 2000}));
  ASSERT_EQ(list_.Size(), 2u);
  EXPECT_EQ(list_.GetByIndex(0)->TimestampGet(), 3000);
  EXPECT_EQ(list_.LatestGet()->TimestampGet(), 4000);

  // Asking to drop more than the list holds empties it without an error.
  list_.DropOldest(5);
  EXPECT_TRUE(list_.Empty());
  EXPECT_EQ(finalized_, (std::vector<int64_t>{1000, 2000, 3000, 4000}));
}

// The sample's Initialize throws during Append: the exception reaches the caller, the sample is
// finalised, and the list keeps only the first sample.
TEST_F(HistoryListTest, ASampleThatFailsToInitialiseIsFinalisedAndNotStored) {
  class Failing : public SampleData {
   public:
    using SampleData::SampleData;

   protected:
    bool Initialize() override { throw std::runtime_error("initialise failed"); }
  };
  Fill({1000});
  EXPECT_THROW(list_.Append(std::make_unique<Failing>(nullptr, 2000, &finalized_)), std::runtime_error);
  EXPECT_EQ(list_.Size(), 1u);
  EXPECT_EQ(finalized_, std::vector<int64_t>{2000});
}

}  // namespace
}  // namespace API
