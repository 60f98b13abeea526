// What receivers read of a transmission, in closed form, against judging
// every frame one by one: each frame built as sent, run through libpcap's
// filter and read for its tag, and the counts, sizes, arrival times, time
// residues and sequence gaps summed frame by frame. Also the filters
// themselves: what libpcap refuses, and that a byte the filter's path does
// not load never changes its verdict.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/remote_errors.h"
#include "sim/arrival_summary.h"
#include "sim/bpf_filter.h"
#include "sim/field_modifier_model.h"
#include "sim/frame_content.h"
#include "sim/frame_judgement.h"
#include "sim/frame_tag_codec.h"
#include "sim/latency_stats.h"
#include "sim/rx_tag.h"
#include "sim/size_pattern.h"
#include "sim/transmission.h"
#include "sim/transmit_schedule.h"
#include "tests/support/transmit_fixture.h"

namespace {

using sim::ArrivalSummary;
using sim::BpfFilter;
using sim::FieldModifierModel;
using sim::FrameContent;
using sim::FrameJudgement;
using sim::FrameTagCodec;
using sim::RxTag;
using sim::SizePattern;
using sim::StreamTiming;
using sim::Transmission;
using sim::TransmitSchedule;
using testing_support::portMac;
using testing_support::udpFrame;

// Keeps residues modulo a resolution from starting at 0, so the closed form has to carry the
// offset.
constexpr int64_t kOrigin = 1700000000000000003;  // not a multiple of any resolution
// Added to each send time to give the arrival time, in both the closed form and the reference
// count.
constexpr int64_t kDelay = 1000;

// Regular timing: each frame is sent `gap` nanoseconds after the one before, and the other fields
// keep their defaults.
StreamTiming regular(int64_t gap) {
  StreamTiming out;
  out.gap = gap;
  return out;
}

// A UDP frame of `length` bytes to port B with the tags `enabled` (type 0,
// type 1) placed as the server places them automatically.
FrameContent::Tags tags(bool time, bool sequence) {
  // The sequence tag's position is 12 when the time tag is also present and 4 otherwise, so a
  // receiver looking at 12 finds it only in frames that carry both.
  FrameContent::Tags out;
  out[0] = {time, 8, FrameTagCodec::kTransmitFormats[0]};
  out[1] = {sequence, time ? 12 : 4, FrameTagCodec::kTransmitFormats[1]};
  return out;
}

std::shared_ptr<const FrameContent> content(SizePattern sizes, FrameContent::Tags tags,
                                            std::optional<FieldModifierModel> field = std::nullopt,
                                            size_t length = 100) {
  // Marks the layer 3 and layer 4 lengths and the layer 3 checksum as automatic, so a size pattern
  // that changes the length is applied together with them.
  sim::FrameHeaders::Automatic automatic;
  automatic.l3Length = automatic.l4Length = automatic.l3Checksum = true;
  return std::make_shared<const FrameContent>(udpFrame(portMac(1), portMac(0), length), automatic, tags,
                                              std::move(sizes), std::move(field));
}

// The summary that judging every transmission of `k` one by one gives.
ArrivalSummary oneByOne(const Transmission& transmission, size_t f, Transmission::Range k, const BpfFilter& filter,
                        const std::optional<RxTag>& tag, const ArrivalSummary::Needs& needs) {
  // The reference result: for each transmission in [begin, end), build the frame as it is sent at
  // its scheduled time, run it through the filter, and tally it the way ArrivalSummary::of should.
  ArrivalSummary out;
  const FrameContent& frame = transmission.frame(f);
  std::map<int64_t, int64_t> residues;
  int64_t previous = -1;
  for (int64_t at = k.begin; at < k.end; ++at) {
    // Frames of the stream interleave, so the frame's at-th transmission is indexOf(f, at) in the
    // whole schedule.
    const int64_t time = transmission.schedule().timeOf(transmission.indexOf(f, at));
    const std::string bytes = frame.build(at, time);
    if (!filter.matches(bytes)) continue;
    const auto size = static_cast<int32_t>(bytes.size());
    // Each matched frame adds one packet, its size as bytes, minimum and maximum, and arrival time
    // time + kDelay as both first and last.
    out.matched.add(sim::RxTotals{1, size, time + kDelay, time + kDelay, size, size});
    if (needs.sizes) ++out.sizes[size];
    // A frame that passes the filter but has no readable tag counts as untagged and affects
    // neither gaps nor residues.
    if (tag && !tag->readable(frame, bytes, at, time)) {
      ++out.untagged;
      continue;
    }
    ++out.tagged;
    if (out.firstTagged < 0) out.firstTagged = at;
    // The gap is the number of transmissions skipped between two tagged ones: tagged at 3 and then
    // at 7 gives 3.
    if (previous >= 0) out.longestGap = std::max(out.longestGap, at - previous - 1);
    previous = out.lastTagged = at;
    // Residues count send times modulo the resolution; with resolution 0 none are counted.
    if (needs.resolution > 0) ++residues[time % needs.resolution];
  }
  // The ordered map gives residues sorted by value.
  out.residues.assign(residues.begin(), residues.end());
  return out;
}

// Compares field by field so that a failure names the field that differs, with missing() compared
// as well.
void expectSame(const ArrivalSummary& closed, const ArrivalSummary& counted) {
  EXPECT_EQ(closed.matched.packets, counted.matched.packets);
  EXPECT_EQ(closed.matched.bytes, counted.matched.bytes);
  EXPECT_EQ(closed.matched.first, counted.matched.first);
  EXPECT_EQ(closed.matched.last, counted.matched.last);
  EXPECT_EQ(closed.matched.minimumSize, counted.matched.minimumSize);
  EXPECT_EQ(closed.matched.maximumSize, counted.matched.maximumSize);
  EXPECT_EQ(closed.untagged, counted.untagged);
  EXPECT_EQ(closed.tagged, counted.tagged);
  EXPECT_EQ(closed.firstTagged, counted.firstTagged);
  EXPECT_EQ(closed.lastTagged, counted.lastTagged);
  EXPECT_EQ(closed.longestGap, counted.longestGap);
  EXPECT_EQ(closed.missing(), counted.missing());
  EXPECT_EQ(closed.residues, counted.residues);
  EXPECT_EQ(closed.sizes, counted.sizes);
}

// Used in the cases whose filter reads ip[4:2], so the verdict can change from one transmission to
// the next with the field's value.
FieldModifierModel identification(int64_t maximum) {
  FieldModifierModel field(FieldModifierModel::Kind::Incremental, 5);
  field.setMaximum(maximum);  // the IPv4 identification counts 0 to maximum
  return field;
}

TEST(ArrivalSummaryTest, ClosedFormsAgreeWithJudgingEveryFrame) {
  StreamTiming bursts;
  bursts.kind = StreamTiming::Kind::MultiBurst;
  bursts.gap = 7;
  bursts.burstGap = 30;
  bursts.burstSize = 4;
  StreamTiming normal;
  normal.kind = StreamTiming::Kind::NormalDistribution;
  normal.gap = 50;
  normal.variance = 400;
  // time_tag keeps the default format and micro_tag uses format 0, which has another resolution.
  // sequence_tag looks at position 12, where tags(true, true) puts the sequence number, and
  // misplaced_tag looks at 20, where no tag sits.
  const auto time_tag = RxTag(FrameTagCodec::kTimeStamp);
  RxTag micro_tag(FrameTagCodec::kTimeStamp);
  micro_tag.setFormat({FrameTagCodec::kTimeStamp, 0});
  RxTag sequence_tag(FrameTagCodec::kSequenceNumber);
  sequence_tag.setPosition(12);
  RxTag misplaced_tag(FrameTagCodec::kTimeStamp);
  misplaced_tag.setPosition(20);
  const struct {
    const char* name;
    StreamTiming timing;
    std::shared_ptr<const FrameContent> frame;
    const char* filter;
    std::optional<RxTag> tag;
    // Whether every transmission of the frame gets the same verdict. A filter that reads a varying
    // size or the counted field makes it false, while an empty filter stays uniform even with
    // growing sizes.
    bool uniform;
  } cases[] = {
      {"fixed size, every frame alike", regular(67), content(SizePattern::fixed(100), tags(true, false)), "udp",
       time_tag, true},
      {"growing sizes, a filter on the length", regular(67),
       content(SizePattern::growing(60, 80, 1, 3), tags(true, false)), "len <= 70", time_tag, false},
      {"random sizes, microsecond tags", regular(13), content(SizePattern::random(60, 90, 9), tags(true, false)),
       "len >= 75", micro_tag, false},
      {"a field the filter reads", regular(10),
       content(SizePattern::growing(60, 62, 1, 1), tags(true, true), identification(6)), "ip[4:2] & 1 = 0",
       sequence_tag, false},
      {"the longest gap between two periods", regular(10),
       content(SizePattern::fixed(100), tags(true, true), identification(6)), "ip[4:2] < 2", sequence_tag, false},
      {"a field the filter does not read", regular(10),
       content(SizePattern::fixed(100), tags(true, true), identification(65535)), "udp and dst port 2000",
       sequence_tag, true},
      {"bursts", bursts, content(SizePattern::growing(60, 64, 2, 1), tags(true, false)), "", time_tag, true},
      {"normally distributed gaps", normal, content(SizePattern::fixed(64), tags(true, false)), "ip", time_tag,
       true},
      {"no tag where the receiver looks", regular(67), content(SizePattern::fixed(100), tags(true, false)), "",
       misplaced_tag, true},
      {"a filter that refuses everything", regular(67), content(SizePattern::fixed(100), tags(true, false)),
       "tcp", time_tag, true},
      {"no tag needed", regular(67), content(SizePattern::random(60, 70, 3), tags(false, false)), "len > 64",
       std::nullopt, false},
  };
  // A single transmission, a short range, and long ranges that start away from 0.
  const Transmission::Range ranges[] = {{0, 1}, {0, 37}, {5, 12000}, {1023, 21000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto other = content(SizePattern::fixed(60), tags(false, false));
    // Two frames in the stream, so that a frame's transmissions are every
    // other frame of the schedule.
    const Transmission transmission(std::make_shared<const TransmitSchedule>(kOrigin, -1, c.timing, 11),
                                    {other, c.frame}, 0);
    // Frame index 1 is c.frame; frame 0 is the fixed 60-byte untagged frame.
    const BpfFilter filter(c.filter);
    // Built once per case and reused for every range.
    const FrameJudgement judgement(transmission, 1, filter, c.tag);
    EXPECT_EQ(judgement.uniform(), c.uniform);
    ArrivalSummary::Needs needs;
    needs.sizes = true;
    // Residues are needed only for a time-stamp tag, at that tag's resolution.
    needs.resolution = c.tag && c.tag->type() == FrameTagCodec::kTimeStamp ? c.tag->resolution() : 0;
    for (const Transmission::Range k : ranges) {
      SCOPED_TRACE("transmissions " + std::to_string(k.begin) + " to " + std::to_string(k.end));
      expectSame(ArrivalSummary::of(transmission, 1, k, kDelay, judgement, needs),
                 oneByOne(transmission, 1, k, filter, c.tag, needs));
    }
  }
}

TEST(ArrivalSummaryTest, ResiduesRepeatWithTheSchedule) {
  // 67 ns apart, one frame in two: 134 ns, so every 5 transmissions modulo 10 ns.
  const auto frame = content(SizePattern::fixed(100), tags(true, false));
  const Transmission transmission(std::make_shared<const TransmitSchedule>(kOrigin, -1, regular(67), 1),
                                  {frame, frame}, 0);
  EXPECT_EQ(ArrivalSummary::residuePeriod(transmission, 10), 5);
  // With 1000 ns, 134 × 500 = 67000 is the first multiple of 1000, so the period is 500.
  EXPECT_EQ(ArrivalSummary::residuePeriod(transmission, 1000), 500);
}

TEST(BpfFilterTest, LibpcapRefusesWhatItCannotCompile) {
  // A misspelled keyword, a bad MAC address, an unclosed parenthesis, an unfinished comparison,
  // and a port above 65535.
  for (const char* text : {"udp prot 5", "ether host zz:00:00:00:00:00", "(udp", "len >", "port 70000"}) {
    SCOPED_TRACE(text);
    try {
      BpfFilter filter(text);
      ADD_FAILURE() << "compiled";
    } catch (const Quorvane::Communication::BadFilter& e) {
      EXPECT_EQ(e.typeNames().back(), "BadFilter");
      // The message begins with the filter text itself.
      EXPECT_EQ(std::string(e.message()).find(text), 0u) << e.message();
    }
  }
  // Blank text compiles to a filter that matches everything.
  EXPECT_TRUE(BpfFilter("").matchesEverything());
  EXPECT_TRUE(BpfFilter("  ").matchesEverything());
  EXPECT_FALSE(BpfFilter("udp").matchesEverything());
}

TEST(BpfFilterTest, AByteThePathDoesNotLoadNeverChangesTheVerdict) {
  const std::string frame = udpFrame(portMac(1), portMac(0), 80, true);
  for (const char* text : {"udp", "udp dst port 2000", "ip[4:2] = 0", "len <= 80 and ip src 10.0.0.1",
                           "ether[0] & 1 = 0", "tcp or (udp and ip[8] > 1)", "ip and udp[4:2] > 10"}) {
    SCOPED_TRACE(text);
    const BpfFilter filter(text);
    // The path loads at least one byte of the frame, so the loop below can skip loaded bytes and
    // flip only the others.
    EXPECT_TRUE(filter.reads(frame, 0, frame.size()));
    for (size_t at = 0; at < frame.size(); ++at) {
      if (filter.reads(frame, at, at + 1)) continue;
      // Flips the low bit, the high bit, and all bits.
      for (const char flip : {'\x01', '\x80', '\xff'}) {
        std::string changed = frame;
        changed[at] = static_cast<char>(changed[at] ^ flip);
        EXPECT_EQ(filter.matches(changed), filter.matches(frame)) << "byte " << at;
      }
    }
  }
  // For "udp" the identification bytes 18–19 are not loaded but the EtherType at 12–13 is, and an
  // empty filter loads nothing.
  EXPECT_FALSE(BpfFilter("udp").reads(frame, 18, 20)) << "the IPv4 identification";
  EXPECT_TRUE(BpfFilter("udp").reads(frame, 12, 14)) << "the EtherType";
  EXPECT_FALSE(BpfFilter("").reads(frame, 0, frame.size()));
}

TEST(RxTagTest, AFrameCarriesATagTheReceiverReadsOnlyWhereAndAsItLooks) {
  const auto both = content(SizePattern::fixed(100), tags(true, true));
  const int64_t time = 1700000000123456789;
  // Transmission 7 built at that time, carrying both a time stamp and a sequence number.
  const std::string bytes = both->build(7, time);
  RxTag latency(FrameTagCodec::kTimeStamp);
  EXPECT_TRUE(latency.readable(*both, bytes, 7, time));
  RxTag micro = latency;
  micro.setFormat({FrameTagCodec::kTimeStamp, 0});
  EXPECT_FALSE(micro.readable(*both, bytes, 7, time)) << "another resolution";
  RxTag sequence(FrameTagCodec::kSequenceNumber);
  EXPECT_FALSE(sequence.readable(*both, bytes, 7, time)) << "at the end sits the time stamp";
  sequence.setPosition(12);
  EXPECT_TRUE(sequence.readable(*both, bytes, 7, time));
  sequence.setFormat({FrameTagCodec::kSequenceNumber, 1});
  EXPECT_EQ(sequence.position(), 12);
  EXPECT_FALSE(sequence.readable(*both, bytes, 7, time)) << "a CRC format reads only tags with a CRC";
  EXPECT_FALSE(latency.readable(*both, bytes, 7, time + 10)) << "the bytes must hold the value sent";
  // A time-stamp tag refuses a sequence-number format, and format index 3 is invalid.
  // setMetrics(8, 2) is unsupported while (8, 1) is accepted, and position 7 is invalid.
  EXPECT_THROW(latency.setFormat({FrameTagCodec::kSequenceNumber, 0}), Quorvane::Communication::UnsupportedConfig);
  EXPECT_THROW(latency.setFormat({FrameTagCodec::kTimeStamp, 3}), Quorvane::Communication::InvalidConfig);
  EXPECT_THROW(latency.setMetrics(8, 2), Quorvane::Communication::UnsupportedConfig);
  EXPECT_THROW(latency.setPosition(7), Quorvane::Communication::InvalidConfig);
  EXPECT_NO_THROW(latency.setMetrics(8, 1));
}

TEST(LatencyStatsTest, AverageAndJitterAreThoseOfEveryLatency) {
  // Each pair is (latency, frame count). Each part fills one LatencyStats and the parts are
  // merged, while `every` lists each latency once per frame.
  const std::vector<std::pair<int64_t, int64_t>> parts[] = {
      {{1000, 3}, {1003, 5}, {1009, 1}},
      {{999999990, 2}, {1000000007, 7}},
      {{5, 1}},
  };
  sim::LatencyStats all;
  std::vector<int64_t> every;
  for (const auto& part : parts) {
    sim::LatencyStats stats;
    for (const auto& [latency, frames] : part) {
      stats.add(latency, frames);
      every.insert(every.end(), static_cast<size_t>(frames), latency);
    }
    all.add(stats);
  }
  long double sum = 0;
  for (int64_t latency : every) sum += latency;
  // The reference values: the mean and the population standard deviation (dividing by the count),
  // each rounded to the nearest integer.
  const long double mean = sum / every.size();
  long double squares = 0;
  for (int64_t latency : every) squares += (latency - mean) * (latency - mean);
  EXPECT_EQ(all.count(), static_cast<int64_t>(every.size()));
  // The minimum comes from the one-frame part and the maximum from the second part, so merging
  // must keep the extremes of all parts.
  EXPECT_EQ(all.minimum(), 5);
  EXPECT_EQ(all.maximum(), 1000000007);
  EXPECT_EQ(all.average(), std::llround(mean));
  EXPECT_EQ(all.jitter(), std::llround(std::sqrt(squares / every.size())));
}

}  // namespace
