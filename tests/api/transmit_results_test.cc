// The results of streams and frames: the history merge and look-ups, the
// sampling settings, whole-reply decoding, the batched refresh, the
// snapshots' interval duration, the size modifier's result and the run-time
// status. The history rules hold alike for every history class: they are
// written once, over the history of a stream and of a frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "api/base/exception.h"
#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/results_refresh_by_type.h"
#include "api/tx/frame.h"
#include "api/tx/frame_result_history.h"
#include "api/tx/frame_result_snapshot.h"
#include "api/tx/frame_size_modifier_random.h"
#include "api/tx/frame_size_modifier_result_snapshot.h"
#include "api/tx/stream.h"
#include "api/tx/stream_result_history.h"
#include "api/tx/stream_result_snapshot.h"
#include "api/tx/stream_runtime_status.h"
#include "rpc/recursive_attribute.h"
#include "tests/support/catch.h"
#include "tests/support/tx_fixture.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;
using testing_support::tx::Counters;
using testing_support::tx::CounterTableNode;
using testing_support::tx::HistoryRecord;
using testing_support::tx::SampleAt;
using testing_support::tx::SnapshotRecord;
using testing_support::tx::StatusRecord;

// The names of each owner of results.
struct StreamOwner {
  using Object = Stream;
  using History = StreamResultHistory;
  // kKind is the prefix of each history command, so Command("GetHistoryCounters") gives
  // "Stream.GetHistoryCounters" for a stream and "Frame.GetHistoryCounters" for a frame.
  static constexpr const char* kKind = "Stream";
  // The two owners fetch their snapshot through commands whose names differ in more than the
  // prefix, so the whole name is kept here instead of being built by Command.
  static constexpr const char* kSnapshotCommand = "Stream.GetCounters";
};

struct FrameOwner {
  using Object = Frame;
  using History = FrameResultHistory;
  static constexpr const char* kKind = "Frame";
  static constexpr const char* kSnapshotCommand = "Frame.GetCumulativeSnapshot";
};

// A typed fixture: every TYPED_TEST below runs once for StreamOwner and once for FrameOwner, so
// each history rule is checked on both history classes.
template <class Owner>
class HistoryTest : public testing_support::TxFixture {
 protected:
  using History = typename Owner::History;

  std::string Command(const char* name) const { return std::string(Owner::kKind) + "." + name; }

  // Answers the history command with `interval` and `cumulative` samples.
  void Samples(std::vector<rpc::RecursiveAttribute> interval, std::vector<rpc::RecursiveAttribute> cumulative = {},
               int64_t time = kRefreshTime) {
    // The reply record holds the refresh time, then the interval list, then the cumulative list,
    // in that order; a later call replaces the answer, so each Refresh sees the newest one.
    Answer(Command("GetHistoryCounters"), HistoryRecord(time, std::move(interval), std::move(cumulative)));
  }

  // A new stream, or a frame of a new stream.
  typename Owner::Object* NewOwner() {
    // Only the branch matching the owner type is instantiated, so each owner type only needs the
    // calls of its own branch.
    if constexpr (std::is_same_v<typename Owner::Object, Stream>) {
      return NewStream();
    } else {
      // A frame needs a stream to live in, so each frame owner gets a stream of its own.
      return NewStream()->FrameAdd();
    }
  }

  // A new owner's history, fetched once with the samples answered now.
  History* NewHistory() { return NewOwner()->ResultHistoryGet(); }

  // Collects the time stamps in list order, so a whole history can be compared in one assertion.
  template <class Sample>
  static std::vector<int64_t> Times(const std::vector<Sample*>& samples) {
    std::vector<int64_t> times;
    for (const Sample* sample : samples) times.push_back(sample->TimestampGet());
    return times;
  }
};

using Owners = testing::Types<StreamOwner, FrameOwner>;
TYPED_TEST_SUITE(HistoryTest, Owners);

// Trace: the first reply holds intervals at 1000 and 2000. In the second reply, 2000 matches the
// newest stored time, so that object is overwritten (count 7). 3000 is appended, and then 1000 is
// appended after it, because it is compared only with the newest time, 3000, and not with the
// older sample at 1000.
TYPED_TEST(HistoryTest, TheNewestSampleIsUpdatedInPlaceAndOthersAreAppended) {
  this->Samples({SampleAt(1000, 1), SampleAt(2000, 2)}, {SampleAt(2000, 5)});
  auto* history = this->NewHistory();
  // The pointer is kept to prove later that the merge updates this same object instead of
  // replacing it.
  auto* running = history->IntervalGetByIndex(1);
  auto* cumulative = history->CumulativeLatestGet();
  EXPECT_EQ(cumulative->ResultDataTypeGet(), ResultDataType_Cumulative);
  EXPECT_EQ(running->ResultDataTypeGet(), ResultDataType_Interval);

  // The running sample again, then a new one; a time equal to an older
  // sample's is appended again, since only the newest is compared.
  this->Samples({SampleAt(2000, 7), SampleAt(3000, 3), SampleAt(1000, 4)}, {SampleAt(2000, 9)}, 6000);
  history->Refresh();
  EXPECT_EQ(this->Times(history->IntervalGet()), (std::vector<int64_t>{1000, 2000, 3000, 1000}));
  EXPECT_EQ(history->IntervalGetByIndex(1), running);
  EXPECT_EQ(running->PacketCountGet(), 7);
  EXPECT_EQ(history->CumulativeLengthGet(), 1u);
  EXPECT_EQ(history->CumulativeLatestGet(), cumulative);
  EXPECT_EQ(cumulative->PacketCountGet(), 9);
  // The refresh time comes from the latest reply, here 6000, not from any sample.
  EXPECT_EQ(history->RefreshTimestampGet(), 6000);
}

// A sample without a time stamp cannot be placed by time: it is appended,
// nothing is invented for it, and the merges that follow go on.
TYPED_TEST(HistoryTest, ASampleWithoutTimeStampIsAppendedAndLaterMergesGoOn) {
  // The second sample carries a count but no time stamp, so it cannot be compared with anything
  // and lands at index 1.
  this->Samples({SampleAt(1000), Counters({{100, 4}})});
  auto* history = this->NewHistory();
  ASSERT_EQ(history->IntervalLengthGet(), 2u);
  // The missing time is reported by a throw and never filled with a made-up value.
  EXPECT_THROW(history->IntervalGetByIndex(1)->TimestampGet(), PrivateExceptions::CounterUnavailable);

  // The newest stored sample has no time, so this untimed sample is appended at index 2 and the
  // one at 2000 goes to index 3. The next refresh's 2000 then matches index 3 and updates it to 8,
  // leaving four samples.
  this->Samples({Counters({{100, 5}}), SampleAt(2000, 6)});
  history->Refresh();
  this->Samples({SampleAt(2000, 8)});
  history->Refresh();
  EXPECT_EQ(history->IntervalLengthGet(), 4u);
  EXPECT_EQ(history->IntervalGetByIndex(2)->PacketCountGet(), 5);
  EXPECT_EQ(history->IntervalGetByIndex(3)->TimestampGet(), 2000);
  EXPECT_EQ(history->IntervalGetByIndex(3)->PacketCountGet(), 8);
}

TYPED_TEST(HistoryTest, LatestLooksUpTheNewestCumulativeAndTheNewestClosedInterval) {
  struct Case {
    size_t samples;
    // -1 marks the empty case, in which both look-ups are expected to throw.
    int64_t interval_latest;  // -1: none
    int64_t cumulative_latest;
  };
  // With n samples at 1000, 2000 and so on, the latest interval is the one before the newest,
  // which is still running; when only one sample exists, that sample is the latest interval. The
  // latest cumulative sample is always the newest. For example, 3 samples give 2000 and 3000.
  const Case cases[] = {{0, -1, -1}, {1, 1000, 1000}, {2, 1000, 2000}, {3, 2000, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    std::vector<rpc::RecursiveAttribute> samples;
    for (size_t i = 1; i <= c.samples; ++i) samples.push_back(SampleAt(static_cast<int64_t>(i) * 1000));
    // The same list serves as both the interval and the cumulative samples, so both look-ups read
    // the same times.
    this->Samples(samples, samples);
    auto* history = this->NewHistory();
    if (c.interval_latest < 0) {
      EXPECT_THROW(history->IntervalLatestGet(), PrivateExceptions::OutOfRange);
      EXPECT_THROW(history->CumulativeLatestGet(), PrivateExceptions::OutOfRange);
      continue;
    }
    EXPECT_EQ(history->IntervalLatestGet()->TimestampGet(), c.interval_latest);
    EXPECT_EQ(history->CumulativeLatestGet()->TimestampGet(), c.cumulative_latest);
  }
}

TYPED_TEST(HistoryTest, LookUpsByIndexAndByExactTime) {
  // Two samples share the time 2000, at index 1 and index 3.
  this->Samples({SampleAt(1000, 1), SampleAt(2000, 2), SampleAt(3000, 3), SampleAt(2000, 4)});
  auto* history = this->NewHistory();
  EXPECT_EQ(history->IntervalGetByIndex(3)->PacketCountGet(), 4);
  EXPECT_EQ(history->IntervalGetByTime(2000)->PacketCountGet(), 2) << "the oldest match";
  // An index equal to the length is past the end. It fails with a ConfigError that carries a range
  // message, while the misses below throw OutOfRange.
  const auto past_end = catchAs<ConfigError>([&] { history->IntervalGetByIndex(history->IntervalLengthGet()); });
  ASSERT_TRUE(past_end);
  EXPECT_EQ(past_end->getMessage(), "Value outside of allowed range");
  EXPECT_THROW(history->IntervalGetByTime(1999), PrivateExceptions::OutOfRange);
  // No cumulative samples were answered, so any cumulative look-up throws.
  EXPECT_THROW(history->CumulativeGetByIndex(0), PrivateExceptions::OutOfRange);
  EXPECT_THROW(history->CumulativeGetByTime(1000), PrivateExceptions::OutOfRange);
}

TYPED_TEST(HistoryTest, SamplingSettingsAreReadOnceAndANewIntervalDropsTheSamples) {
  this->Samples({SampleAt(1000)}, {SampleAt(1000)});
  auto* history = this->NewHistory();
  this->Mark();
  // The second read of each setting sends nothing: Sent lists just one Get command for each
  // setting.
  EXPECT_EQ(history->SamplingIntervalDurationGet(), 1000000000);
  EXPECT_EQ(history->SamplingIntervalDurationGet(), 1000000000);
  EXPECT_EQ(history->SamplingBufferLengthGet(), 60);
  EXPECT_EQ(history->SamplingBufferLengthGet(), 60);
  EXPECT_EQ(this->Sent(), (std::vector<std::string>{this->Command("GetIntervalDuration"),
                                                    this->Command("GetIntervalBufferLength")}));

  // Changing the buffer length leaves the stored samples in place.
  history->SamplingBufferLengthSet(10);
  EXPECT_EQ(history->IntervalLengthGet(), 1u) << "the buffer length keeps the samples";
  // From here the set command fails. The failed set throws and leaves the samples and the cached
  // duration as they were.
  this->Fail(this->Command("SetIntervalDuration"));
  EXPECT_THROW(history->SamplingIntervalDurationSet(5), ConfigError);
  EXPECT_EQ(history->IntervalLengthGet(), 1u);
  EXPECT_EQ(history->SamplingIntervalDurationGet(), 1000000000);

  this->Handle(this->Command("SetIntervalDuration"), [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  this->Mark();
  // Setting the duration sends the command even when the value equals the cached one, and it
  // clears both sample lists. The cached buffer length of 10 stays without a new Get, and the
  // refresh time is unchanged.
  history->SamplingIntervalDurationSet(1000000000);
  EXPECT_EQ(this->Sent(), std::vector<std::string>{this->Command("SetIntervalDuration")});
  EXPECT_EQ(history->IntervalLengthGet(), 0u);
  EXPECT_EQ(history->CumulativeLengthGet(), 0u);
  EXPECT_EQ(history->SamplingBufferLengthGet(), 10);
  EXPECT_EQ(history->RefreshTimestampGet(), testing_support::TxFixture::kRefreshTime);
}

// A reply is decoded whole before anything is stored: a malformed one fails
// the refresh and the history keeps all it had, its refresh time included.
TYPED_TEST(HistoryTest, AMalformedReplyChangesNothing) {
  struct Case {
    const char* name;
    rpc::RecursiveAttribute reply;
  };
  // Seventeen counter ids, one more than the 16 a reply may carry.
  std::vector<int> seventeen(17, 100);
  const Case cases[] = {
      {"no cumulative list", rpc::makeListAttribute({rpc::makeInt64Attribute({9}), rpc::makeListAttribute({})})},
      {"unequal ids and values",
       HistoryRecord(9, {SampleAt(2000), CounterTableNode({100, 120}, {1})}, {})},
      {"more than 16 counters", HistoryRecord(9, {SampleAt(2000)}, {CounterTableNode(seventeen, {})})},
      {"a sample of another kind", HistoryRecord(9, {SampleAt(2000), rpc::makeInt64Attribute({1})}, {})},
  };
  this->Samples({SampleAt(1000)});
  auto* history = this->NewHistory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case swaps in its own malformed reply for the same history, so the checks below also
    // show that an earlier failed case left nothing behind.
    this->Answer(this->Command("GetHistoryCounters"), c.reply);
    EXPECT_ANY_THROW(history->Refresh());
    EXPECT_EQ(this->Times(history->IntervalGet()), std::vector<int64_t>{1000});
    EXPECT_EQ(history->RefreshTimestampGet(), testing_support::TxFixture::kRefreshTime);
  }
}

// One batch command refreshes the histories of many owners; a reply with
// another number of records fails it and changes none of them.
TYPED_TEST(HistoryTest, ABatchIsOneCommandAndAMismatchedReplyChangesNothing) {
  // The batch command name is the single command's name with "/Batch" appended.
  const std::string batch = this->Command("GetHistoryCounters") + "/Batch";
  std::vector<rpc::RecursiveAttribute> records;
  // The handler copies `records` on each call, so the test can change the reply between the two
  // refreshes.
  this->Handle(batch, [&records](const sim::Request&, sim::Reply& reply) {
    reply.value(rpc::makeListAttribute(std::vector<rpc::RecursiveAttribute>(records)));
  });
  AbstractRefreshableResult::List histories;
  std::vector<rpc::RemoteId> ids;
  for (int i = 0; i < 3; ++i) {
    auto* history = this->NewHistory();
    histories.push_back(history);
    // The parents' remote ids, in creation order, are what the batch request is expected to carry
    // as its argument.
    ids.push_back(dynamic_cast<const rpc::RemoteIdGetter&>(*history->ParentGet()).getRemoteId());
  }
  this->Mark();
  // Two records come back for three histories, so every completion throws and no history gets a
  // sample.
  records = {HistoryRecord(11, {SampleAt(1)}, {}), HistoryRecord(12, {SampleAt(2)}, {})};
  for (const auto& completion : ResultsRefreshByType(this->Server()->getClient(), histories)) {
    EXPECT_THROW(completion->Complete(), TechnicalError);
  }
  for (AbstractRefreshableResult* result : histories) {
    EXPECT_EQ(static_cast<typename TypeParam::History*>(result)->IntervalLengthGet(), 0u);
  }
  // With three records, record i goes to history i in order, giving refresh time 11+i and a sample
  // at time 1+i.
  records.push_back(HistoryRecord(13, {SampleAt(3)}, {}));
  for (const auto& completion : ResultsRefreshByType(this->Server()->getClient(), histories)) completion->Complete();
  EXPECT_EQ(this->Sent(), (std::vector<std::string>{batch, batch}));
  // The last batch request carries the packed list of parent ids.
  EXPECT_EQ(this->Arguments(batch).back(), "LIST[" + rpc::describeAttribute(rpc::packRemoteIds(ids)) + "]");
  for (int i = 0; i < 3; ++i) {
    auto* history = static_cast<typename TypeParam::History*>(histories[i]);
    EXPECT_EQ(history->RefreshTimestampGet(), 11 + i);
    EXPECT_EQ(history->IntervalLatestGet()->TimestampGet(), 1 + i);
  }
}

TYPED_TEST(HistoryTest, WithoutTheBatchCommandEachHistoryIsRefreshedAlone) {
  AbstractRefreshableResult::List histories{this->NewHistory(), this->NewHistory()};
  this->Mark();
  // No batch handler is set, so the refresh sends one plain history command per history.
  for (const auto& completion : ResultsRefreshByType(this->Server()->getClient(), histories)) completion->Complete();
  EXPECT_EQ(this->Sent(), (std::vector<std::string>(2, this->Command("GetHistoryCounters"))));
}

// A sample without its interval duration reports the history's interval;
// a snapshot without it takes the owner's history's interval when refreshed,
// creating the history.
TYPED_TEST(HistoryTest, AMissingIntervalDurationIsTheHistorysInterval) {
  // The first sample has no interval duration of its own and reports the history's 1000000000. The
  // second carries 250 under counter 170.
  this->Samples({SampleAt(1000), Counters({{120, 2000}, {170, 250}})});
  auto* history = this->NewHistory();
  EXPECT_EQ(history->IntervalGetByIndex(0)->IntervalDurationGet(), 1000000000);
  EXPECT_EQ(history->IntervalGetByIndex(1)->IntervalDurationGet(), 250);

  // Counter 160 holds 2^32+5. FramesizeMaximumGet keeps only the low 32 bits, which gives 5. The
  // snapshot has no interval duration.
  this->Answer(TypeParam::kSnapshotCommand, SnapshotRecord(7, Counters({{160, (int64_t{1} << 32) + 5}})));
  auto* owner = this->NewOwner();
  this->Mark();
  auto* snapshot = owner->ResultGet();
  EXPECT_EQ(snapshot->IntervalDurationGet(), 1000000000);
  EXPECT_EQ(snapshot->FramesizeMaximumGet(), 5) << "the low 32 bits";
  EXPECT_EQ(snapshot->RefreshTimestampGet(), 7);
  // Order of requests: the snapshot is fetched, then the owner's history is created and its
  // interval duration is read to fill in the missing value.
  EXPECT_EQ(this->Sent(), (std::vector<std::string>{TypeParam::kSnapshotCommand, this->Command("GetHistoryCounters"),
                                                    this->Command("GetIntervalDuration")}));

  // A snapshot whose refresh cannot fill it in keeps what it had.
  this->Answer(TypeParam::kSnapshotCommand, SnapshotRecord(8, Counters({{100, 1}})));
  // From here the duration look-up fails, so any snapshot without its own duration cannot be
  // completed.
  this->Fail(this->Command("GetIntervalDuration"));
  auto* other = this->NewOwner();
  // The first fetch is answered with a snapshot that has its own duration (counter 170), so it
  // needs no look-up and succeeds despite the failing command.
  this->Answer(TypeParam::kSnapshotCommand, SnapshotRecord(7, Counters({{100, 2}, {170, 3}})));
  auto* kept = other->ResultGet();
  this->Answer(TypeParam::kSnapshotCommand, SnapshotRecord(8, Counters({{100, 1}})));
  // This reply lacks the duration and the look-up fails, so the refresh throws and the count 2 and
  // time 7 are kept.
  EXPECT_THROW(kept->Refresh(), ConfigError);
  EXPECT_EQ(kept->PacketCountGet(), 2);
  EXPECT_EQ(kept->RefreshTimestampGet(), 7);
}

using RuntimeStatusTest = testing_support::TxFixture;

TEST_F(RuntimeStatusTest, CodesMapToTheThreeStatusesAndAnAbsentKeyReadsAsZero) {
  using Status = StreamRuntimeStatus::transmit_status;
  using ErrorStatus = StreamRuntimeStatus::transmit_error_status;
  using ErrorSource = StreamRuntimeStatus::transmit_error_source;
  struct Case {
    std::vector<int> keys, codes;
    Status status;
    ErrorStatus error_status;
    ErrorSource error_source;
  };
  // Keys and codes pair up by position. The expected fields show that key 1 sets the status, 100
  // the error status and 101 the error source. An absent key reads as code 0, which is UNKNOWN for
  // the status and NONE for the other two. Codes the map does not know give UNKNOWN. A repeated
  // key keeps its later code: {1,1} with {2,1} yields INACTIVE.
  const Case cases[] = {
      {{1, 100, 101}, {2, 0, 0}, Status::ACTIVE, ErrorStatus::NONE, ErrorSource::NONE},
      {{1, 100, 101}, {1, 1, 1}, Status::INACTIVE, ErrorStatus::OUT_OF_RESOURCES, ErrorSource::INTERFACE_HARDWARE},
      {{1}, {0}, Status::UNKNOWN, ErrorStatus::NONE, ErrorSource::NONE},
      {{}, {}, Status::UNKNOWN, ErrorStatus::NONE, ErrorSource::NONE},
      {{1, 100, 101, 7}, {3, 2, 4, 9}, Status::UNKNOWN, ErrorStatus::UNKNOWN, ErrorSource::UNKNOWN},
      {{101}, {-5}, Status::UNKNOWN, ErrorStatus::NONE, ErrorSource::UNKNOWN},
      {{101}, {3}, Status::UNKNOWN, ErrorStatus::NONE, ErrorSource::TXUSER},
      {{1, 1}, {2, 1}, Status::INACTIVE, ErrorStatus::NONE, ErrorSource::NONE},
  };
  // One status object is refreshed through all the cases, so each case also shows that a refresh
  // overwrites all three fields.
  StreamRuntimeStatus* status = NewStream()->StatusGet();
  for (const Case& c : cases) {
    Answer("Stream.GetRuntimeStatus", StatusRecord(42, c.keys, c.codes));
    status->Refresh();
    EXPECT_EQ(status->StatusGet(), c.status);
    EXPECT_EQ(status->ErrorStatusGet(), c.error_status);
    EXPECT_EQ(status->ErrorSourceGet(), c.error_source);
    EXPECT_EQ(status->RefreshTimestampGet(), 42);
  }
  // Two keys with one code fail the map decoding. The refresh time and the status stay as the last
  // case left them: 42 and INACTIVE.
  Answer("Stream.GetRuntimeStatus", StatusRecord(43, {1, 100}, {2}));
  const auto unequal = catchAs<std::runtime_error>([&] { status->Refresh(); });
  ASSERT_TRUE(unequal);
  EXPECT_STREQ(unequal->what(), "Deserialization failed for std::map: number of keys != number of values.");
  EXPECT_EQ(status->RefreshTimestampGet(), 42);
  EXPECT_EQ(status->StatusGet(), Status::INACTIVE);
}

TEST_F(RuntimeStatusTest, TextsOfTheStatusesAndTheirDescription) {
  using Status = StreamRuntimeStatus::transmit_status;
  EXPECT_EQ(ConvertRuntimeTransmitStatus(Status::UNKNOWN), "UnknownTransmitStatus");
  EXPECT_EQ(ConvertRuntimeTransmitErrorSource(StreamRuntimeStatus::transmit_error_source::SCHEDULING_CONFLICT),
            "SchedulingConflict");
  EXPECT_EQ(ConvertRuntimeTransmitErrorStatus(StreamRuntimeStatus::transmit_error_status::OUT_OF_RESOURCES),
            "OutOfResources");
  using ErrorStatusInvalid = InvalidEnumException<StreamRuntimeStatus::transmit_error_status>;
  // Value 2 maps to no known error status, so the conversion throws an exception whose text holds
  // the host, the exception name, the enum type and the value.
  const auto invalid = catchAs<ErrorStatusInvalid>(
      [] { ConvertRuntimeTransmitErrorStatus(static_cast<StreamRuntimeStatus::transmit_error_status>(2)); });
  ASSERT_TRUE(invalid);
  EXPECT_STREQ(invalid->what(), "localhost\tInvalidEnumException\tAPI::StreamRuntimeStatus::transmit_error_status: 2");
  // An out-of-range status value also throws instead of returning a text.
  EXPECT_THROW(ConvertRuntimeTransmitStatus(static_cast<Status>(-2)), std::exception);

  // Code 7 for key 1 is not a known status, so the description shows UnknownTransmitStatus.
  Answer("Stream.GetRuntimeStatus", StatusRecord(42, {1}, {7}));
  StreamRuntimeStatus* status = NewStream()->StatusGet();
  const std::string text = status->DescriptionGet();
  EXPECT_NE(text.find(" Status: UnknownTransmitStatus\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Refresh timestamp: 42\n"), std::string::npos) << text;
  // The description lists the error source before the error status, and the refresh time before
  // the status.
  EXPECT_LT(text.find("ErrorSource"), text.find("ErrorStatus"));
  EXPECT_LT(text.find("Refresh timestamp"), text.find(" Status:"));
}

TEST_F(RuntimeStatusTest, ABatchOfStatusesIsOneCommand) {
  Handle("Stream.GetRuntimeStatus/Batch", [](const sim::Request& request, sim::Reply& reply) {
    std::vector<rpc::RecursiveAttribute> records;
    // The handler sends one record per id in the first argument, with time 100+i. The second
    // status reads 101, which shows the records are assigned in request order.
    for (size_t i = 0; i < request.arguments.elements<rpc::RecursiveAttribute>()[0].elements<int64_t>().size(); ++i) {
      records.push_back(StatusRecord(100 + static_cast<int64_t>(i), {1}, {2}));
    }
    reply.value(rpc::makeListAttribute(std::move(records)));
  });
  AbstractRefreshableResult::List statuses{NewStream()->StatusGet(), NewStream()->StatusGet()};
  Mark();
  for (const auto& completion : ResultsRefreshByType(Server()->getClient(), statuses)) completion->Complete();
  EXPECT_EQ(Sent(), std::vector<std::string>{"Stream.GetRuntimeStatus/Batch"});
  EXPECT_EQ(static_cast<StreamRuntimeStatus*>(statuses[1])->RefreshTimestampGet(), 101);
  EXPECT_EQ(static_cast<StreamRuntimeStatus*>(statuses[1])->StatusGet(),
            StreamRuntimeStatus::transmit_status::ACTIVE);
}

using SizeModifierResultTest = testing_support::TxFixture;

TEST_F(SizeModifierResultTest, CountsPerSizeAndNoCountsOutsideTheSizes) {
  // Reply layout: refresh time 9, then counters (packet count 17 under 100, interval duration 5
  // under 170), then a table of sizes and their counts.
  Answer("Frame.GetFrameSizeModifierResult",
         rpc::makeListAttribute({rpc::makeInt64Attribute({9}), Counters({{100, 17}, {170, 5}}),
                                 CounterTableNode({60, 1514, 60}, {1, 5, 2})}));
  FrameSizeModifierResultSnapshot* result = NewStream()->FrameAdd()->ModifierSizeRandomSet()->ResultGet();
  // Size 60 occurs twice in the table. The later count, 2, replaces the earlier 1.
  EXPECT_EQ(result->PacketCountGet(60), 2) << "a repeated size keeps its last count";
  EXPECT_EQ(result->PacketCountGet(1514), 5);
  // Sizes not in the table, negative ones included, read 0 and do not throw.
  EXPECT_EQ(result->PacketCountGet(61), 0);
  EXPECT_EQ(result->PacketCountGet(-1), 0);
  EXPECT_EQ(result->PacketCountGet(), 17);
  // This reply carries no below-minimum or above-maximum counts, and both read 0.
  EXPECT_EQ(result->PacketCountBelowMinimumGet(), 0);
  EXPECT_EQ(result->PacketCountAboveMaximumGet(), 0);
  EXPECT_EQ(result->IntervalDurationGet(), 5);

  // The table holds one size and no counts, so decoding fails and the counts of the previous reply
  // stay.
  Answer("Frame.GetFrameSizeModifierResult",
         rpc::makeListAttribute({rpc::makeInt64Attribute({10}), Counters({{100, 18}}),
                                 rpc::makeListAttribute({rpc::makeIntAttribute({60}), rpc::makeInt64Attribute({})})}));
  EXPECT_THROW(result->Refresh(), std::runtime_error);
  EXPECT_EQ(result->PacketCountGet(), 17);
  EXPECT_EQ(result->PacketCountGet(1514), 5);
}

}  // namespace
}  // namespace API
