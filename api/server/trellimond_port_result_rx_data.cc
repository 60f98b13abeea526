/*
 * Backs one receive view with a copy of a counter table and a counter type. Every getter looks up
 * one fixed counter id in that table, so nothing is sent to the server. PortRxViews builds the
 * views and overwrites their tables through CountersSet on refresh, so a handle keeps showing the
 * latest counters. Initialize exposes the same getters as printable attributes, wrapped as sizes
 * or durations.
 */
#include "api/server/trellimond_port_result_rx_data.h"

#include "api/base/units.h"

namespace API {

namespace {

// Ids of the counters in the server's counter table; the history's kTimestamp uses the same 120 to
// order its samples.
enum PortCounterId : uint32_t {
  kPacketCount = 100,
  kByteCount = 110,
  kTimestamp = 120,
  kTimestampFirst = 130,
  kTimestampLast = 140,
  kFramesizeMinimum = 150,
  kFramesizeMaximum = 160,
  kIntervalDuration = 170,
};

// The frame check sequence that the byte counter leaves out, per frame.
constexpr int64_t kCrcBytes = 4;

}  // namespace

struct TrellimondPortResultRxData::Impl {
  CounterType type;
  CounterTable counters;
};

std::string TrellimondPortResultRxData::ConvertCounterType(CounterType type) {
  switch (type) {
    case RxBroadcast:
      return "RxBroadcast";
    case RxUnicast:
      return "RxUnicast";
    case RxAll:
      return "RxAll";
  }
  return "UNKNOWN";
}

TrellimondPortResultRxData::TrellimondPortResultRxData(MetaData* parent, CounterType type,
                                                       const CounterTable& counters)
    : AbstractObject(parent, "TrellimondPortResultRxData"), impl_(new Impl{type, counters}) {}

TrellimondPortResultRxData::~TrellimondPortResultRxData() noexcept(false) = default;

TrellimondPortResultRxData::CounterType TrellimondPortResultRxData::CounterTypeGet() const { return impl_->type; }

// CounterTable::Get throws for an id the table lacks, so each getter fails on its own counter
// only.
int64_t TrellimondPortResultRxData::Counter(uint32_t id) const { return impl_->counters.Get(id); }

int64_t TrellimondPortResultRxData::PacketCountGet() const { return Counter(kPacketCount); }

int64_t TrellimondPortResultRxData::ByteCountGet() const { return Counter(kByteCount); }

// Example: 1000 bytes over 10 frames give 1000 + 4 * 10 = 1040; if either counter is missing, its
// lookup throws before any sum.
int64_t TrellimondPortResultRxData::ByteCountWithCRCGet() const {
  // Unsigned arithmetic: counters come from the peer, and a signed overflow
  // would be undefined; the result wraps instead.
  const uint64_t bytes = static_cast<uint64_t>(Counter(kByteCount));
  const uint64_t frames = static_cast<uint64_t>(Counter(kPacketCount));
  return static_cast<int64_t>(bytes + static_cast<uint64_t>(kCrcBytes) * frames);
}

int64_t TrellimondPortResultRxData::TimestampGet() const { return Counter(kTimestamp); }

int64_t TrellimondPortResultRxData::TimestampFirstGet() const { return Counter(kTimestampFirst); }

int64_t TrellimondPortResultRxData::TimestampLastGet() const { return Counter(kTimestampLast); }

int32_t TrellimondPortResultRxData::FramesizeMinimumGet() const {
  return static_cast<int32_t>(Counter(kFramesizeMinimum));
}

int32_t TrellimondPortResultRxData::FramesizeMaximumGet() const {
  return static_cast<int32_t>(Counter(kFramesizeMaximum));
}

int64_t TrellimondPortResultRxData::IntervalDurationGet() const { return Counter(kIntervalDuration); }

// Replaces the whole table, so a counter absent from the new table becomes unavailable even if the
// old one had it.
void TrellimondPortResultRxData::CountersSet(const CounterTable& counters) { impl_->counters = counters; }

bool TrellimondPortResultRxData::Initialize() {
  // The attributes hold getters, not values, so they show the table that is current when they are
  // read.
  AttributeRegister("Counter.Type", [this] { return ConvertCounterType(CounterTypeGet()); });
  AttributeRegister("PacketCount", &TrellimondPortResultRxData::PacketCountGet);
  AttributeRegister("ByteCount", [this] { return DataSize(ByteCountGet()); });
  AttributeRegister("ByteCount.WithCRC", [this] { return DataSize(ByteCountWithCRCGet()); });
  AttributeRegister("Timestamp", [this] { return Duration(TimestampGet()); });
  AttributeRegister("Timestamp.First", [this] { return Duration(TimestampFirstGet()); });
  AttributeRegister("Timestamp.Last", [this] { return Duration(TimestampLastGet()); });
  AttributeRegister("Framesize.Minimum", [this] { return DataSize(FramesizeMinimumGet()); });
  AttributeRegister("Framesize.Maximum", [this] { return DataSize(FramesizeMaximumGet()); });
  AttributeRegister("Interval.Duration", [this] { return Duration(IntervalDurationGet()); });
  return true;
}

bool TrellimondPortResultRxData::Finalize() {
  // Releases the type and the copied table together.
  impl_.reset();
  return true;
}

}  // namespace API
