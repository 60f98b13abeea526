#ifndef TRELLIMOND_API_BASE_TABLE_RESULT_COUNTERS_H_
#define TRELLIMOND_API_BASE_TABLE_RESULT_COUNTERS_H_

// TableResultCounters<Table, Interface>: the operations of ResultCounters
// answered from a counter table (BasicCounterTable) that the result keeps:
// the ids every counting family shares, 100 (PacketCount) to 160
// (FramesizeMaximum). An absent counter throws
// PrivateExceptions::CounterUnavailable with the table's name for it. The
// result fills the table itself. `Interface` is ResultCounters or an
// interface derived from it, whose further operations the result adds.
//
// Thread-safety: as the result (caller's thread).

#include <cstdint>

#include "api/base/result_counters.h"

namespace API {

// The counter ids that every counting family shares.
namespace CounterId {
constexpr uint32_t kPacketCount = 100;
constexpr uint32_t kByteCount = 110;
constexpr uint32_t kTimestamp = 120;
constexpr uint32_t kTimestampFirst = 130;
constexpr uint32_t kTimestampLast = 140;
constexpr uint32_t kFramesizeMinimum = 150;
constexpr uint32_t kFramesizeMaximum = 160;
}  // namespace CounterId

template <class Table, class Interface = ResultCounters>
class TableResultCounters : public Interface {
 public:
  int64_t TimestampGet() const override { return counters_.Get(CounterId::kTimestamp); }
  int64_t TimestampFirstGet() const override { return counters_.Get(CounterId::kTimestampFirst); }
  int64_t TimestampLastGet() const override { return counters_.Get(CounterId::kTimestampLast); }
  int64_t PacketCountGet() const override { return counters_.Get(CounterId::kPacketCount); }
  int64_t ByteCountGet() const override { return counters_.Get(CounterId::kByteCount); }
  // The low 32 bits, signed.
  int32_t FramesizeMaximumGet() const override {
    return static_cast<int32_t>(counters_.Get(CounterId::kFramesizeMaximum));
  }
  int32_t FramesizeMinimumGet() const override {
    return static_cast<int32_t>(counters_.Get(CounterId::kFramesizeMinimum));
  }

  // The table as last stored.
  const Table& CountersGet() const { return counters_; }

 protected:
  TableResultCounters() = default;
  explicit TableResultCounters(const Table& counters) : counters_(counters) {}
  ~TableResultCounters() override = default;

  Table counters_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_TABLE_RESULT_COUNTERS_H_
