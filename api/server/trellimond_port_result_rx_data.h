#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_RX_DATA_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_RESULT_RX_DATA_H_

// One view of a port's receive counters, as a snapshot or a history sample
// holds three of them: the unicast counters, the broadcast counters, or
// "all", combined from the two. The holder overwrites the counters in place
// when it is refreshed, so a view pointer stays valid across refreshes.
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

  // Each getter reads one counter; a counter the table lacks throws
  // PrivateExceptions::CounterUnavailable with the counter's name.
  int64_t PacketCountGet() const;        // 100
  int64_t ByteCountGet() const;          // 110
  // 110 + 4 bytes of frame check sequence per frame (100).
  int64_t ByteCountWithCRCGet() const;
  int64_t TimestampGet() const;          // 120, ns
  int64_t TimestampFirstGet() const;     // 130, ns
  int64_t TimestampLastGet() const;      // 140, ns
  int32_t FramesizeMinimumGet() const;   // 150, bytes
  int32_t FramesizeMaximumGet() const;   // 160, bytes
  int64_t IntervalDurationGet() const;   // 170, ns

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
