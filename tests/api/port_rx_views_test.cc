/*
 * Checks PortRxViews. CombineAll merges a unicast and a broadcast counter table into one table
 * keyed by counter id, and logs warnings when a table lacks values or the two sides disagree.
 * Build keeps three result objects under a parent; later builds update them in place, and Clear
 * empties them. Tables are built from id/value maps and compared as ordered id/value pairs, so
 * both the merged values and the id order are checked. The sampling interval comes from a
 * callback, and the tests count its calls to show exactly when the merge needs it.
 */
#include "api/server/port_rx_views.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "api/base/counter_table.h"
#include "api/base/private_exceptions.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_object.h"

namespace API {
namespace {

using Counters = std::map<uint32_t, int64_t>;

// Ids enter in ascending order because std::map iterates its keys sorted.
CounterTable Table(const Counters& counters) {
  CounterTable table;
  for (const auto& [id, value] : counters) table.Add(id, value);
  return table;
}

// The table in its order, as id/value pairs.
std::vector<std::pair<uint32_t, int64_t>> Pairs(const CounterTable& table) {
  std::vector<std::pair<uint32_t, int64_t>> pairs;
  for (size_t i = 0; i < table.IdsGet().size(); ++i) pairs.emplace_back(table.IdsGet()[i], table.ValuesGet()[i]);
  return pairs;
}

// kOldTimestamp differs from kOld only by the double space after the first sentence. The captured
// texts are compared exactly, so the two count as different warnings.
constexpr char kOld[] = "An old server version is detected! Please update your server!";
constexpr char kOldTimestamp[] = "An old server version is detected!  Please update your server!";
constexpr char kBadTimestamp[] =
    "Invalid unicast/broadcast timestamp received, selecting unicast timestamp. Please update your server!";
constexpr char kBadDuration[] =
    "Invalid unicast/broadcast interval duration received, selecting unicast interval duration. Please update "
    "your server!";
// The value lies above the 32-bit range, so it must reach the merged table without narrowing to
// match exactly.
constexpr int64_t kSampling = 5000000000;

TEST(PortRxViewsTest, AllViewCombinesUnicastAndBroadcast) {
  struct Case {
    const char* name;
    Counters unicast;
    Counters broadcast;
    std::vector<std::pair<uint32_t, int64_t>> all;
    // Texts returned by log.texts(2), in the order they were logged.
    std::vector<std::string> warnings;
    // How often the sampling-interval callback must be called for this case.
    int sampling_asked;
  };
  // Ids 100 and 110 are summed (10 + 2 = 12, 1000 + 128 = 1128). Id 120 is kept when both sides
  // agree. If one side is 0, the other side's value is used with one warning. If the sides differ,
  // the unicast value is used with a different warning. Ids 130 and 150 take the smaller value (50
  // and 40 give 40), 160 takes the larger (80 and 81 give 81), and an id present on one side only
  // is kept. Id 170 follows unicast when the sides differ or are both 0, each time with a warning,
  // and comes from the callback only when neither side has it.
  const Case cases[] = {
      {"current server",
       {{100, 10}, {110, 1000}, {120, 5000}, {150, 64}, {160, 1518}, {170, 1000000000}},
       {{100, 2}, {110, 128}, {120, 5000}, {150, 60}, {160, 64}, {170, 1000000000}},
       {{100, 12}, {110, 1128}, {120, 5000}, {150, 60}, {160, 1518}, {170, 1000000000}},
       {},
       0},
      {"no sums and no timestamp",
       {{170, 7}},
       {{170, 7}},
       {{100, 0}, {110, 0}, {120, 0}, {170, 7}},
       {kOld, kOld, kOld},
       0},
      {"broadcast timestamp 0",
       {{100, 1}, {110, 1}, {120, 5000}, {170, 7}},
       {{100, 1}, {110, 1}, {120, 0}, {170, 7}},
       {{100, 2}, {110, 2}, {120, 5000}, {170, 7}},
       {kOldTimestamp},
       0},
      {"unicast timestamp 0",
       {{100, 1}, {110, 1}, {120, 0}, {170, 7}},
       {{100, 1}, {110, 1}, {120, 6000}, {170, 7}},
       {{100, 2}, {110, 2}, {120, 6000}, {170, 7}},
       {kOldTimestamp},
       0},
      {"timestamps differ",
       {{100, 1}, {110, 1}, {120, 5000}, {170, 7}},
       {{100, 1}, {110, 1}, {120, 6000}, {170, 7}},
       {{100, 2}, {110, 2}, {120, 5000}, {170, 7}},
       {kBadTimestamp},
       0},
      {"first and last from one side, extremes of both",
       {{100, 1}, {110, 1}, {120, 9}, {130, 50}, {140, 90}, {150, 70}, {160, 80}, {170, 7}},
       {{100, 1}, {110, 1}, {120, 9}, {130, 40}, {150, -3}, {160, 81}, {170, 7}},
       {{100, 2}, {110, 2}, {120, 9}, {130, 40}, {140, 90}, {150, -3}, {160, 81}, {170, 7}},
       {},
       0},
      {"no interval duration: the sampling interval",
       {{100, 1}, {110, 1}, {120, 9}},
       {{100, 1}, {110, 1}, {120, 9}},
       {{100, 2}, {110, 2}, {120, 9}, {170, kSampling}},
       {},
       1},
      {"interval durations differ",
       {{100, 1}, {110, 1}, {120, 9}, {170, 7}},
       {{100, 1}, {110, 1}, {120, 9}, {170, 8}},
       {{100, 2}, {110, 2}, {120, 9}, {170, 7}},
       {kBadDuration},
       0},
      {"interval durations both 0",
       {{100, 1}, {110, 1}, {120, 9}, {170, 0}},
       {{100, 1}, {110, 1}, {120, 9}, {170, 0}},
       {{100, 2}, {110, 2}, {120, 9}, {170, 0}},
       {kBadDuration},
       0},
      {"unicast interval duration only",
       {{100, 1}, {110, 1}, {120, 9}, {170, 7}},
       {{100, 1}, {110, 1}, {120, 9}},
       {{100, 2}, {110, 2}, {120, 9}, {170, 7}},
       {},
       0},
      {"sums wrap instead of overflowing",
       {{100, INT64_MAX}, {110, 1}, {120, 9}, {170, 7}},
       {{100, 1}, {110, 1}, {120, 9}, {170, 7}},
       {{100, INT64_MIN}, {110, 2}, {120, 9}, {170, 7}},
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture per case, so each case sees only its own warnings.
    testing_support::LogCapture log;
    int asked = 0;
    // The callback counts its calls and returns kSampling. The case lacking 100, 110 and 120 gets
    // zeros for all three and one old-server warning each. The last case shows INT64_MAX + 1
    // wrapping to INT64_MIN.
    const CounterTable all = PortRxViews::CombineAll({Table(c.unicast), Table(c.broadcast)}, [&asked] {
      ++asked;
      return kSampling;
    });
    EXPECT_EQ(Pairs(all), c.all);
    EXPECT_EQ(log.texts(2), c.warnings);
    EXPECT_EQ(asked, c.sampling_asked);
  }
}

TEST(PortRxViewsTest, RebuildingKeepsTheViewsAndClearReplacesThem) {
  // Build hangs the three typed views under this parent. The second build reuses them, so pointers
  // taken after the first build stay valid.
  Sample parent(nullptr, "Parent");
  PortRxViews views;
  views.Build(&parent, {Table({{100, 10}, {110, 1000}, {120, 5}, {170, 1}}), Table({{100, 2}, {110, 128}})},
              [] { return kSampling; });
  TrellimondPortResultRxData* all = views.AllGet();
  TrellimondPortResultRxData* unicast = views.UnicastGet();
  TrellimondPortResultRxData* broadcast = views.BroadcastGet();
  EXPECT_EQ(all->CounterTypeGet(), TrellimondPortResultRxData::RxAll);
  EXPECT_EQ(unicast->CounterTypeGet(), TrellimondPortResultRxData::RxUnicast);
  EXPECT_EQ(broadcast->CounterTypeGet(), TrellimondPortResultRxData::RxBroadcast);
  EXPECT_EQ(all->MetaParentGet(), &parent);
  // 1128 is the summed id-110 value and 12 the summed id-100 value; four is added per id-100
  // count.
  EXPECT_EQ(all->ByteCountWithCRCGet(), 1128 + 4 * 12);

  views.Build(&parent, {Table({{100, 20}, {120, 6}, {170, 1}}), Table({{100, 3}})}, [] { return kSampling; });
  EXPECT_EQ(views.AllGet(), all);
  EXPECT_EQ(views.UnicastGet(), unicast);
  // 23 is 20 unicast plus 3 broadcast under id 100. The unicast timestamp is the new id-120 value
  // 6.
  EXPECT_EQ(all->PacketCountGet(), 23);
  EXPECT_EQ(unicast->TimestampGet(), 6);
  // Still three children, so rebuilding added none.
  EXPECT_EQ(parent.MetaChildrenGet().size(), 3u);

  // Clear keeps the objects and their counter types but leaves them without counters, so every
  // counter getter throws CounterUnavailable.
  views.Clear(&parent);
  EXPECT_NE(views.UnicastGet(), nullptr);
  EXPECT_EQ(views.AllGet()->CounterTypeGet(), TrellimondPortResultRxData::RxAll);
  EXPECT_EQ(parent.MetaChildrenGet().size(), 3u);
  EXPECT_THROW(views.AllGet()->PacketCountGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_THROW(views.UnicastGet()->TimestampGet(), PrivateExceptions::CounterUnavailable);
}

TEST(PortRxViewsTest, ViewsAreNotSetBeforeTheFirstBuild) {
  PortRxViews views;
  // Before any Build the views hold nothing, and AllGet throws a runtime_error naming the unset
  // child type.
  try {
    views.AllGet();
    ADD_FAILURE() << "a view was set";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "API::ChildObject<class API::TrellimondPortResultRxData> *: value not set.");
  }
}

}  // namespace
}  // namespace API
