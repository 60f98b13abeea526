/*
 * Keeps each counter list as an X(name, id) macro that is expanded twice: here into enumerators,
 * and in counter_ids.cc into name tables, so a name and its value are never written apart. Most
 * result kinds form their enum from the shared base list followed by their own list, which
 * continues at 170 after the base's last id of 160. The status, HTTP multi-session and TCP kinds
 * use their own list alone. The X-list macros stay defined after this header so the source file
 * can reuse them.
 */
#ifndef QUORVANE_RPC_COUNTER_IDS_H_
#define QUORVANE_RPC_COUNTER_IDS_H_

// The numeric counter ids of each kind of result and the names by which
// errors print them. Each list below is written once and gives both the
// enumerators and their names (the name is the enumerator's spelling).
//
// Thread-safety: the functions keep no state.

#include <cstdint>
#include <ostream>
#include <string>

// X(name, id) lists. The shared base first, then each kind's own ids.
#define QUORVANE_BASE_COUNTER_IDS(X) \
  X(PacketCount, 100)                \
  X(ByteCount, 110)                  \
  X(Timestamp, 120)                  \
  X(TimestampFirst, 130)             \
  X(TimestampLast, 140)              \
  X(FramesizeMinimum, 150)           \
  X(FramesizeMaximum, 160)

// Reuses 100 and 110 for the base list's names but differs from 120 on, so its enum holds this
// list alone and its names are looked up without the base table.
#define QUORVANE_STATUS_INFO_IDS(X) \
  X(PacketCount, 100)               \
  X(ByteCount, 110)                 \
  X(ErrorCount, 120)                \
  X(Duration, 130)                  \
  X(State, 140)

// Frame, trigger and stream counters add the interval duration.
#define QUORVANE_INTERVAL_COUNTER_IDS(X) X(IntervalDuration, 170)

// Starts at 170 so it can follow the base list in one enum; here IntervalDuration is 220, not the
// 170 of the interval list.
#define QUORVANE_LATENCY_BASIC_COUNTER_IDS(X) \
  X(MinimumLatency, 170)                      \
  X(AverageLatency, 180)                      \
  X(MaximumLatency, 190)                      \
  X(Jitter, 200)                              \
  X(PacketCountInvalid, 210)                  \
  X(IntervalDuration, 220)

// Matches the basic latency ids from 170 to 200, then diverges: 210 is Resolution here but
// PacketCountInvalid there, so the two kinds need separate enums and tables.
#define QUORVANE_LATENCY_DISTRIBUTION_COUNTER_IDS(X) \
  X(MinimumLatency, 170)                             \
  X(AverageLatency, 180)                             \
  X(MaximumLatency, 190)                             \
  X(Jitter, 200)                                     \
  X(Resolution, 210)                                 \
  X(RangeMinimum, 220)                               \
  X(RangeMaximum, 230)                               \
  X(BucketWidth, 240)                                \
  X(BucketCount, 250)                                \
  X(PacketCountInvalid, 260)                         \
  X(PacketCountBelowMinimum, 270)                    \
  X(PacketCountAboveMaximum, 280)                    \
  X(IntervalDuration, 290)

// IntervalDuration sits at 190, between the sequence counters, rather than at the end.
#define QUORVANE_OUT_OF_SEQUENCE_COUNTER_IDS(X) \
  X(OutOfSequenceCount, 170)                    \
  X(InvalidSequenceCount, 180)                  \
  X(IntervalDuration, 190)                      \
  X(MissingPacketCount, 200)                    \
  X(BiggestSequenceGap, 210)

// Has no IntervalDuration; combined with the base list, its enum holds nine enumerators, 100
// through 180.
#define QUORVANE_TRIGGER_SIZE_DISTRIBUTION_COUNTER_IDS(X) \
  X(PacketCountBelowMinimum, 170)                         \
  X(PacketCountAboveMaximum, 180)

// Ids are grouped by hundreds with gaps between groups, and the connection states run
// consecutively from 600 to 610. The list is not combined with the base list, so 100 means
// Timestamp only through this entry.
#define QUORVANE_HTTP_MULTI_COUNTER_IDS(X) \
  X(Timestamp, 100)                        \
  X(SnapshotInterval, 110)                 \
  X(Finished, 120)                         \
  X(RxBytes, 200)                          \
  X(RxDuration, 210)                       \
  X(RxTimeFirst, 220)                      \
  X(RxTimeLast, 230)                       \
  X(TxBytes, 250)                          \
  X(TxDuration, 260)                       \
  X(TxTimeFirst, 270)                      \
  X(TxTimeLast, 280)                       \
  X(RxBytesTCP, 300)                       \
  X(RxSegmentsTCP, 310)                    \
  X(RxDurationTCP, 320)                    \
  X(RxTimeFirstTCP, 330)                   \
  X(RxTimeLastTCP, 340)                    \
  X(TxBytesTCP, 350)                       \
  X(TxSegmentsTCP, 360)                    \
  X(TxDurationTCP, 370)                    \
  X(TxTimeFirstTCP, 380)                   \
  X(TxTimeLastTCP, 390)                    \
  X(AverageRoundTripTime, 400)             \
  X(MinimumRoundTripTime, 410)             \
  X(MaximumRoundTripTime, 420)             \
  X(Retransmissions, 430)                  \
  X(ConnectionAttemptsStarted, 510)        \
  X(ConnectionAttemptsSucceeded, 520)      \
  X(ConnectionAttemptsAborted, 530)        \
  X(ConnectionAttemptsRefused, 540)        \
  X(SessionsActive, 550)                   \
  X(SessionsFinished, 560)                 \
  X(SessionsAborted, 570)                  \
  X(SessionsResetByPeer, 580)              \
  X(State_Closed, 600)                     \
  X(State_Listen, 601)                     \
  X(State_SynReceived, 602)                \
  X(State_SynSent, 603)                    \
  X(State_Established, 604)                \
  X(State_FinWait1, 605)                   \
  X(State_FinWait2, 606)                   \
  X(State_Closing, 607)                    \
  X(State_CloseWait, 608)                  \
  X(State_LastAck, 609)                    \
  X(State_TimeWait, 610)                   \
  X(ConnectionTableSize, 700)

// Some values fall between steps of ten, such as CurrentFlightSize at 232 after
// CurrentCongestionWindow at 230; name lookup matches by value, so only distinctness within this
// list matters.
#define QUORVANE_TCP_COUNTER_IDS(X)    \
  X(TimeSnapshotCreated, 100)          \
  X(TimeFirstSnapshotCreated, 110)     \
  X(TimeSnapshotRequested, 120)        \
  X(RxSegments, 130)                   \
  X(RxOutOfOrder, 140)                 \
  X(TxSegments, 150)                   \
  X(RxHeaderBytes, 160)                \
  X(RxPayloadBytes, 170)               \
  X(TxHeaderBytes, 180)                \
  X(TxPayloadBytes, 190)               \
  X(CurrentReceiverWindow, 200)        \
  X(MinimumReceiverWindow, 210)        \
  X(MaximumReceiverWindow, 220)        \
  X(CurrentCongestionWindow, 230)      \
  X(CurrentFlightSize, 232)            \
  X(MinimumCongestionWindow, 240)      \
  X(MinimumFlightSize, 242)            \
  X(MaximumCongestionWindow, 250)      \
  X(MaximumFlightSize, 252)            \
  X(CurrentSlowStartThreshold, 260)    \
  X(MinimumSlowStartThreshold, 270)    \
  X(MaximumSlowStartThreshold, 280)    \
  X(RxtFast, 290)                      \
  X(RxtExpired, 300)                   \
  X(CurrentRoundTripTime, 310)         \
  X(AverageRoundTripTime, 312)         \
  X(MinimumRoundTripTime, 320)         \
  X(MaximumRoundTripTime, 330)         \
  X(TimeLastReceived, 340)             \
  X(TimeLastSent, 350)                 \
  X(TimeSynReceived, 360)              \
  X(NumSynReceived, 362)               \
  X(TimeSynSent, 370)                  \
  X(NumSynSent, 372)                   \
  X(TimeEstablished, 380)              \
  X(TimeFinReceived, 390)              \
  X(NumFinReceived, 392)               \
  X(TimeFinSent, 400)                  \
  X(NumFinSent, 402)                   \
  X(ConnectionState, 410)              \
  X(IntervalDuration, 420)

// Turns X(name, id) into "name = id,"; the trailing comma lets two expanded lists sit back to back
// in one enum. The macro is undefined at the end of this header, while the X lists stay defined.
#define QUORVANE_COUNTER_ENUMERATOR(name, id) name = id,

namespace Quorvane {
namespace Communication {

// Ids of a capture's status.
enum class StatusInfoId : int32_t { QUORVANE_STATUS_INFO_IDS(QUORVANE_COUNTER_ENUMERATOR) };
// The name, or "StatusInfoId(<id>)" for any other id.
std::string toString(StatusInfoId id);

namespace Frame {
// Base ids 100 to 160 plus IntervalDuration = 170, with an int32_t underlying type so a value
// casts straight to the tables' ids.
enum class CounterId : int32_t {
  QUORVANE_BASE_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR) QUORVANE_INTERVAL_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
};
// The name, or "Frame.CounterId(<id>)" for any other id.
std::string toString(CounterId id);
}  // namespace Frame

namespace Trigger {
// Same enumerators and values as Frame::CounterId, but a distinct type, so overload resolution
// picks this kind's toString and its own fallback text.
enum class CounterId : int32_t {
  QUORVANE_BASE_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR) QUORVANE_INTERVAL_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
};
// The name, or "Trigger::CounterId(<id>)" for any other id.
std::string toString(CounterId id);
}  // namespace Trigger

namespace Stream {
// Also identical in values to Frame::CounterId; only the text for an unlisted id differs.
enum class CounterId : int32_t {
  QUORVANE_BASE_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR) QUORVANE_INTERVAL_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
};
// The name, or "UNKNOWN" for any other id.
std::string toString(CounterId id);
}  // namespace Stream

// The kinds below print any other id as "CounterId(<id>)".
namespace LatencyBasic {
// Enumerators 100 to 160 from the base, then 170 to 220; toString(CounterId{190}) gives
// "MaximumLatency".
enum class CounterId : int32_t {
  QUORVANE_BASE_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
      QUORVANE_LATENCY_BASIC_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
};
std::string toString(CounterId id);
}  // namespace LatencyBasic

namespace LatencyDistribution {
// Base ids followed by 170 to 290; the names at 270 and 280 also appear in the trigger size list,
// but with different values.
enum class CounterId : int32_t {
  QUORVANE_BASE_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
      QUORVANE_LATENCY_DISTRIBUTION_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
};
std::string toString(CounterId id);
}  // namespace LatencyDistribution

namespace OutOfSequence {
enum class CounterId : int32_t {
  QUORVANE_BASE_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
      QUORVANE_OUT_OF_SEQUENCE_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
};
std::string toString(CounterId id);
}  // namespace OutOfSequence

namespace TriggerSizeDistribution {
enum class CounterId : int32_t {
  QUORVANE_BASE_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
      QUORVANE_TRIGGER_SIZE_DISTRIBUTION_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR)
};
std::string toString(CounterId id);
}  // namespace TriggerSizeDistribution

// Multi-session HTTP counters; written to a stream rather than returned.
namespace HTTPMulti {
// Not combined with the base list; its 100 and 120 mean Timestamp and Finished, not the base's
// PacketCount and Timestamp.
enum class CounterId : int32_t { QUORVANE_HTTP_MULTI_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR) };
std::ostream& operator<<(std::ostream& out, CounterId id);
}  // namespace HTTPMulti

// TCP session counters; written to a stream rather than returned.
namespace TCP {
// Also stands alone: its 100 is TimeSnapshotCreated and its 420 is IntervalDuration.
enum class CounterId : int32_t { QUORVANE_TCP_COUNTER_IDS(QUORVANE_COUNTER_ENUMERATOR) };
std::ostream& operator<<(std::ostream& out, CounterId id);
}  // namespace TCP

}  // namespace Communication
}  // namespace Quorvane

#undef QUORVANE_COUNTER_ENUMERATOR

#endif  // QUORVANE_RPC_COUNTER_IDS_H_
