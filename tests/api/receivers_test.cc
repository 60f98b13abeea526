// The receive analysers against the stand-in: what each sends when the port
// adds and removes it, the filter rules (which kinds clear their results on
// a new filter, and only once the server accepted it), and the tag
// operations of the tagged kinds through their receive tag.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/rx/capture_raw_packet.h"
#include "api/rx/frame_tag_rx.h"
#include "api/rx/latency_basic.h"
#include "api/rx/latency_basic_result_history.h"
#include "api/rx/latency_basic_result_snapshot.h"
#include "api/rx/latency_distribution.h"
#include "api/rx/out_of_sequence.h"
#include "api/rx/out_of_sequence_result_history.h"
#include "api/rx/out_of_sequence_result_snapshot.h"
#include "api/rx/trigger_basic.h"
#include "api/rx/trigger_basic_result_history.h"
#include "api/rx/trigger_basic_result_snapshot.h"
#include "api/rx/trigger_size_distribution.h"
#include "api/rx/trigger_size_distribution_result_snapshot.h"
#include "api/tx/frame.h"
#include "api/tx/frame_tag_tx.h"
#include "tests/support/catch.h"
#include "tests/support/rx_fixture.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;
using testing_support::IdText;
using testing_support::tx::Counters;
using testing_support::tx::SnapshotRecord;

// One kind of receiver as the port makes and removes it.
struct Kind {
  // Also the command namespace: the tests build name + ".SetFilter" and name + ".ClearCounters"
  // from it, so it must match the server's namespace exactly.
  const char* name;
  // Returns the receiver as its Rx base so that all six kinds fit one table; remove turns it back
  // into the concrete type.
  std::function<Rx*(TrellimondPort&)> add;
  std::function<void(TrellimondPort&, Rx*)> remove;
  // Commands expected from add, in order; the first is the creating command, whose only argument
  // is the port's id.
  std::vector<std::string> set_up;  // the creating command and what follows
  const char* destroy;
  // When true, FilterSet is expected to send name + ".ClearCounters" right after name +
  // ".SetFilter", and never after a refused filter.
  bool clears_on_filter;  // a new filter clears the results
};

// Wraps a port's typed add and remove member pair into a type-erased Kind. The remove side
// dynamic_casts the Rx* back to T, so it must be given a receiver made by the same Kind's add.
template <class T>
Kind Make(const char* name, T* (TrellimondPort::*add)(), void (TrellimondPort::*remove)(T&),
          std::vector<std::string> set_up, const char* destroy, bool clears_on_filter) {
  // The member-function pointers are captured by value, so each Kind stays usable after Make
  // returns.
  return Kind{name, [add](TrellimondPort& port) -> Rx* { return (port.*add)(); },
              [remove](TrellimondPort& port, Rx* receiver) { (port.*remove)(*dynamic_cast<T*>(receiver)); },
              std::move(set_up), destroy, clears_on_filter};
}

std::vector<Kind> Kinds() {
  using P = TrellimondPort;
  return {
      Make("Trigger", &P::RxTriggerBasicAdd, &P::RxTriggerBasicRemove,
           {"Trigger.CreateBasic", "Trigger.SetFilter", "Trigger.ClearCounters"}, "Trigger.Destroy", true),
      Make("SizeDistribution", &P::RxTriggerSizeDistributionAdd, &P::RxTriggerSizeDistributionRemove,
           {"SizeDistribution.Create", "SizeDistribution.SetFilter"}, "SizeDistribution.Destroy", false),
      Make("Latency.Basic", &P::RxLatencyBasicAdd, &P::RxLatencyBasicRemove,
           {"Latency.Basic.Create", "Latency.Basic.SetFilter", "Latency.Basic.ClearCounters"},
           "Latency.Basic.Destroy", true),
      Make("Latency.Tracker", &P::RxLatencyDistributionAdd, &P::RxLatencyDistributionRemove,
           {"Latency.Tracker.Create", "Latency.Tracker.GetRange", "Latency.Tracker.SetFilter"},
           "Latency.Tracker.Destroy", false),
      Make("OutOfSequence", &P::RxOutOfSequenceBasicAdd, &P::RxOutOfSequenceBasicRemove,
           {"OutOfSequence.Create", "OutOfSequence.SetFilter", "OutOfSequence.ClearCounters"},
           "OutOfSequence.Destroy", true),
      Make("Capture", &P::RxCaptureBasicAdd, &P::RxCaptureBasicRemove, {"Capture.Add", "Capture.SetFilter"},
           "Capture.Destroy", false),
  };
}

using ReceiverTest = testing_support::RxFixture;

TEST_F(ReceiverTest, EachKindSetsItsEmptyFilterUpAndDestroysItselfWithoutWaiting) {
  TrellimondPort* port = Port();
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    // Mark starts a new recording, so Sent() lists only what add sent.
    Mark();
    Rx* receiver = kind.add(*port);
    EXPECT_EQ(Sent(), kind.set_up);
    // The receiver's id as text, reused below to check the SetFilter and Destroy arguments.
    const std::string id = IdText(dynamic_cast<rpc::RemoteIdGetter&>(*receiver).getRemoteId());
    EXPECT_EQ(OnlyArguments(kind.set_up[0]), "LIST[" + IdText(port->getRemoteId()) + "]");
    // The set-up filter is the empty string, sent after the receiver's id; FilterGet reports the
    // same empty filter.
    EXPECT_EQ(OnlyArguments(std::string(kind.name) + ".SetFilter"), "LIST[" + id + ", STRING[\"\"]]");
    EXPECT_EQ(receiver->FilterGet(), "");

    // A server that no longer answers holds nothing up.
    Handle(kind.destroy, [](const sim::Request&, sim::Reply&) {});
    // The Destroy handler installed above never replies, yet remove must still return; Received
    // shows that the server got the command anyway.
    Mark();
    kind.remove(*port, receiver);
    // ASSERT stops this kind here, so the argument check below never runs against a command that
    // was never sent.
    ASSERT_TRUE(Received(kind.destroy));
    EXPECT_EQ(Sent(), std::vector<std::string>{kind.destroy});
    EXPECT_EQ(OnlyArguments(kind.destroy), "LIST[" + id + "]");
  }
}

// A filter is kept once the server accepted it; the kinds that clear on a
// new filter clear after the filter was accepted, and a refused filter
// leaves filter and results as they were.
TEST_F(ReceiverTest, AFilterIsKeptOnceAcceptedAndClearsOnlyTheKindsThatDo) {
  TrellimondPort* port = Port();
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Rx* receiver = kind.add(*port);
    const std::string set_filter = std::string(kind.name) + ".SetFilter";
    Mark();
    // Accepted, so the filter is kept and, for the kinds that clear, ClearCounters follows
    // SetFilter.
    receiver->FilterSet("udp and dst port 9000");
    std::vector<std::string> expected{set_filter};
    if (kind.clears_on_filter) expected.push_back(std::string(kind.name) + ".ClearCounters");
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(receiver->FilterGet(), "udp and dst port 9000");

    // From here the server refuses SetFilter, so FilterSet must throw ConfigError and send nothing
    // after it.
    Fail(set_filter);
    Mark();
    EXPECT_THROW(receiver->FilterSet("ip"), ConfigError);
    // Only the refused SetFilter goes out: a refused filter sends no ClearCounters even for the
    // kinds that clear.
    EXPECT_EQ(Sent(), std::vector<std::string>{set_filter}) << "nothing cleared after a refusal";
    EXPECT_EQ(receiver->FilterGet(), "udp and dst port 9000");
    // Puts back a handler that answers SetFilter with an empty reply.
    Handle(set_filter, [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  }
}

// The result clears of the kinds with a snapshot and a history: the server
// first; the results kept here change only once it cleared, and nothing
// else is sent (no history is made for the snapshot's interval).
TEST_F(ReceiverTest, AResultClearSendsItsCommandFirstAndClearsTheResultsOnlyAfterIt) {
  // Counter 100 becomes each snapshot's packet count of 7. The second counter differs per kind
  // (170, 220, 190), matching the counter each family reads.
  Answer("Trigger.GetCounters", SnapshotRecord(kRefreshTime, Counters({{100, 7}, {170, 5}})));
  Answer("Latency.Basic.GetCounters", SnapshotRecord(kRefreshTime, Counters({{100, 7}, {220, 5}})));
  Answer("OutOfSequence.GetCounters", SnapshotRecord(kRefreshTime, Counters({{100, 7}, {190, 5}})));
  // Pairs a clear command with a maker. The maker adds the receiver, stores a closure calling its
  // ResultClear in *clear, and returns the snapshot as ResultCounters, so the loop below is
  // independent of type.
  struct Clearable {
    const char* clear;
    std::function<const ResultCounters*(TrellimondPort&, std::function<void()>*)> make;
  };
  const Clearable kinds[] = {
      {"Trigger.ClearCounters",
       [](TrellimondPort& p, std::function<void()>* clear) -> const ResultCounters* {
         TriggerBasic* trigger = p.RxTriggerBasicAdd();
         *clear = [trigger] { trigger->ResultClear(); };
         return trigger->ResultGet();
       }},
      {"Latency.Basic.ClearCounters",
       [](TrellimondPort& p, std::function<void()>* clear) -> const ResultCounters* {
         LatencyBasic* latency = p.RxLatencyBasicAdd();
         *clear = [latency] { latency->ResultClear(); };
         return latency->ResultGet();
       }},
      {"OutOfSequence.ClearCounters",
       [](TrellimondPort& p, std::function<void()>* clear) -> const ResultCounters* {
         OutOfSequence* detector = p.RxOutOfSequenceBasicAdd();
         *clear = [detector] { detector->ResultClear(); };
         return detector->ResultGet();
       }},
  };
  TrellimondPort* port = Port();
  for (const Clearable& kind : kinds) {
    SCOPED_TRACE(kind.clear);
    std::function<void()> clear;
    // make must run first: it fills clear, which is empty until then.
    const ResultCounters* snapshot = kind.make(*port, &clear);
    ASSERT_EQ(snapshot->PacketCountGet(), 7);

    // A refused clear must throw and leave the counters read before it untouched.
    Fail(kind.clear);
    EXPECT_THROW(clear(), ConfigError);
    EXPECT_EQ(snapshot->PacketCountGet(), 7) << "a refused clear keeps the results";

    Handle(kind.clear, [](const sim::Request&, sim::Reply& reply) { reply.done(); });
    Mark();
    clear();
    // A successful clear sends only its own command: no history or interval fetch follows it.
    EXPECT_EQ(Sent(), std::vector<std::string>{kind.clear});
    // Once the server has cleared, the kept snapshot has no counters and its refresh time falls
    // back to 0.
    EXPECT_THROW(snapshot->PacketCountGet(), PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(dynamic_cast<const ResultSnapshot*>(snapshot)->RefreshTimestampGet(), 0);
  }
}

// After a clear the basic trigger's snapshot takes its interval from the
// history when read, not when cleared.
TEST_F(ReceiverTest, AClearedTriggerSnapshotAsksTheHistoryForItsIntervalWhenRead) {
  TriggerBasic* trigger = Port()->RxTriggerBasicAdd();
  Answer("Trigger.GetCounters", SnapshotRecord(kRefreshTime, Counters({{100, 7}, {170, 5}})));
  TriggerBasicResultSnapshot* snapshot = trigger->ResultGet();
  // The 5 is counter 170 of the GetCounters reply above.
  EXPECT_EQ(snapshot->IntervalDurationGet(), 5);
  Mark();
  trigger->ResultClear();
  // The clear itself sends nothing but ClearCounters.
  EXPECT_EQ(Sent(), std::vector<std::string>{"Trigger.ClearCounters"});
  // Reading the interval after the clear is what sends the two further commands checked next; the
  // value comes from their answers.
  EXPECT_EQ(snapshot->IntervalDurationGet(), 1000000000);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Trigger.ClearCounters", "Trigger.GetHistoryCounters",
                                               "Trigger.GetIntervalDuration"}));
}

// The nine tag commands, in each tagged kind's namespace, with their
// argument forms, through the receive tag.
TEST_F(ReceiverTest, TheReceiveTagSendsTheTagCommandsOfItsReceiversNamespace) {
  // One tagged kind: its command namespace, how the port adds it, and the tag type its receive tag
  // must report.
  struct Tagged {
    const char* ns;
    std::function<TaggedRx*(TrellimondPort&)> add;
    FrameTagType type;
  };
  // Both latency kinds carry a time-stamp tag; the out-of-sequence detector carries a
  // sequence-number tag.
  const Tagged kinds[] = {
      {"Latency.Basic", [](TrellimondPort& p) -> TaggedRx* { return p.RxLatencyBasicAdd(); },
       FrameTagType_TimeStamp},
      {"Latency.Tracker", [](TrellimondPort& p) -> TaggedRx* { return p.RxLatencyDistributionAdd(); },
       FrameTagType_TimeStamp},
      {"OutOfSequence", [](TrellimondPort& p) -> TaggedRx* { return p.RxOutOfSequenceBasicAdd(); },
       FrameTagType_SequenceNumber},
  };
  for (const Tagged& kind : kinds) {
    SCOPED_TRACE(kind.ns);
    const std::string ns = kind.ns;
    TaggedRx* receiver = kind.add(*Port());
    const std::string id = IdText(dynamic_cast<rpc::RemoteIdGetter&>(*receiver).getRemoteId());
    Mark();
    FrameTagRx* tag = receiver->FrameTagGet();
    // Repeated FrameTagGet calls return the same tag object, and making it sends no command.
    EXPECT_EQ(receiver->FrameTagGet(), tag);
    EXPECT_EQ(tag->TypeGet(), kind.type);
    EXPECT_TRUE(Sent().empty()) << "making the tag sends nothing";

    EXPECT_EQ(tag->PositionGet(), 12u);
    tag->PositionSet(40);
    // The position is sent as INT32 after the receiver's id.
    EXPECT_EQ(OnlyArguments(ns + ".SetTagPosition"), "LIST[" + id + ", INT32[40]]");
    // 2147483648 is 2^31, one more than the largest INT32 (2147483647), so it cannot be sent and
    // is refused with OutOfRange.
    EXPECT_THROW(tag->PositionSet(2147483648u), PrivateExceptions::OutOfRange);
    // The format is fetched once and then kept: a second FormatGet returns the same instance, and
    // only one GetTagFormat was sent.
    const uint64_t format = tag->FormatGet()->InstanceIdGet();
    EXPECT_EQ(tag->FormatGet()->InstanceIdGet(), format);
    EXPECT_EQ(Arguments(ns + ".GetTagFormat").size(), 1u) << "the format is kept";
    FrameTagMetrics* metrics = tag->MetricsGet();
    EXPECT_EQ(metrics->LengthGet(), 8u);

    Mark();
    // A valid string for each tag type; the checks below show it sent as LIST[type, n], with n = 0
    // for the time-stamp string and 1 for the sequence-number one.
    tag->FormatSetFromString(kind.type == FrameTagType_TimeStamp ? "timestamp-MICROSECONDS" : "sequencenumber-0_crc");
    EXPECT_EQ(OnlyArguments(ns + ".SetTagFormat"),
              "LIST[" + id + ", LIST[INT32[" + std::to_string(kind.type) + "], INT32[" +
                  (kind.type == FrameTagType_TimeStamp ? "0" : "1") + "]]]");
    // Setting a format drops the kept format object, so the next FormatGet returns a new instance.
    EXPECT_NE(tag->FormatGet()->InstanceIdGet(), format) << "a new format drops the kept format";
    EXPECT_THROW(tag->FormatSetFromString(" TimeStamp-10Nanoseconds"), ConfigError);

    FrameTagMetrics* kept = tag->MetricsGet();
    Mark();
    // Feeding the tag's own metrics back still sends SetTagMetrics, here as LIST[8, 1].
    tag->MetricsSet(*kept);
    EXPECT_EQ(OnlyArguments(ns + ".SetTagMetrics"), "LIST[" + id + ", LIST[INT32[8], INT32[1]]]");

    Mark();
    // Resets all three tag settings to their defaults in a fixed order: format, metrics, then
    // position, each sent with only the receiver's id.
    receiver->FrameTagDefaultSet();
    EXPECT_EQ(Sent(), (std::vector<std::string>{ns + ".SetDefaultTagFormat", ns + ".SetDefaultTagMetrics",
                                                ns + ".SetDefaultTagPosition"}));
    EXPECT_EQ(OnlyArguments(ns + ".SetDefaultTagPosition"), "LIST[" + id + "]");
  }
}

// FrameTagSet copies a transmit tag through the receive tag: an equal
// format is not sent, the kept objects are dropped, a tag of the other type
// is refused before anything is read or sent. The latency distribution does
// it the same way.
TEST_F(ReceiverTest, FrameTagSetCopiesATransmitTagOfItsTypeThroughTheReceiveTag) {
  // One frame supplies both transmit tags: a time-stamp tag that matches the latency receivers and
  // a sequence-number tag that does not.
  Frame* frame = NewStream()->FrameAdd();
  FrameTagTx* time = frame->FrameTagTimeGet();
  FrameTagTx* sequence = frame->FrameTagSequenceGet();
  for (TaggedRx* receiver : std::vector<TaggedRx*>{Port()->RxLatencyBasicAdd(), Port()->RxLatencyDistributionAdd()}) {
    // dynamic_cast tells the two latency kinds apart, to pick the namespace whose commands are
    // counted.
    const std::string ns = dynamic_cast<LatencyBasic*>(receiver) ? "Latency.Basic" : "Latency.Tracker";
    SCOPED_TRACE(ns);
    // The id of the receiver's kept format object, used to tell whether FrameTagSet replaced it.
    const uint64_t kept = receiver->FrameTagGet()->FormatGet()->InstanceIdGet();
    Mark();
    // A tag of the wrong type is refused with this message before any command is sent.
    const auto refused = catchAs<ConfigError>([&] { receiver->FrameTagSet(*sequence); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(std::string(refused->what()), "Invalid argument: FrameTag is of incorrect Type");
    EXPECT_TRUE(Sent().empty());

    // The transmit tag's format [0, 2] equals the receiver's: not sent.
    receiver->FrameTagSet(*time);
    // The equal format is skipped, while metrics and position are each still sent once.
    EXPECT_EQ(Arguments(ns + ".SetTagFormat").size(), 0u);
    EXPECT_EQ(Arguments(ns + ".SetTagMetrics").size(), 1u);
    EXPECT_EQ(Arguments(ns + ".SetTagPosition").size(), 1u);
    EXPECT_EQ(receiver->FrameTagGet()->FormatGet()->InstanceIdGet(), kept);

    // The frame's format will now read [0, 1]; FormatDestroy drops the transmit tag's kept format,
    // so the next FrameTagSet fetches it again.
    Answer("Frame.GetTagFormat", rpc::makeListAttribute({rpc::makeIntAttribute({0}), rpc::makeIntAttribute({1})}));
    time->FormatDestroy();
    Mark();
    // The format now differs, so SetTagFormat is sent and the receiver's kept format is replaced.
    receiver->FrameTagSet(*time);
    EXPECT_EQ(Arguments(ns + ".SetTagFormat").size(), 1u);
    EXPECT_NE(receiver->FrameTagGet()->FormatGet()->InstanceIdGet(), kept) << "the kept format was dropped";
    // Restores the [0, 2] answer and drops the transmit format again, so the next receiver in the
    // loop starts from the equal-format case.
    Answer("Frame.GetTagFormat", rpc::makeListAttribute({rpc::makeIntAttribute({0}), rpc::makeIntAttribute({2})}));
    time->FormatDestroy();
  }
}

// The out-of-sequence detector's tag is of sequence-number type, so a format taken from a frame's
// time-stamp tag does not fit it.
TEST_F(ReceiverTest, AFormatOfTheOtherTypeIsRefusedAndTheKeptObjectsStay) {
  OutOfSequence* detector = Port()->RxOutOfSequenceBasicAdd();
  FrameTagRx* tag = detector->FrameTagGet();
  FrameTagFormat* kept = tag->FormatGet();
  FrameTagFormat* time_format = NewStream()->FrameAdd()->FrameTagTimeGet()->FormatGet();
  Mark();
  // The mismatch is refused before anything is sent, and the receive tag keeps the same format
  // object.
  const auto refused = catchAs<ConfigError>([&] { tag->FormatSet(*time_format); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(std::string(refused->what()), "Invalid argument: FrameTagFormat is for different Frame Tag Type");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(tag->FormatGet(), kept);
  // Setting the tag's own kept format is treated as unchanged and sends nothing.
  tag->FormatSet(*kept);
  EXPECT_TRUE(Sent().empty()) << "its own format is not sent";
}

}  // namespace
}  // namespace API
