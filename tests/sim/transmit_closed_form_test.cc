// The closed forms of the transmit side agree with counting frame by frame:
// schedules, size patterns, field modifier values and tag encodings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rpc/remote_errors.h"
#include "sim/field_modifier_model.h"
#include "sim/frame_content.h"
#include "sim/frame_tag_codec.h"
#include "sim/size_pattern.h"
#include "sim/transmission.h"
#include "sim/transmit_schedule.h"

namespace {

using sim::FieldModifierModel;
using sim::FrameContent;
using sim::Transmission;
using sim::FrameTagCodec;
using sim::SizePattern;
using sim::StreamTiming;
using sim::TransmitSchedule;

// These tests check the transmit side's closed-form queries against brute-force counting frame by
// frame. countBefore of TransmitSchedule is compared with a binary search over timeOf.
// bytesBetween, extremes and countInto of SizePattern are compared with sums over sizeOf. valueOf
// of FieldModifierModel is compared with listed sequences, and its setters with the clamping they
// apply. The distinct-phase walk of Transmission is compared with building every frame, and
// FrameTagCodec is tested by writing and reading back tags. The timing helper fills a
// StreamTiming, and its defaults mean no burst gap, bursts of one and no variance.
StreamTiming timing(StreamTiming::Kind kind, int64_t gap, int64_t burst_gap = 0, int64_t burst_size = 1,
                    int64_t variance = 0) {
  StreamTiming out;
  out.kind = kind;
  out.gap = gap;
  out.burstGap = burst_gap;
  out.burstSize = burst_size;
  out.variance = variance;
  return out;
}

TEST(TransmitScheduleTest, CountBeforeAgreesWithTheTimesOfEveryFrame) {
  const int64_t origin = 1000;
  // A limit of -1 means an unbounded schedule, and the loop then samples 3000 frames.
  const struct {
    const char* name;
    StreamTiming timing;
    int64_t limit;
  } cases[] = {
      {"regular", timing(StreamTiming::Kind::Regular, 7), -1},
      {"regular, limited", timing(StreamTiming::Kind::Regular, 7), 13},
      {"gap 1", timing(StreamTiming::Kind::Regular, 1), -1},
      {"bursts", timing(StreamTiming::Kind::MultiBurst, 3, 20, 4), -1},
      {"bursts without gaps", timing(StreamTiming::Kind::MultiBurst, 0, 9, 5), 23},
      {"normal distribution", timing(StreamTiming::Kind::NormalDistribution, 50, 0, 1, 400), -1},
      {"normal distribution, wide", timing(StreamTiming::Kind::NormalDistribution, 3, 0, 1, 1000000), 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TransmitSchedule schedule(origin, c.limit, c.timing, 42);
    const int64_t frames = c.limit >= 0 ? c.limit : 3000;
    std::vector<int64_t> times;
    for (int64_t i = 0; i < frames; ++i) times.push_back(schedule.timeOf(i));
    ASSERT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_EQ(times.front(), origin);
    // Every tick from just before the origin to one past the last frame is tried, so each frame
    // boundary is hit from both sides. lower_bound counts the frames strictly before t: with gap 7
    // from 1000, t = 1007 gives 1 and t = 1008 gives 2.
    for (int64_t t = origin - 5; t <= times.back() + 1; ++t) {
      const auto expected = std::lower_bound(times.begin(), times.end(), t) - times.begin();
      ASSERT_EQ(schedule.countBefore(t), expected) << "t = " << t;
    }
    if (c.limit >= 0) {
      // Far past the end, a limited schedule counts exactly its limit.
      EXPECT_EQ(schedule.countBefore(times.back() + 1000000), c.limit);
    }
  }
}

TEST(TransmitScheduleTest, NormalDistributionKeepsOrderAndTheMeanGapAndRepeatsWithItsSeed) {
  const StreamTiming normal = timing(StreamTiming::Kind::NormalDistribution, 10000, 0, 1, 2 * 1000 * 1000);
  const TransmitSchedule schedule(0, -1, normal, 7);
  const TransmitSchedule again(0, -1, normal, 7);
  const TransmitSchedule other(0, -1, normal, 8);
  double sum = 0;
  double squares = 0;
  bool differs = false;
  // Four whole jitter cycles, so the mean and the spread average over complete cycles and the
  // repeat at kJitterCycle falls inside the sample.
  const int64_t n = TransmitSchedule::kJitterCycle * 4;
  for (int64_t i = 1; i < n; ++i) {
    const int64_t gap = schedule.timeOf(i) - schedule.timeOf(i - 1);
    // Jitter must never reorder frames or put two frames at one time.
    ASSERT_GT(gap, 0);
    sum += static_cast<double>(gap);
    squares += static_cast<double>(gap - 10000) * static_cast<double>(gap - 10000);
    ASSERT_EQ(schedule.timeOf(i), again.timeOf(i));
    // A single frame that disagrees is enough to show the seed matters.
    differs = differs || schedule.timeOf(i) != other.timeOf(i);
  }
  EXPECT_TRUE(differs) << "another seed, other times";
  EXPECT_NEAR(sum / static_cast<double>(n - 1), 10000, 5);
  // Gaps of variance 2e6 ns^2: a standard deviation near 1414 ns.
  EXPECT_NEAR(std::sqrt(squares / static_cast<double>(n - 1)), 1414, 150);
  // Frame kJitterCycle lands exactly on its nominal time 10000 * kJitterCycle from origin 0, with
  // no jitter carried over.
  EXPECT_EQ(schedule.timeOf(TransmitSchedule::kJitterCycle), TransmitSchedule::kJitterCycle * 10000)
      << "the cycle repeats from its nominal start";
}

TEST(SizePatternTest, SumsExtremesAndCountsAgreeWithEveryTransmission) {
  const struct {
    const char* name;
    SizePattern pattern;
  } cases[] = {
      {"fixed", SizePattern::fixed(100)},
      {"growing", SizePattern::growing(60, 70, 3, 2)},
      {"growing by one", SizePattern::growing(60, 1514, 1, 1)},
      {"random", SizePattern::random(60, 90, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SizePattern& pattern = c.pattern;
    // Two full periods plus 17 frames, so the wrap is checked on both sides of a period boundary.
    const int64_t frames = 2 * pattern.period() + 17;
    for (int64_t k = 0; k < frames; ++k) {
      ASSERT_GE(pattern.sizeOf(k), pattern.smallest());
      ASSERT_LE(pattern.sizeOf(k), pattern.largest());
      ASSERT_EQ(pattern.sizeOf(k), pattern.sizeOf(k + pattern.period()));
    }
    // The spans are a single frame, the whole sample, an interior span, one that crosses a period
    // boundary, and two frames that straddle it.
    for (const auto& [from, to] : std::vector<std::pair<int64_t, int64_t>>{
             {0, 1}, {0, frames}, {3, 11}, {5, pattern.period() + 7}, {pattern.period() - 1, pattern.period() + 1}}) {
      SCOPED_TRACE(std::to_string(from) + ".." + std::to_string(to));
      int64_t bytes = 0;
      std::map<int32_t, int64_t> counts;
      // These starting values are replaced by the first real size.
      int32_t smallest = INT32_MAX;
      int32_t largest = 0;
      for (int64_t k = from; k < to; ++k) {
        bytes += pattern.sizeOf(k);
        ++counts[pattern.sizeOf(k)];
        smallest = std::min(smallest, pattern.sizeOf(k));
        largest = std::max(largest, pattern.sizeOf(k));
      }
      EXPECT_EQ(pattern.bytesBetween(from, to), bytes);
      EXPECT_EQ(pattern.extremes(from, to), std::make_pair(smallest, largest));
      std::map<int32_t, int64_t> counted;
      // countInto maps each size to how many frames in [from, to) had it.
      pattern.countInto(from, to, counted);
      EXPECT_EQ(counted, counts);
    }
  }
  // The next step, 72, would pass the bound of 70, so the sizes stop at 69; four sizes times two
  // repeats give a period of 8.
  const SizePattern growing = SizePattern::growing(60, 70, 3, 2);
  EXPECT_EQ(growing.period(), 8) << "60, 63, 66, 69, each twice";
  EXPECT_EQ(growing.largest(), 69);
  // A long span costs no more than a short one, and saturates rather than wraps.
  EXPECT_EQ(SizePattern::fixed(9000).bytesBetween(0, INT64_MAX / 2), INT64_MAX);
}

TEST(SizePatternTest, RandomSizesRepeatWithTheirSeedAndCoverTheirRange) {
  const SizePattern a = SizePattern::random(60, 67, 11);
  const SizePattern b = SizePattern::random(60, 67, 11);
  const SizePattern c = SizePattern::random(60, 67, 12);
  std::set<int32_t> seen;
  bool differs = false;
  // Over one full random cycle, every value from 60 to 67 must appear.
  for (int64_t k = 0; k < SizePattern::kRandomCycle; ++k) {
    ASSERT_EQ(a.sizeOf(k), b.sizeOf(k));
    differs = differs || a.sizeOf(k) != c.sizeOf(k);
    seen.insert(a.sizeOf(k));
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(seen, (std::set<int32_t>{60, 61, 62, 63, 64, 65, 66, 67}));
}

TEST(FieldModifierModelTest, IncrementalValuesStepAndWrapWithinTheirRange) {
  const struct {
    int64_t minimum, maximum, initial, step;
    std::vector<uint64_t> values;
    int64_t period;
  } cases[] = {
      {5, 7, 6, 1, {6, 7, 5, 6, 7, 5}, 3},
      {5, 7, 6, -1, {6, 5, 7, 6, 5, 7}, 3},
      {0, 9, 0, 4, {0, 4, 8, 2, 6, 0}, 5},
      {10, 10, 10, 3, {10, 10, 10}, 1},
      {0, 65535, 65534, 1, {65534, 65535, 0, 1}, 65536},
  };
  // Values wrap modulo the range size. In 0..9 with step 4, 8 + 4 = 12 becomes 2, and the period
  // is 10 / gcd(10, 4) = 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " step " + std::to_string(c.step));
    FieldModifierModel modifier(FieldModifierModel::Kind::Incremental, 1);
    modifier.setMinimum(c.minimum);
    modifier.setMaximum(c.maximum);
    modifier.setInitial(c.initial);
    modifier.setStep(c.step);
    for (size_t k = 0; k < c.values.size(); ++k) EXPECT_EQ(modifier.valueOf(static_cast<int64_t>(k)), c.values[k]);
    EXPECT_EQ(modifier.period(), c.period);
    // Index period * 1000003 + 1 folds to index 1, so valueOf must reduce far indices exactly.
    EXPECT_EQ(modifier.valueOf(c.period * 1000003 + 1), modifier.valueOf(1)) << "far into a run";
  }
  FieldModifierModel wide(FieldModifierModel::Kind::Incremental, 1);
  // An eight-byte field with maximum INT64_MAX and a step near INT64_MIN put both the range size
  // and the step at the edges of int64_t.
  wide.setLength(8);
  wide.setMaximum(INT64_MAX);
  wide.setStep(INT64_MIN + 1);
  EXPECT_EQ(wide.valueOf(1), 1u) << "a step of -(2^63 - 1) over a range of 2^63 moves by one";
}

TEST(FieldModifierModelTest, TheServerKeepsItsSettingsConsistent) {
  FieldModifierModel modifier(FieldModifierModel::Kind::Incremental, 1);
  EXPECT_EQ(modifier.offset(), 18);
  EXPECT_EQ(modifier.length(), 2);
  modifier.setInitial(100);
  modifier.setMinimum(200);
  EXPECT_EQ(modifier.initial(), 200) << "the initial value follows the minimum";
  // Setters reconcile the other settings instead of refusing: a higher minimum drags the initial
  // value up, and a lower maximum drags the minimum and the initial value down.
  modifier.setMaximum(150);
  EXPECT_EQ(modifier.minimum(), 150) << "a maximum below the minimum lowers it";
  EXPECT_EQ(modifier.initial(), 150);
  modifier.setMaximum(60000);
  // A one-byte field caps the maximum of 60000 at 255, while the minimum of 150 already fits.
  modifier.setLength(1);
  EXPECT_EQ(modifier.maximum(), 255) << "a shorter field brings its values within its range";
  EXPECT_EQ(modifier.minimum(), 150);
  // Against the current length, out-of-range values are refused rather than clamped: 256 exceeds
  // one byte, and negative values are refused.
  EXPECT_THROW(modifier.setMinimum(256), Quorvane::Communication::InvalidConfig);
  EXPECT_THROW(modifier.setMinimum(-1), Quorvane::Communication::InvalidConfig);
  // A change of offset is refused as unsupported, which is a different error type from an invalid
  // value.
  EXPECT_THROW(modifier.setOffset(5), Quorvane::Communication::UnsupportedConfig);
  EXPECT_THROW(modifier.setLength(9), Quorvane::Communication::InvalidConfig);
  // The refused length leaves the previous length in place.
  EXPECT_EQ(modifier.length(), 1);
}

// What a receiver reads of a transmission: its distinct frames, how often
// each came, and their bytes, agree with building every frame.
TEST(TransmissionTest, DistinctFramesStandForEveryFrameOfTheirPhase) {
  // A modifier with period 3 and sizes with period 4 give a frame period of lcm(4, 3) = 12.
  FieldModifierModel field(FieldModifierModel::Kind::Incremental, 3);
  field.setMaximum(2);  // values 0, 1, 2: period 3
  const auto frame = std::make_shared<const FrameContent>(std::string(64, '\x01'), sim::FrameHeaders::Automatic(),
                                                          FrameContent::Tags(), SizePattern::growing(60, 63, 1, 1), field);
  ASSERT_EQ(frame->period(), 12) << "sizes repeat every 4, values every 3";
  const auto other = std::make_shared<const FrameContent>(std::string(60, '\x02'), sim::FrameHeaders::Automatic(),
                                                          FrameContent::Tags(), SizePattern::fixed(60), std::nullopt);
  // Two frames alternate on a regular 10 ns schedule from time 0, so frame takes the even indices
  // and other the odd ones.
  const Transmission transmission(
      std::make_shared<const TransmitSchedule>(0, -1, timing(StreamTiming::Kind::Regular, 10), 1), {frame, other}, 0);
  // Times 100 to 800 fall in [95, 805], so frames 10 to 80 are sent, returned as the half-open
  // range [10, 81).
  const Transmission::Range sent = transmission.sentIn(95, 805);  // frames 10 to 80
  EXPECT_EQ(sent.begin, 10);
  EXPECT_EQ(sent.end, 81);
  const Transmission::Range k = transmission.transmissionsOf(0, sent);  // indices 10, 12, ... 80
  // Index 10 is transmission 5 of frame 0 (10 / 2), and index 80 is transmission 40, so the range
  // is [5, 41) with 36 transmissions.
  EXPECT_EQ(k.begin, 5);
  EXPECT_EQ(k.end, 41);
  int64_t visited = 0;
  int64_t phases = 0;
  // The callback gets each phase once, with its count and the first transmission index in that
  // phase; the loop checks that every later transmission of the phase builds identical bytes.
  transmission.forEachDistinct(0, k, [&](int64_t phase, int64_t count, int64_t first) {
    ++phases;
    visited += count;
    EXPECT_EQ(first % 12, phase);
    for (int64_t later = first; later < k.end; later += 12) {
      EXPECT_EQ(frame->build(later, 0), frame->build(first, 0)) << later;
      --count;
    }
    EXPECT_EQ(count, 0) << "phase " << phase;
  });
  // 36 transmissions over 12 phases means each phase has a count of 3.
  EXPECT_EQ(phases, 12);
  EXPECT_EQ(visited, k.size());
  // The 7 is added to each frame time: the first is frame 10 at 100 + 7, and the last is frame 80
  // at 800 + 7.
  const sim::RxTotals totals = transmission.frameTotals(0, sent, 7);
  EXPECT_EQ(totals.packets, 36);
  EXPECT_EQ(totals.first, 10 * 10 + 7);
  EXPECT_EQ(totals.last, 80 * 10 + 7);
  // Counting both frames, every index from 10 to 80 is included, which gives 71 packets.
  EXPECT_EQ(transmission.totals(sent, 0).packets, 71);
}

TEST(FrameTagCodecTest, TagsReadBackWhatWasWrittenAndTheCrcIsTheStandardOne) {
  const std::string check = "123456789";
  EXPECT_EQ(FrameTagCodec::crc16(check.data(), check.size()), 0x29b1) << "CRC-16/CCITT-FALSE check value";
  const int64_t time = 1700000000123456789;
  const struct {
    FrameTagCodec::Format format;
    size_t length;
    int64_t value;
  } cases[] = {
      {{0, 0}, 8, 1700000000123456000}, {{0, 1}, 10, 1700000000123456000}, {{0, 2}, 8, 1700000000123456780},
      {{1, 0}, 4, 77},                  {{1, 1}, 6, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.format.type) + "/" + std::to_string(c.format.format));
    // The CRC formats are two bytes longer than their plain forms: 8 becomes 10, and 4 becomes 6.
    ASSERT_EQ(FrameTagCodec::length(c.format), c.length);
    std::string bytes(c.length, '\0');
    FrameTagCodec::write(c.format, time, 77, bytes.data());
    EXPECT_EQ(FrameTagCodec::read(c.format, bytes.data()), c.value);
    if (c.format.format == 1) {  // the CRC formats
      // Flipping one bit must make read return nullopt instead of a wrong value.
      bytes[0] = static_cast<char>(bytes[0] ^ 1);
      EXPECT_EQ(FrameTagCodec::read(c.format, bytes.data()), std::nullopt) << "a damaged tag fails its CRC";
    }
  }
  // Format 3 of type 0 and any format of type 2 are rejected.
  EXPECT_FALSE(FrameTagCodec::valid({0, 3}));
  EXPECT_FALSE(FrameTagCodec::valid({2, 0}));
}

}  // namespace
