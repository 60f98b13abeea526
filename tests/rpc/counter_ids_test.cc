/*
 * Checks the names that the counter-id enums give through toString or operator<<, and the text
 * each kind falls back to for an id with no enumerator. The fallback differs by kind:
 * "Frame.CounterId(n)", "Trigger::CounterId(n)", a bare "UNKNOWN", "StatusInfoId(n)" or
 * "CounterId(n)". Each case list pairs a raw int with its expected text, and expectNames casts
 * that int to the enum, so ids between, beyond and below the named ones are tried alongside them.
 */
#include "rpc/counter_ids.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace Quorvane {
namespace Communication {
namespace {

// Collects what operator<< writes for an id, for the kinds tested by streaming.
template <class Id>
std::string streamed(Id id) {
  std::ostringstream out;
  out << id;
  return out.str();
}

// A plain int32_t, so a case can hold an id that no enumerator has.
struct NameCase {
  int32_t id;
  const char* name;
};

// Runs `name(id)` over `cases`.
template <class Id, class Fn, size_t N>
void expectNames(Fn name, const NameCase (&cases)[N]) {
  for (const NameCase& c : cases) {
    // Marks a failure with the id that caused it.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(name(static_cast<Id>(c.id)), c.name);
  }
}

// Frame ids step by 10 from 100 to 170, so 180, one step past IntervalDuration, already falls
// back.
TEST(CounterIds, TransmitAndTriggerKindsNameBaseIdsAndTheIntervalAndDifferInTheirFallback) {
  const NameCase frame[] = {{100, "PacketCount"},       {110, "ByteCount"},        {120, "Timestamp"},
                            {130, "TimestampFirst"},    {140, "TimestampLast"},    {150, "FramesizeMinimum"},
                            {160, "FramesizeMaximum"},  {170, "IntervalDuration"}, {999, "Frame.CounterId(999)"},
                            {-3, "Frame.CounterId(-3)"}, {180, "Frame.CounterId(180)"}};
  expectNames<Frame::CounterId>([](Frame::CounterId id) { return toString(id); }, frame);

  // Trigger shares the base names but writes its fallback with "::" instead of ".".
  const NameCase trigger[] = {{100, "PacketCount"}, {170, "IntervalDuration"}, {99, "Trigger::CounterId(99)"}};
  expectNames<Trigger::CounterId>([](Trigger::CounterId id) { return toString(id); }, trigger);

  // Stream drops the number, so 180 and -1 both give "UNKNOWN".
  const NameCase stream[] = {{160, "FramesizeMaximum"}, {170, "IntervalDuration"}, {180, "UNKNOWN"}, {-1, "UNKNOWN"}};
  expectNames<Stream::CounterId>([](Stream::CounterId id) { return toString(id); }, stream);
}

TEST(CounterIds, StatusInfoIdsHaveTheirOwnNames) {
  // These use the same wire ids as the base but other names: 120 is ErrorCount here, not
  // Timestamp.
  const NameCase cases[] = {{100, "PacketCount"}, {110, "ByteCount"},          {120, "ErrorCount"},
                            {130, "Duration"},    {140, "State"},              {150, "StatusInfoId(150)"},
                            {0, "StatusInfoId(0)"}, {-7, "StatusInfoId(-7)"}};
  expectNames<StatusInfoId>([](StatusInfoId id) { return toString(id); }, cases);
}

TEST(CounterIds, AnalyserKindsAddTheirOwnIdsAfterTheBase) {
  // The analyser's own ids start where the base names stop, and IntervalDuration moves behind
  // them, here to 220.
  const NameCase basic[] = {{150, "FramesizeMinimum"}, {170, "MinimumLatency"}, {180, "AverageLatency"},
                            {190, "MaximumLatency"},   {200, "Jitter"},         {210, "PacketCountInvalid"},
                            {220, "IntervalDuration"}, {230, "CounterId(230)"}};
  expectNames<LatencyBasic::CounterId>([](LatencyBasic::CounterId id) { return toString(id); }, basic);

  const NameCase distribution[] = {
      {100, "PacketCount"},    {170, "MinimumLatency"},          {200, "Jitter"},
      {210, "Resolution"},     {220, "RangeMinimum"},            {230, "RangeMaximum"},
      {240, "BucketWidth"},    {250, "BucketCount"},             {260, "PacketCountInvalid"},
      {270, "PacketCountBelowMinimum"}, {280, "PacketCountAboveMaximum"}, {290, "IntervalDuration"},
      {300, "CounterId(300)"}};
  expectNames<LatencyDistribution::CounterId>([](LatencyDistribution::CounterId id) { return toString(id); },
                                              distribution);

  // Here IntervalDuration, at 190, sits between this kind's own ids, with 200 and 210 after it.
  const NameCase sequence[] = {{170, "OutOfSequenceCount"}, {180, "InvalidSequenceCount"}, {190, "IntervalDuration"},
                               {200, "MissingPacketCount"}, {210, "BiggestSequenceGap"},   {-1, "CounterId(-1)"}};
  expectNames<OutOfSequence::CounterId>([](OutOfSequence::CounterId id) { return toString(id); }, sequence);

  const NameCase size[] = {{160, "FramesizeMaximum"},
                           {170, "PacketCountBelowMinimum"},
                           {180, "PacketCountAboveMaximum"},
                           {190, "CounterId(190)"}};
  expectNames<TriggerSizeDistribution::CounterId>([](TriggerSizeDistribution::CounterId id) { return toString(id); },
                                                  size);
}

TEST(CounterIds, SessionCountersAreWrittenToAStream) {
  // Session ids are not evenly spaced (600, 607, 610), so 150, which lies inside the range, falls
  // back.
  const NameCase multi[] = {{100, "Timestamp"},         {110, "SnapshotInterval"},   {430, "Retransmissions"},
                            {580, "SessionsResetByPeer"}, {600, "State_Closed"},     {607, "State_Closing"},
                            {610, "State_TimeWait"},     {700, "ConnectionTableSize"}, {999, "CounterId(999)"},
                            {150, "CounterId(150)"}};
  expectNames<HTTPMulti::CounterId>([](HTTPMulti::CounterId id) { return streamed(id); }, multi);

  // 231, one below CurrentFlightSize at 232, has no name.
  const NameCase tcp[] = {{100, "TimeSnapshotCreated"}, {232, "CurrentFlightSize"},   {252, "MaximumFlightSize"},
                          {312, "AverageRoundTripTime"}, {362, "NumSynReceived"},     {402, "NumFinSent"},
                          {410, "ConnectionState"},     {420, "IntervalDuration"},    {231, "CounterId(231)"},
                          {-5, "CounterId(-5)"}};
  expectNames<TCP::CounterId>([](TCP::CounterId id) { return streamed(id); }, tcp);
}

TEST(CounterIds, EnumeratorsCarryTheWireIds) {
  // One name can carry different ids per kind: IntervalDuration is 170 for Frame and 290 for
  // LatencyDistribution.
  EXPECT_EQ(static_cast<int32_t>(Frame::CounterId::IntervalDuration), 170);
  EXPECT_EQ(static_cast<int32_t>(LatencyDistribution::CounterId::IntervalDuration), 290);
  EXPECT_EQ(static_cast<int32_t>(TCP::CounterId::NumFinSent), 402);
  EXPECT_EQ(static_cast<int32_t>(HTTPMulti::CounterId::State_TimeWait), 610);
  EXPECT_EQ(static_cast<int32_t>(StatusInfoId::State), 140);
}

}  // namespace
}  // namespace Communication
}  // namespace Quorvane
