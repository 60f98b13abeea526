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

  // The detector's numbers: not above the highest so far is out of
  // sequence; numbers never seen between the first and the last are missing.
  int64_t highest = -1;
  int64_t out_of_sequence = 0;
  std::set<int64_t> seen;
  for (const Arrived& frame : got) {
    const int64_t number = sequenceOf(frame.bytes);
    if (number <= highest) ++out_of_sequence;
    highest = std::max(highest, number);
    seen.insert(number);
  }
  int64_t missing = 0;
  int64_t gap = 0;
  int64_t run = 0;
  for (int64_t number = *seen.begin(); number <= *seen.rbegin(); ++number) {
    run = seen.count(number) != 0 ? 0 : run + 1;
    missing += run != 0 ? 1 : 0;
    gap = std::max(gap, run);
  }
  const CounterMap sequence = counters("OutOfSequence", impaired_.sequence);
  EXPECT_EQ(sequence.at(100), static_cast<int64_t>(expected.size()));
  EXPECT_EQ(sequence.at(170), out_of_sequence);
  EXPECT_EQ(sequence.at(180), 0);
  EXPECT_EQ(sequence.at(200), missing);
  EXPECT_EQ(sequence.at(210), gap);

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

}  // namespace
