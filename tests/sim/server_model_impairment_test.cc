// The virtual switch's scripted impairments (loss, reordering, duplication
// between two test interfaces) and its link delay and jitter, on the manual
// clock: what the settings accept, and what every receiver sees of the
// impaired flow, predicted frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/arrival_pattern.h"
#include "sim/link_impairments.h"
#include "sim/server_layout.h"
#include "sim/server_model.h"
#include "tests/support/receive_fixture.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::CounterMap;
using testing_support::int32Node;
using testing_support::int64Node;
using testing_support::int64Of;
using testing_support::kLinkDelay;
using testing_support::kMillisecond;
using testing_support::kSender;
using testing_support::listOf;
using testing_support::portMac;
using testing_support::ReceiveFixture;
using testing_support::textOf;
using testing_support::udpFrame;

TEST(LinkSettingsTest, ImpairmentsAreCheckedAndCombineUntilReset) {
  sim::ServerModel model;
  const size_t interfaces = model.interfaceIds().size();
  const struct {
    const char* kind;
    size_t sender;
    size_t receiver;
    int64_t every;
    bool accepted;
  } cases[] = {
      {"loss", 0, 1, 10, true},
      {"reorder", 0, 1, 4, true},
      {"duplicate", 0, 1, 7, true},
      {"loss", 0, 1, 0, true},  // clears loss alone
      {"loss", 1, 0, sim::LinkImpairments::kMaximumEvery, true},
      {"duplicate", 1, 0, 3, false},  // a cycle of 3 x 2^20 frames
      {"duplicate", 1, 0, 1 << 10, true},
      {"reorder", 0, 1, 1, false},  // no order at all
      {"jitter", 0, 1, 3, false},
      {"", 0, 1, 3, false},
      {"loss", 0, 1, -1, false},
      {"loss", 0, 1, sim::LinkImpairments::kMaximumEvery + 1, false},
      {"loss", 0, 0, 3, false},
      {"loss", 0, interfaces, 3, false},
      {"loss", interfaces, 0, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.sender) + "->" + std::to_string(c.receiver) + " " +
                 std::to_string(c.every));
    if (c.accepted) {
      EXPECT_NO_THROW(model.setImpairment(c.kind, c.sender, c.receiver, c.every));
    } else {
      EXPECT_THROW(model.setImpairment(c.kind, c.sender, c.receiver, c.every), std::invalid_argument);
    }
  }
}

TEST(LinkSettingsTest, LinkDelayAndJitterStartAsTheLayoutsAndResetToThem) {
  sim::ServerLayout layout;
  layout.linkDelay = 2500;
  layout.linkJitter = 300;
  sim::ServerModel model(layout);
  EXPECT_EQ(model.linkDelay(), 2500);
  EXPECT_EQ(model.linkJitter(), 300);
  model.setLinkTiming(0, sim::ServerLayout::kMaximumLinkDelay);
  EXPECT_EQ(model.linkDelay(), 0);
  EXPECT_EQ(model.linkJitter(), sim::ServerLayout::kMaximumLinkDelay);
  EXPECT_THROW(model.setLinkTiming(-1, 0), std::invalid_argument);
  EXPECT_THROW(model.setLinkTiming(0, sim::ServerLayout::kMaximumLinkDelay + 1), std::invalid_argument);
  EXPECT_EQ(model.linkDelay(), 0) << "a refused setting changes nothing";
  model.reset();
  EXPECT_EQ(model.linkDelay(), 2500);
  EXPECT_EQ(model.linkJitter(), 300);
  layout.linkJitter = -1;
  EXPECT_THROW(sim::ServerModel{layout}, std::invalid_argument);
}

TEST(LinkSettingsTest, AResetForgetsTheImpairments) {
  ReceiveFixture bench;
  bench.bench().model().setImpairment("loss", kSender, testing_support::kReceiver, 1);  // every frame
  bench.bench().model().reset();
  const RemoteId sender = bench.port(kSender);
  const RemoteId trigger = bench.create("Trigger.CreateBasic", bench.startedPort(testing_support::kReceiver));
  const RemoteId stream = bench.stream(sender);
  bench.frame(stream, udpFrame(portMac(testing_support::kReceiver), portMac(kSender), 100));
  bench.set("Stream.SetInterFrameGap", stream, {1000});
  bench.set("Stream.SetNumberOfFrames", stream, {10});
  bench.action("Stream.Start", stream);
  bench.advance(kMillisecond);
  EXPECT_EQ(bench.counters("Trigger", trigger).at(100), 10);
}

// One frame as a receiver got it: the bytes and when.
struct Arrived {
  int64_t arrival;
  std::string bytes;
  bool operator==(const Arrived& other) const { return arrival == other.arrival && bytes == other.bytes; }
};

// A stream of one frame with a time stamp and a sequence number, broadcast
// from interface 0 to a started port on interface 1 (impaired) and one on
// interface 2 (not), each with a capture, a trigger, a latency receiver and
// an out-of-sequence detector, and a packet dump on interface 1.
class ImpairedFlowTest : public testing::Test, protected ReceiveFixture {
 protected:
  static constexpr int64_t kGap = 10007;  // ns: time stamps in 10 ns keep a remainder
  static constexpr int64_t kFrames = 500;
  static constexpr size_t kClear = 2;

  struct Receivers {
    RemoteId port;
    RemoteId capture;
    RemoteId trigger;
    RemoteId latency;
    RemoteId sequence;
  };

  ImpairedFlowTest() : impaired_(receiversOn(receiver())), clear_(receiversOn(startedPort(kClear))) {
    dump_ = dump(testing_support::kReceiver);
    const RemoteId id = stream(sender());
    const RemoteId made = frame(id, udpFrame(testing_support::kBroadcast, portMac(kSender), 100));
    enableTag(made, 0);
    enableTag(made, 1);
    set("Stream.SetInterFrameGap", id, {kGap});
    set("Stream.SetNumberOfFrames", id, {kFrames});
    stream_ = id;
    frame_ = made;
  }

  Receivers receiversOn(const RemoteId& port) {
    Receivers out{port, create("Capture.Add", port), create("Trigger.CreateBasic", port),
                  create("Latency.Basic.Create", port), create("OutOfSequence.Create", port)};
    bench().ask("OutOfSequence.SetTagPosition", {out.sequence.pack(), int32Node(12)});  // before the time stamp
    action("Capture.Start", out.capture);
    return out;
  }
  // Runs the whole stream in uneven steps, so that spans end anywhere.
  void run() {
    const int64_t start = now();
    action("Stream.Start", stream_);
    const int64_t steps[] = {3 * kGap + 17, kGap - 1, 1, 41 * kGap, 2 * kGap};
    for (size_t i = 0; now() - start < kFrames * kGap + kMillisecond; ++i) advance(steps[i % 5]);
  }
  // Every frame the capture holds, page by page.
  std::vector<Arrived> captured(const RemoteId& capture) {
    std::vector<Arrived> out;
    for (;;) {
      const auto offset = static_cast<int64_t>(out.size());
      const RecursiveAttribute page =
          bench().ask("Capture.GetFrames", {capture.pack(), int64Node(offset), int64Node(100000)});
      for (const RecursiveAttribute& record : listOf(listOf(page).at(1))) {
        out.push_back({int64Of(listOf(record).at(0)), textOf(listOf(record).at(1))});
      }
      if (static_cast<int64_t>(out.size()) == offset) return out;
    }
  }

  Receivers impaired_;
  Receivers clear_;
  RemoteId dump_;
  RemoteId stream_;
  RemoteId frame_;
};

// The detector's counters of `frames` as they arrived, in order: a number
// not above the highest so far is out of sequence; numbers never seen
// between the first and the last are missing, the longest run of them the
// biggest gap.
struct SequenceCounts {
  int64_t outOfSequence = 0;
  int64_t missing = 0;
  int64_t gap = 0;
};

// What the impaired receiver should get, judged frame by frame from what
// the clear one got: loss, then the swaps, then the copies.
std::vector<Arrived> impair(const std::vector<Arrived>& sent, const sim::LinkImpairments::Pattern& pattern) {
  std::vector<Arrived> out;
  const auto n = [](size_t index) { return static_cast<int64_t>(index) + 1; };
  for (size_t i = 0; i < sent.size(); ++i) {
    if (pattern.lost(n(i))) continue;
    const int copies = pattern.doubled(n(i)) ? 2 : 1;
    if (pattern.reordered(n(i)) && i + 1 < sent.size()) {
      // After its successor (if that arrives at all), 1 ns later.
      if (!pattern.lost(n(i + 1))) {
        for (int c = 0; c < (pattern.doubled(n(i + 1)) ? 2 : 1); ++c) out.push_back(sent[i + 1]);
      }
      for (int c = 0; c < copies; ++c) out.push_back({sent[i + 1].arrival + 1, sent[i].bytes});
      ++i;
      continue;
    }
    for (int c = 0; c < copies; ++c) out.push_back(sent[i]);
  }
  return out;
}

// The sequence number a detector reads of a captured frame: the tag before
// the time stamp, at the end of the frame.
int64_t sequenceOf(const std::string& bytes) {
  const size_t at = bytes.size() - 12;
  int64_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

SequenceCounts sequenceCounts(const std::vector<Arrived>& frames) {
  SequenceCounts out;
  int64_t highest = -1;
  std::set<int64_t> seen;
  for (const Arrived& frame : frames) {
    const int64_t number = sequenceOf(frame.bytes);
    if (number <= highest) ++out.outOfSequence;
    highest = std::max(highest, number);
    seen.insert(number);
  }
  if (seen.empty()) return out;
  int64_t run = 0;
  for (int64_t number = *seen.begin(); number <= *seen.rbegin(); ++number) {
    run = seen.count(number) != 0 ? 0 : run + 1;
    out.missing += run != 0 ? 1 : 0;
    out.gap = std::max(out.gap, run);
  }
  return out;
}

TEST_F(ImpairedFlowTest, EveryReceiverSeesTheImpairedFlowAsJudgedFrameByFrame) {
  sim::LinkImpairments::Pattern pattern;
  pattern.loss = 7;
  pattern.reorder = 4;
  pattern.duplicate = 5;
  bench().model().setImpairment("loss", kSender, testing_support::kReceiver, pattern.loss);
  bench().model().setImpairment("reorder", kSender, testing_support::kReceiver, pattern.reorder);
  bench().model().setImpairment("duplicate", kSender, testing_support::kReceiver, pattern.duplicate);
  run();
  const std::vector<Arrived> sent = captured(clear_.capture);
  ASSERT_EQ(sent.size(), static_cast<size_t>(kFrames));
  const std::vector<Arrived> expected = impair(sent, pattern);
  const std::vector<Arrived> got = captured(impaired_.capture);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].arrival, expected[i].arrival);
    EXPECT_EQ(sequenceOf(got[i].bytes), sequenceOf(expected[i].bytes));
  }
  EXPECT_TRUE(got == expected);

  // The counters, in closed form, against the same frames.
  int64_t bytes = 0;
  for (const Arrived& frame : expected) bytes += static_cast<int64_t>(frame.bytes.size());
  const auto [unicast, broadcast] = portCounters(impaired_.port);
  EXPECT_EQ(broadcast.at(100), static_cast<int64_t>(expected.size()));
  EXPECT_EQ(broadcast.at(110), bytes);
  EXPECT_EQ(broadcast.at(130), expected.front().arrival);
  EXPECT_EQ(broadcast.at(140), std::max_element(expected.begin(), expected.end(), [](auto& a, auto& b) {
                                  return a.arrival < b.arrival;
                                })->arrival);
  EXPECT_EQ(counters("Trigger", impaired_.trigger).at(100), static_cast<int64_t>(expected.size()));
  EXPECT_EQ(counters("Trigger", clear_.trigger).at(100), kFrames) << "the other receiver is not impaired";

  const SequenceCounts judged = sequenceCounts(got);
  const CounterMap sequence = counters("OutOfSequence", impaired_.sequence);
  EXPECT_EQ(sequence.at(100), static_cast<int64_t>(expected.size()));
  EXPECT_EQ(sequence.at(170), judged.outOfSequence);
  EXPECT_EQ(sequence.at(180), 0);
  EXPECT_EQ(sequence.at(200), judged.missing);
  EXPECT_EQ(sequence.at(210), judged.gap);

  // Latency: arrival minus the time stamp (the send time in 10 ns units).
  std::vector<int64_t> latencies;
  for (const Arrived& frame : expected) {
    const int64_t sent_at = sent[static_cast<size_t>(sequenceOf(frame.bytes))].arrival - kLinkDelay;
    latencies.push_back(frame.arrival - sent_at / 10 * 10);
  }
  long double sum = 0;
  for (int64_t latency : latencies) sum += latency;
  const CounterMap latency = counters("Latency.Basic", impaired_.latency);
  EXPECT_EQ(latency.at(170), *std::min_element(latencies.begin(), latencies.end()));
  EXPECT_EQ(latency.at(180), std::llround(sum / static_cast<long double>(latencies.size())));
  EXPECT_EQ(latency.at(190), *std::max_element(latencies.begin(), latencies.end()));

  // The packet dump holds the same frames (times in microseconds).
  const auto records = testing_support::TransmitFixture::captured(dump_).records;
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].bytes, expected[i].bytes) << i;
    EXPECT_EQ(timeOf(records[i]), expected[i].arrival / 1000 * 1000) << i;
  }
}

// Receivers whose filter refuses some sizes judge the transmissions of the
// frame variously: their closed forms visit the joint cycle of sizes and
// impairments.
TEST_F(ImpairedFlowTest, FilteredReceiversCountWhatPassesOfTheImpairedFlow) {
  bench().ask("Frame.SetGrowingSizeModifier",
              {frame_.pack(), int64Node(100), int64Node(104), int64Node(1), int64Node(1)});
  const RemoteId trigger = create("Trigger.CreateBasic", receiver());
  setFilter("Trigger", trigger, "len != 101 and len != 102");
  const RemoteId sequence = create("OutOfSequence.Create", receiver());
  bench().ask("OutOfSequence.SetTagPosition", {sequence.pack(), int32Node(12)});
  setFilter("OutOfSequence", sequence, "len != 101 and len != 102");
  sim::LinkImpairments::Pattern pattern;
  pattern.loss = 9;
  pattern.reorder = 6;
  pattern.duplicate = 4;
  bench().model().setImpairment("loss", kSender, testing_support::kReceiver, pattern.loss);
  bench().model().setImpairment("reorder", kSender, testing_support::kReceiver, pattern.reorder);
  bench().model().setImpairment("duplicate", kSender, testing_support::kReceiver, pattern.duplicate);
  run();
  const std::vector<Arrived> expected = impair(captured(clear_.capture), pattern);
  ASSERT_TRUE(captured(impaired_.capture) == expected);
  std::vector<Arrived> passing;
  int64_t bytes = 0;
  for (const Arrived& frame : expected) {
    if (frame.bytes.size() == 101 || frame.bytes.size() == 102) continue;
    passing.push_back(frame);
    bytes += static_cast<int64_t>(frame.bytes.size());
  }
  const CounterMap triggered = counters("Trigger", trigger);
  EXPECT_EQ(triggered.at(100), static_cast<int64_t>(passing.size()));
  EXPECT_EQ(triggered.at(110), bytes);
  EXPECT_EQ(triggered.at(150), 100);
  EXPECT_EQ(triggered.at(160), 104);
  const SequenceCounts judged = sequenceCounts(passing);
  const CounterMap detected = counters("OutOfSequence", sequence);
  EXPECT_EQ(detected.at(100), static_cast<int64_t>(passing.size()));
  EXPECT_EQ(detected.at(170), judged.outOfSequence);
  EXPECT_EQ(detected.at(200), judged.missing);
  EXPECT_EQ(detected.at(210), judged.gap);
}

TEST_F(ImpairedFlowTest, EachKindAloneAndClearedAgain) {
  const struct {
    const char* kind;
    int64_t every;
  } cases[] = {{"loss", 1}, {"loss", 10}, {"reorder", 2}, {"reorder", 499}, {"duplicate", 1}, {"duplicate", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.every));
    bench().model().setImpairment(c.kind, kSender, testing_support::kReceiver, c.every);
    const size_t before_clear = captured(clear_.capture).size();
    const size_t before = captured(impaired_.capture).size();
    const int64_t triggered = counters("Trigger", impaired_.trigger).at(100);
    run();
    const std::vector<Arrived> sent = captured(clear_.capture);
    const std::vector<Arrived> run_sent(sent.begin() + static_cast<std::ptrdiff_t>(before_clear), sent.end());
    sim::LinkImpairments::Pattern pattern;
    (std::string(c.kind) == "loss" ? pattern.loss : std::string(c.kind) == "reorder" ? pattern.reorder
                                                                                    : pattern.duplicate) = c.every;
    const std::vector<Arrived> expected = impair(run_sent, pattern);
    const std::vector<Arrived> got = captured(impaired_.capture);
    EXPECT_TRUE(std::vector<Arrived>(got.begin() + static_cast<std::ptrdiff_t>(before), got.end()) == expected);
    EXPECT_EQ(counters("Trigger", impaired_.trigger).at(100) - triggered, static_cast<int64_t>(expected.size()));
    bench().model().setImpairment(c.kind, kSender, testing_support::kReceiver, 0);
  }
  const int64_t triggered = counters("Trigger", impaired_.trigger).at(100);
  run();
  EXPECT_EQ(counters("Trigger", impaired_.trigger).at(100) - triggered, kFrames) << "cleared";
}

// Latency over a link with jitter: the closed forms agree with the arrival
// times of the captured frames, each delayed by up to the jitter, the same
// on every run of the same seed.
class JitterTest : public testing::Test {
 protected:
  static constexpr int64_t kGap = 1003;
  static constexpr int64_t kFrames = 1000;
  static constexpr int64_t kJitter = 5000;

  struct Reading {
    std::vector<int64_t> delays;  // arrival minus send time, per frame
    CounterMap latency;
    CounterMap broadcast;
  };

  // A run of kFrames frames over a link of `delay` and `jitter` ns.
  static Reading read(uint64_t seed, int64_t delay, int64_t jitter) {
    sim::ServerLayout layout = testing_support::quietRxLayout();
    layout.seed = seed;
    ReceiveFixture bench(layout);
    bench.bench().model().setLinkTiming(delay, jitter);
    const RemoteId latency = bench.receiverOf("Latency.Basic.Create");
    const RemoteId capture = bench.receiverOf("Capture.Add");
    bench.action("Capture.Start", capture);
    const RemoteId stream = bench.stream(bench.sender());
    bench.enableTag(bench.frame(stream, udpFrame(testing_support::kBroadcast, portMac(kSender), 100)), 0);
    bench.set("Stream.SetInterFrameGap", stream, {kGap});
    bench.set("Stream.SetNumberOfFrames", stream, {kFrames});
    const int64_t start = bench.now();
    bench.action("Stream.Start", stream);
    for (int step = 0; step < 7; ++step) bench.advance(kFrames * kGap / 5);
    Reading out;
    int64_t offset = 0;
    for (;;) {
      const auto page = listOf(listOf(bench.bench().ask(
          "Capture.GetFrames", {capture.pack(), int64Node(offset), int64Node(kFrames)})).at(1));
      if (page.empty()) break;
      for (const RecursiveAttribute& record : page) {
        const int64_t sent = start + static_cast<int64_t>(out.delays.size()) * kGap;
        out.delays.push_back(int64Of(listOf(record).at(0)) - sent);
      }
      offset += static_cast<int64_t>(page.size());
    }
    out.latency = bench.counters("Latency.Basic", latency);
    out.broadcast = bench.portCounters(bench.receiver()).second;
    // The latencies as the frames' own arrival times give them.
    std::vector<int64_t> latencies;
    for (size_t i = 0; i < out.delays.size(); ++i) {
      const int64_t sent = start + static_cast<int64_t>(i) * kGap;
      latencies.push_back(sent + out.delays[i] - sent / 10 * 10);
    }
    long double sum = 0;
    for (int64_t value : latencies) sum += value;
    const long double mean = sum / static_cast<long double>(latencies.size());
    long double squares = 0;
    for (int64_t value : latencies) squares += (value - mean) * (value - mean);
    EXPECT_EQ(out.latency.at(170), *std::min_element(latencies.begin(), latencies.end()));
    EXPECT_EQ(out.latency.at(180), std::llround(mean));
    EXPECT_EQ(out.latency.at(190), *std::max_element(latencies.begin(), latencies.end()));
    EXPECT_EQ(out.latency.at(200), std::llround(std::sqrt(squares / static_cast<long double>(latencies.size()))));
    // The first and last frames sent are the first and last counted.
    EXPECT_EQ(out.broadcast.at(130), start + out.delays.front());
    EXPECT_EQ(out.broadcast.at(140), start + (kFrames - 1) * kGap + out.delays.back());
    return out;
  }
};

TEST_F(JitterTest, EachFrameIsDelayedByTheLinkDelayPlusAtMostTheJitterTheSameOnEveryRun) {
  const Reading first = read(7, kLinkDelay, kJitter);
  ASSERT_EQ(first.delays.size(), static_cast<size_t>(kFrames));
  const auto [low, high] = std::minmax_element(first.delays.begin(), first.delays.end());
  EXPECT_GE(*low, kLinkDelay);
  EXPECT_LE(*high, kLinkDelay + kJitter);
  EXPECT_GT(*high - *low, kJitter / 2) << "the jitter spreads the delays";
  EXPECT_GT(first.latency.at(200), 0);
  // Per frame of the stream's cycle: the delays repeat every kJitterCycle frames.
  const auto cycle = static_cast<size_t>(sim::ArrivalPattern::kJitterCycle);
  for (size_t i = 0; i + cycle < first.delays.size(); ++i) ASSERT_EQ(first.delays[i], first.delays[i + cycle]) << i;

  const Reading again = read(7, kLinkDelay, kJitter);
  EXPECT_EQ(again.delays, first.delays) << "the same seed, the same delays";
  EXPECT_EQ(again.latency, first.latency);
  EXPECT_NE(read(8, kLinkDelay, kJitter).delays, first.delays) << "another seed, other delays";

  const Reading fixed = read(7, 20000, 0);
  EXPECT_EQ(fixed.delays, std::vector<int64_t>(kFrames, 20000)) << "no jitter: the link delay alone";
}

}  // namespace
