#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_RX_DATA_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_RX_DATA_H_

// One view of a port's receive counters (see the class comment). The holder
// overwrites the counters in place when it is refreshed.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/counter_table.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace API {
class TrellimondPortResultRxData;
class PortRxViews;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondPortResultRxData, "class API::TrellimondPortResultRxData")

namespace API {

/// One view of a port's receive counters, of which a snapshot or a history
/// sample holds three: the unicast counters, the broadcast counters, or all
/// frames, combined from the two (counts and bytes summed, the earliest
/// first and the latest last timestamp, the smallest minimum and the largest
/// maximum frame size; a count, byte count or timestamp that neither
/// reports is 0, a missing interval duration is the port's sampling
/// interval). Its holder owns it and updates it in place when it is
/// refreshed; the view ends with its holder, or when a snapshot is cleared.
/// Its getters send nothing; each raises DomainError ("The counter <name>
/// is unavailable") for a counter that the server did not report.
class TrellimondPortResultRxData : public AbstractObject, public proxy::Proxiable<TrellimondPortResultRxData> {
  TRELLIMOND_OBJECT_TYPE(TrellimondPortResultRxData)

 public:
  enum CounterType : int { RxBroadcast = 0, RxUnicast = 1, RxAll = 2 };

  // "RxBroadcast", "RxUnicast", "RxAll"; "UNKNOWN" for any other number.
  static std::string ConvertCounterType(CounterType type);

  // A view of `type` holding `counters`, child of `parent` (the snapshot or
  // sample that holds it).
  TrellimondPortResultRxData(MetaData* parent, CounterType type, const CounterTable& counters);
  ~TrellimondPortResultRxData() noexcept(false) override;

  CounterType CounterTypeGet() const;

  // Each getter reads one counter (its id in the wire's counter table is
  // given); a counter the table lacks throws
  // PrivateExceptions::CounterUnavailable with the counter's name.

  /// The number of frames received (counter 100).
  ///
  /// :return: the number of frames
  /// :rtype: int
  /// :raises DomainError: "The counter PacketCount is unavailable" when the
  ///     server did not report it
  int64_t PacketCountGet() const;
  /// The bytes received, without the 4-byte frame check sequence of each
  /// frame (counter 110).
  ///
  /// :return: bytes
  /// :rtype: int
  /// :raises DomainError: "The counter ByteCount is unavailable" when the
  ///     server did not report it
  int64_t ByteCountGet() const;
  /// The bytes received, with the 4-byte frame check sequence of each frame:
  /// ByteCountGet() + 4 * PacketCountGet().
  ///
  /// :return: bytes
  /// :rtype: int
  /// :raises DomainError: "The counter ByteCount is unavailable" or "The
  ///     counter PacketCount is unavailable" when the server did not report
  ///     one of them
  int64_t ByteCountWithCRCGet() const;
  /// When the server read the counters (counter 120).
  ///
  /// :return: nanoseconds on the server's clock
  /// :rtype: int
  /// :raises DomainError: "The counter Timestamp is unavailable" when the
  ///     server did not report it
  int64_t TimestampGet() const;
  /// When the first of the frames counted was received (counter 130).
  ///
  /// :return: nanoseconds on the server's clock
  /// :rtype: int
  /// :raises DomainError: "The counter TimestampFirst is unavailable" when
  ///     the server did not report it (it may leave it out while no frame
  ///     has been counted)
  int64_t TimestampFirstGet() const;
  /// When the last of the frames counted was received (counter 140).
  ///
  /// :return: nanoseconds on the server's clock
  /// :rtype: int
  /// :raises DomainError: "The counter TimestampLast is unavailable" when
  ///     the server did not report it (it may leave it out while no frame
  ///     has been counted)
  int64_t TimestampLastGet() const;
  /// The size of the smallest frame counted (counter 150).
  ///
  /// :return: bytes
  /// :rtype: int
  /// :raises DomainError: "The counter FramesizeMinimum is unavailable"
  ///     when the server did not report it (it may leave it out while no
  ///     frame has been counted)
  int32_t FramesizeMinimumGet() const;
  /// The size of the largest frame counted (counter 160).
  ///
  /// :return: bytes
  /// :rtype: int
  /// :raises DomainError: "The counter FramesizeMaximum is unavailable"
  ///     when the server did not report it (it may leave it out while no
  ///     frame has been counted)
  int32_t FramesizeMaximumGet() const;
  /// The length of the interval the counters cover (counter 170).
  ///
  /// :return: nanoseconds
  /// :rtype: int
  /// :raises DomainError: "The counter IntervalDuration is unavailable"
  ///     when the server did not report it
  int64_t IntervalDurationGet() const;

 protected:
  // Registers "Counter.Type", then the counters' attributes. Returns true.
  bool Initialize() override;
  // Releases the record. Returns true.
  bool Finalize() override;

 private:
  // The holder replaces the counters on refresh.
  friend class PortRxViews;
  void CountersSet(const CounterTable& counters);

  int64_t Counter(uint32_t id) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_RX_DATA_H_
