// What the receivers of the server model count, on the manual clock,
// through a real client: streams of frames from one port to another, and
// every counter predicted here from the schedule, the frames' bytes and the
// link delay, frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "tests/support/receive_fixture.h"

namespace {

using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;
using testing_support::CounterMap;
using testing_support::counterTable;
using testing_support::int32Node;
using testing_support::int32Pair;
using testing_support::int64Node;
using testing_support::kLinkDelay;
using testing_support::kMillisecond;
using testing_support::kReceiver;
using testing_support::kSender;
using testing_support::listOf;
using testing_support::portMac;
using testing_support::ReceiveFixture;
using testing_support::textNode;
using testing_support::udpFrame;

// What a receiver should count of frames sent at `times` (ns) with `sizes`.
struct Expected {
  // Each field is checked by expectCounted against one counter id of a receiver's table; a
  // default-built Expected is all zeros.
  int64_t packets = 0;
  int64_t bytes = 0;
  // first and last are arrival times in ns, that is send time plus link delay, not the send times
  // themselves.
  int64_t first = 0;
  int64_t last = 0;
  // smallest and largest are frame sizes in bytes, not times.
  int64_t smallest = 0;
  int64_t largest = 0;
};

// times and sizes must be non-empty, because front, back and the min and max elements are
// dereferenced without checks. packets comes from times alone, so the two vectors need not match
// in length. Example: times {0, 1000000}, sizes {100, 100} and delay 5 give packets 2, bytes 200,
// first 5, last 1000005, and smallest and largest 100.
Expected expectedOf(const std::vector<int64_t>& times, const std::vector<int64_t>& sizes, int64_t delay) {
  Expected out;
  out.packets = static_cast<int64_t>(times.size());
  for (int64_t size : sizes) out.bytes += size;
  // Taking front and back as the first and last arrivals assumes times is in send order, with
  // every frame shifted by the same delay.
  out.first = times.front() + delay;
  out.last = times.back() + delay;
  out.smallest = *std::min_element(sizes.begin(), sizes.end());
  out.largest = *std::max_element(sizes.begin(), sizes.end());
  return out;
}

// This fixes the pairing of counter ids with Expected fields that every counting receiver here is
// held to.
void expectCounted(const CounterMap& table, const Expected& expected) {
  EXPECT_EQ(table.at(100), expected.packets);
  EXPECT_EQ(table.at(110), expected.bytes);
  EXPECT_EQ(table.at(130), expected.first);
  EXPECT_EQ(table.at(140), expected.last);
  EXPECT_EQ(table.at(150), expected.smallest);
  EXPECT_EQ(table.at(160), expected.largest);
}

// Each test gets a fresh ReceiveFixture, so model time and counters start anew. ask only forwards
// to the fixture's client.
class RxTest : public testing::Test, protected ReceiveFixture {
 protected:
  RecursiveAttribute ask(const std::string& command, std::vector<RecursiveAttribute> arguments) {
    return bench().ask(command, std::move(arguments));
  }
  // [interval tables, cumulative tables] of "<ns>.GetHistoryCounters".
  std::pair<std::vector<CounterMap>, std::vector<CounterMap>> history(const std::string& ns, const RemoteId& id) {
    // The reply is a list whose element 1 holds the interval tables and element 2 the cumulative
    // tables. Each table is decoded with counterTable, and element 0 is not read.
    const auto reply = listOf(ask(ns + ".GetHistoryCounters", {id.pack()}));
    std::pair<std::vector<CounterMap>, std::vector<CounterMap>> out;
    for (const RecursiveAttribute& table : listOf(reply.at(1))) out.first.push_back(counterTable(table));
    for (const RecursiveAttribute& table : listOf(reply.at(2))) out.second.push_back(counterTable(table));
    return out;
  }
};

// Every trigger sits on the receiving port with one filter from cases. The stream sends 100-byte
// frames 1 ms apart, so each filter either counts the same six frames or none.
TEST_F(RxTest, TriggersCountTheFramesTheirFilterPasses) {
  const struct {
    const char* filter;
    bool counts;
  } cases[] = {{"", true},
               {"udp", true},
               {"udp and src port 1000 and dst port 2000", true},
               {"ether src 02:00:00:01:00:01 and ip dst 10.0.0.2", true},
               {"len = 100", true},
               {"tcp", false},
               {"udp dst port 2001", false},
               {"len > 100", false}};
  std::vector<RemoteId> triggers;
  for (const auto& c : cases) {
    // One trigger per case, in the order of cases, so triggers[i] pairs with cases[i] in the
    // checks below.
    triggers.push_back(receiverOf("Trigger.CreateBasic"));
    setFilter("Trigger", triggers.back(), c.filter);
  }
  const RemoteId elsewhere = startedPort(2);  // another address: unicast frames pass it by
  // A trigger on port 2 shows that frames addressed to the receiver are not counted on another
  // port.
  const RemoteId other_trigger = create("Trigger.CreateBasic", elsewhere);
  // The arguments are used here as the gap in ns and the number of frames: ten frames, 1 ms apart.
  const auto [stream, frame] = streamToReceiver(kMillisecond, 10);
  // start is read before Stream.Start, so frame i is sent at start + i ms.
  const int64_t start = now();
  action("Stream.Start", stream);
  // Frame 5 is sent at start + 5 ms and lands at start + 5 ms + kLinkDelay, so the extra ns puts
  // it strictly in the past. Frame 6 is sent only at start + 6 ms.
  advance(5 * kMillisecond + kLinkDelay + 1);  // frames 0 to 5 have arrived
  std::vector<int64_t> times;
  for (int64_t i = 0; i <= 5; ++i) times.push_back(start + i * kMillisecond);
  // Six frames of 100 bytes: bytes 600, and smallest and largest both 100.
  const Expected expected = expectedOf(times, std::vector<int64_t>(times.size(), 100), kLinkDelay);
  for (size_t i = 0; i < triggers.size(); ++i) {
    SCOPED_TRACE(cases[i].filter);
    const CounterMap table = counters("Trigger", triggers[i]);
    // Id 120 equals the current model time for every trigger, whether or not its filter passed
    // anything.
    EXPECT_EQ(table.at(120), now());
    EXPECT_EQ(table.at(170), 1000000000) << "the sampling interval";
    if (cases[i].counts) {
      expectCounted(table, expected);
    } else {
      // A trigger that passed no frame holds exactly these four ids; the arrival-time and size
      // entries appear only once a frame passes.
      EXPECT_EQ(table, (CounterMap{{100, 0}, {110, 0}, {120, now()}, {170, 1000000000}}));
    }
  }
  EXPECT_EQ(counters("Trigger", other_trigger).at(100), 0);
  // A stopped port receives nothing; its receivers count nothing meanwhile.
  action("Port.Stop", receiver());
  // The port is stopped near 5 ms + delay after start, and these 2 ms cover the arrivals of frames
  // 6 and 7, which are lost.
  advance(2 * kMillisecond);
  action("Port.Start", receiver());
  advance(10 * kMillisecond);
  // Frames 8 and 9 arrive after the restart, so the count is 6 + 2 = 8 out of 10 sent.
  EXPECT_EQ(counters("Trigger", triggers[0]).at(100), 8) << "frames 6 and 7 arrived while it was stopped";
}

// A broadcast destination reaches both started ports that did not send it. The sender's own port
// is also started here, yet its trigger must count nothing.
TEST_F(RxTest, GroupFramesReachEveryStartedPortButTheSender) {
  const RemoteId elsewhere = startedPort(2);
  const RemoteId here = receiverOf("Trigger.CreateBasic");
  const RemoteId there = create("Trigger.CreateBasic", elsewhere);
  const RemoteId own = create("Trigger.CreateBasic", sender());
  // The sender port is started before its stream runs.
  action("Port.Start", sender());
  const RemoteId stream = this->stream(sender());
  frame(stream, udpFrame(testing_support::kBroadcast, portMac(kSender), 80));
  set("Stream.SetNumberOfFrames", stream, {4});
  set("Stream.SetInterFrameGap", stream, {10000});
  action("Stream.Start", stream);
  // The four frames leave 10000 ns apart, well inside this millisecond.
  advance(kMillisecond);
  for (const RemoteId& trigger : {here, there}) EXPECT_EQ(counters("Trigger", trigger).at(100), 4);
  // A started port does not count its own broadcast frames.
  EXPECT_EQ(counters("Trigger", own).at(100), 0);
}

// The stream runs without end at one frame per ms, so each 10 ms window delivers ten frames.
TEST_F(RxTest, AFilterAppliesFromItsSettingOnAndAClearStartsAfresh) {
  const RemoteId trigger = receiverOf("Trigger.CreateBasic");
  const auto [stream, frame] = streamToReceiver(kMillisecond, -1);
  action("Stream.Start", stream);
  advance(10 * kMillisecond);
  EXPECT_EQ(counters("Trigger", trigger).at(100), 10);
  // Once tcp is set, the udp frames of the next window are not counted and the total stays at 10.
  setFilter("Trigger", trigger, "tcp");
  advance(10 * kMillisecond);
  EXPECT_EQ(counters("Trigger", trigger).at(100), 10);
  setFilter("Trigger", trigger, "udp");
  advance(10 * kMillisecond);
  // Switching back to udp counts again from that point: 10 + 10 = 20.
  EXPECT_EQ(counters("Trigger", trigger).at(100), 20);
  ask("Trigger.ClearCounters", {trigger.pack()});
  // After a clear, the first-arrival id 130 is absent, as in a fresh table, rather than reset to
  // zero.
  EXPECT_EQ(counters("Trigger", trigger).count(130), 0u);
  advance(10 * kMillisecond);
  EXPECT_EQ(counters("Trigger", trigger).at(100), 10);
}

TEST_F(RxTest, HistoriesAreSampledOnTheModelsClock) {
  const RemoteId trigger = receiverOf("Trigger.CreateBasic");
  // A 10 ms interval, so the 35 ms run below yields three full samples and one running sample.
  ask("Trigger.SetIntervalDuration", {trigger.pack(), int64Node(10 * kMillisecond)});
  const int64_t start = now();
  const auto [stream, frame] = streamToReceiver(kMillisecond, -1);
  action("Stream.Start", stream);
  advance(35 * kMillisecond);
  const auto [intervals, cumulative] = history("Trigger", trigger);
  ASSERT_EQ(intervals.size(), 4u);
  ASSERT_EQ(cumulative.size(), 4u);
  // The running fourth interval has covered only 5 of its 10 ms, hence 5 frames.
  const int64_t per_interval[] = {10, 10, 10, 5};
  int64_t total = 0;
  for (size_t i = 0; i < intervals.size(); ++i) {
    SCOPED_TRACE("interval " + std::to_string(i));
    total += per_interval[i];
    // Interval i begins i × 10 ms after start; for example, interval 2 begins at start + 20 ms.
    const int64_t begins = start + static_cast<int64_t>(i) * 10 * kMillisecond;
    EXPECT_EQ(intervals[i].at(120), begins);
    EXPECT_EQ(intervals[i].at(100), per_interval[i]);
    // The first arrival of each interval is its first frame, sent when the interval begins, plus
    // the link delay.
    EXPECT_EQ(intervals[i].at(130), begins + kLinkDelay);
    EXPECT_EQ(cumulative[i].at(120), begins);
    EXPECT_EQ(cumulative[i].at(100), total);
    // The cumulative first arrival stays at the run's very first frame for every sample.
    EXPECT_EQ(cumulative[i].at(130), start + kLinkDelay);
  }
  // Samples are handed out once: the next reply starts at the running interval.
  advance(10 * kMillisecond);
  // At 45 ms the sample that was running at 35 ms is now complete, with 10 frames, and a new one
  // holds 5.
  const auto [later, later_cumulative] = history("Trigger", trigger);
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0].at(100), 10);
  EXPECT_EQ(later[1].at(100), 5);
  // 10 + 10 + 10 + 10 + 5 = 45: the cumulative count keeps the samples already handed out.
  EXPECT_EQ(later_cumulative[1].at(100), 45);
}

// Latency of every frame: arrival minus its time stamp, which holds the
// send time in units of 10 ns.
TEST(RxLatencyTest, LatencyIsTheLinkDelayPlusTheTimeStampsRemainder) {
  // The whole check runs once per link delay, each on its own bench so no counts carry over.
  for (const int64_t delay : {kLinkDelay, int64_t{250003}}) {
    SCOPED_TRACE("link delay " + std::to_string(delay));
    ReceiveFixture bench(testing_support::quietRxLayout(10000000000, delay));
    const RemoteId basic = bench.receiverOf("Latency.Basic.Create");
    const RemoteId tracker = bench.receiverOf("Latency.Tracker.Create");
    // Range [delay + 2, delay + 8) with bucket width 1 gives six filled buckets, one per latency
    // delay + 2 to delay + 7.
    bench.bench().ask("Latency.Tracker.SetRange", {tracker.pack(), int64Node(delay + 2), int64Node(delay + 8)});
    const RemoteId micro = bench.receiverOf("Latency.Basic.Create");
    // The second Basic receiver reads the tag in another format, checked at the end to find no
    // valid stamp.
    bench.bench().ask("Latency.Basic.SetTagFormat", {micro.pack(), int32Pair(0, 0)});
    const RemoteId untagged_stream_check = bench.receiverOf("Latency.Basic.Create");
    // Only the 90-byte untagged frames pass this receiver's filter.
    bench.setFilter("Latency.Basic", untagged_stream_check, "len = 90");
    // A gap that is not a multiple of 10 makes the send times fall on varying remainders modulo
    // 10, so the latencies spread over delay + 0 to delay + 9.
    constexpr int64_t kGap = 1003;
    constexpr int64_t kFrames = 1000;
    const auto [stream, frame] = bench.streamToReceiver(kGap, kFrames);
    bench.enableTag(frame, 0);
    // Seven untagged 90-byte frames run alongside the tagged ones; every receiver without a size
    // filter sees them.
    const auto [untagged, untagged_frame] = bench.streamToReceiver(20 * kGap, 7, 90);
    const int64_t start = bench.now();
    bench.action("Stream.Start", stream);
    bench.action("Stream.Start", untagged);
    // The last tagged frame is sent at start + 999 × 1003 = start + 1001997 ns, inside this
    // advance once the delay is added.
    bench.advance(2 * kMillisecond + delay);
    std::vector<int64_t> latencies;
    for (int64_t i = 0; i < kFrames; ++i) {
      const int64_t sent = start + i * kGap;
      // The stamp keeps send/10, so latency is delay plus the truncated remainder. For example,
      // sent 12345 is stamped as 12340, giving delay + 5. This assumes sent is not negative.
      latencies.push_back(sent + delay - sent / 10 * 10);
    }
    long double sum = 0;
    for (int64_t latency : latencies) sum += latency;
    // The mean and the deviation cover the tagged frames only; the untagged ones carry no latency.
    const long double mean = sum / kFrames;
    long double squares = 0;
    // Squares are divided by kFrames below, so the expected deviation is the population one,
    // rounded by llround.
    for (int64_t latency : latencies) squares += (latency - mean) * (latency - mean);
    const CounterMap table = bench.counters("Latency.Basic", basic);
    EXPECT_EQ(table.at(100), kFrames + 7) << "the frames without a time stamp count too";
    EXPECT_EQ(table.at(170), *std::min_element(latencies.begin(), latencies.end()));
    EXPECT_EQ(table.at(180), std::llround(mean));
    EXPECT_EQ(table.at(190), *std::max_element(latencies.begin(), latencies.end()));
    EXPECT_EQ(table.at(200), std::llround(std::sqrt(squares / kFrames)));
    EXPECT_EQ(table.at(210), 7) << "invalid: no time stamp";
    EXPECT_EQ(table.at(220), 1000000000);
    // Element 1 of the tracker reply is a counter table and element 2 the bucket counts.
    const auto reply = bench.counterReply("Latency.Tracker", tracker);
    const CounterMap distribution = counterTable(reply.at(1));
    EXPECT_EQ(distribution.at(170), table.at(170));
    EXPECT_EQ(distribution.at(200), table.at(200));
    EXPECT_EQ(distribution.at(260), 7);
    // All 100 buckets are compared; those past the six in range must stay zero.
    std::vector<int64_t> buckets(100, 0);
    int64_t below = 0;
    int64_t above = 0;
    for (int64_t latency : latencies) {
      // Remainders 0 and 1 fall below the range, 8 and 9 at or above its end, and 2 to 7 into
      // buckets 0 to 5.
      if (latency < delay + 2) {
        ++below;
      } else if (latency >= delay + 8) {
        ++above;
      } else {
        ++buckets[static_cast<size_t>(latency - delay - 2)];  // width 1
      }
    }
    EXPECT_EQ(reply.at(2).elements<int64_t>(), buckets);
    EXPECT_EQ(distribution.at(270), below);
    EXPECT_EQ(distribution.at(280), above);
    const CounterMap wrong_resolution = bench.counters("Latency.Basic", micro);
    // Every frame, tagged or not, counts as invalid for the receiver with the other tag format.
    EXPECT_EQ(wrong_resolution.at(210), kFrames + 7) << "microsecond tags are not on the frames";
    // With no valid latency, id 170 is absent rather than zero.
    EXPECT_EQ(wrong_resolution.count(170), 0u);
    const CounterMap filtered = bench.counters("Latency.Basic", untagged_stream_check);
    EXPECT_EQ(filtered.at(100), 7);
    // Both of its counted frames are the seven untagged ones.
    EXPECT_EQ(filtered.at(210), 7);
  }
}

TEST_F(RxTest, LatencyHistoriesCarryTheBucketsOfEachSample) {
  const RemoteId tracker = receiverOf("Latency.Tracker.Create");
  const RemoteId basic = receiverOf("Latency.Basic.Create");
  // Range [kLinkDelay, kLinkDelay + 10) holds every remainder from 0 to 9, so each tagged frame
  // lands in a bucket.
  ask("Latency.Tracker.SetRange", {tracker.pack(), int64Node(kLinkDelay), int64Node(kLinkDelay + 10)});
  for (const auto& [ns, id] : {std::make_pair("Latency.Tracker", tracker), std::make_pair("Latency.Basic", basic)}) {
    ask(std::string(ns) + ".SetIntervalDuration", {id.pack(), int64Node(kMillisecond)});
  }
  // A gap of 100003 ns: ten sends fit in the first millisecond, since 9 × 100003 = 900027 and 10 ×
  // 100003 = 1000030.
  const auto [stream, frame] = streamToReceiver(100003, -1);
  enableTag(frame, 0);
  action("Stream.Start", stream);
  advance(2500000);
  const auto reply = listOf(ask("Latency.Tracker.GetHistoryCounters", {tracker.pack()}));
  // Elements 1 and 2 are the interval and cumulative tables, and 3 and 4 their bucket lists,
  // paired by list + 2.
  ASSERT_EQ(reply.size(), 5u);
  for (size_t list : {1, 2}) {
    const auto tables = listOf(reply.at(list));
    const auto buckets = listOf(reply.at(list + 2));
    // After 2.5 ms with 1 ms intervals there are two complete samples and one running sample.
    ASSERT_EQ(tables.size(), 3u);
    ASSERT_EQ(buckets.size(), 3u);
    for (size_t i = 0; i < tables.size(); ++i) {
      const std::vector<int64_t> counts = buckets[i].elements<int64_t>();
      ASSERT_EQ(counts.size(), 100u);
      int64_t sum = 0;
      for (int64_t count : counts) sum += count;
      EXPECT_EQ(sum, counterTable(tables[i]).at(100)) << "every latency lies in the range";
      // Id 290 of every sample equals the interval duration set above.
      EXPECT_EQ(counterTable(tables[i]).at(290), kMillisecond);
    }
  }
  EXPECT_EQ(counterTable(listOf(reply.at(2)).back()).at(100), 25);
  const auto basic_reply = listOf(ask("Latency.Basic.GetHistoryCounters", {basic.pack()}));
  ASSERT_EQ(basic_reply.size(), 3u);
  EXPECT_EQ(counterTable(listOf(basic_reply.at(1)).front()).at(100), 10);
  // For Basic, the same interval duration appears under id 220.
  EXPECT_EQ(counterTable(listOf(basic_reply.at(1)).front()).at(220), kMillisecond);
}

TEST_F(RxTest, SequenceNumbersShowWhatIsMissing) {
  const RemoteId at_the_end = receiverOf("OutOfSequence.Create");
  const RemoteId placed = receiverOf("OutOfSequence.Create");
  // Both the time stamp and the sequence number are enabled below, so position 12 is where the
  // automatic layout puts the sequence number.
  ask("OutOfSequence.SetTagPosition", {placed.pack(), int32Node(12)});  // before the time stamp
  const RemoteId sizes = receiverOf("OutOfSequence.Create");
  ask("OutOfSequence.SetTagPosition", {sizes.pack(), int32Node(12)});
  // Sizes 101 and 102 are refused, which forces regular gaps in the sequence this receiver sees.
  setFilter("OutOfSequence", sizes, "len != 101 and len != 102");
  constexpr int64_t kFrames = 999;
  const auto [stream, frame] = streamToReceiver(10000, kFrames);
  enableTag(frame, 0);
  enableTag(frame, 1);
  // Sizes step 100, 101, 102, 103, 104 and then start over.
  ask("Frame.SetGrowingSizeModifier", {frame.pack(), int64Node(100), int64Node(104), int64Node(1), int64Node(1)});
  action("Stream.Start", stream);
  for (int step = 0; step < 7; ++step) advance(2 * kMillisecond);  // several steps: flows carry on
  // The receiver left at the default position reads the time stamp's place, so all 999 frames show
  // under id 180.
  EXPECT_EQ(counters("OutOfSequence", at_the_end).at(180), kFrames) << "the time stamp sits at the end";
  const CounterMap in_order = counters("OutOfSequence", placed);
  EXPECT_EQ(in_order.at(100), kFrames);
  // Every one of these four ids stays zero when the receiver reads the real sequence numbers and
  // sees all frames.
  for (int id : {170, 180, 200, 210}) EXPECT_EQ(in_order.at(id), 0) << id;
  // Sizes 100 to 104 in turn; 101 and 102 refused: each cycle of five
  // misses two in a row, up to the last frame that passes.
  int64_t matched = 0;
  int64_t last = -1;
  for (int64_t i = 0; i < kFrames; ++i) {
    const int64_t size = 100 + i % 5;
    if (size == 101 || size == 102) continue;
    ++matched;
    last = i;
  }
  const CounterMap gaps = counters("OutOfSequence", sizes);
  EXPECT_EQ(gaps.at(100), matched);
  EXPECT_EQ(gaps.at(170), 0);
  EXPECT_EQ(gaps.at(180), 0);
  // 998 + 1 − 599 = 400 numbers never seen up to the last passing frame.
  EXPECT_EQ(gaps.at(200), last + 1 - matched);
  // The refused sizes always come two in a row, so id 210 is 2.
  EXPECT_EQ(gaps.at(210), 2);
  // A new run numbers from 0 again: a flow of its own, nothing out of sequence.
  action("Stream.Start", stream);
  advance(20 * kMillisecond);
  // 999 frames at 10 µs take 9.98 ms, so all of the second run is in by 20 ms, giving 1998.
  EXPECT_EQ(counters("OutOfSequence", placed).at(100), 2 * kFrames);
  EXPECT_EQ(counters("OutOfSequence", placed).at(170), 0);
  EXPECT_EQ(counters("OutOfSequence", placed).at(200), 0);
}

TEST_F(RxTest, SizeDistributionsCountEachSize) {
  const RemoteId all = receiverOf("SizeDistribution.Create");
  const RemoteId large = receiverOf("SizeDistribution.Create");
  setFilter("SizeDistribution", large, "len >= 1514");
  const auto [stream, frame] = streamToReceiver(20000, 30);
  // Sizes 1512, 1514 and 1516 in turn, so 30 frames give 10 of each.
  ask("Frame.SetGrowingSizeModifier", {frame.pack(), int64Node(1512), int64Node(1516), int64Node(2), int64Node(1)});
  action("Stream.Start", stream);
  advance(kMillisecond);
  const auto reply = counterReply("SizeDistribution", all);
  const CounterMap table = counterTable(reply.at(2));
  // 1516 has no entry; only 1512 and 1514 are counted in the size table.
  EXPECT_EQ(table, (CounterMap{{1512, 10}, {1514, 10}}));
  const CounterMap counts = counterTable(reply.at(1));
  EXPECT_EQ(counts.at(100), 30);
  // 10 × (1512 + 1514 + 1516) = 45420 bytes, including the frames above the counted sizes.
  EXPECT_EQ(counts.at(110), 10 * (1512 + 1514 + 1516));
  EXPECT_EQ(counts.at(170), 0);
  EXPECT_EQ(counts.at(180), 10) << "1516 bytes: above the counted sizes";
  const auto filtered = counterReply("SizeDistribution", large);
  // The filter passes 1514 and 1516; only 1514 gets an entry, and 1516 goes to id 180.
  EXPECT_EQ(counterTable(filtered.at(2)), (CounterMap{{1514, 10}}));
  EXPECT_EQ(counterTable(filtered.at(1)).at(180), 10);
  ask("SizeDistribution.ClearCounters", {all.pack()});
  // A clear empties the size table and zeroes the frame count.
  EXPECT_TRUE(counterTable(counterReply("SizeDistribution", all).at(2)).empty());
  EXPECT_EQ(counterTable(counterReply("SizeDistribution", all).at(1)).at(100), 0);
}

}  // namespace
