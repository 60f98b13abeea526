#ifndef TRELLIMOND_SIM_RX_TOTALS_H_
#define TRELLIMOND_SIM_RX_TOTALS_H_

// Frame counters over some span of time (what a port received in one
// direction, unicast or broadcast; what a stream or frame sent), and their
// counter table as a server reports it: LIST[INT32 ids, INT64 values] in
// ascending id order. The first and last frame times and the frame sizes are
// reported only once a frame has been counted.
//
// Thread-safety: a value type.

#include <cstdint>
#include <optional>
#include <vector>

#include "rpc/recursive_attribute.h"

namespace sim {

struct RxTotals {
  // Counter ids of a port's receive counters.
  static constexpr int32_t kPacketCount = 100;
  static constexpr int32_t kByteCount = 110;
  static constexpr int32_t kTimestamp = 120;
  static constexpr int32_t kTimestampFirst = 130;
  static constexpr int32_t kTimestampLast = 140;
  static constexpr int32_t kFramesizeMinimum = 150;
  static constexpr int32_t kFramesizeMaximum = 160;
  static constexpr int32_t kIntervalDuration = 170;

  int64_t packets = 0;
  int64_t bytes = 0;
  std::optional<int64_t> first;  // ns
  std::optional<int64_t> last;   // ns
  std::optional<int32_t> minimumSize;
  std::optional<int32_t> maximumSize;

  // Adds frames that arrived after those already counted.
  void add(const RxTotals& later);
  // Adds frames of the same span (another stream's, for example): the
  // earliest first and the latest last time win.
  void merge(const RxTotals& other);

  // The counter table with `timestamp` (120) and `interval_duration` (170).
  Quorvane::RPC::RecursiveAttribute table(int64_t timestamp, int64_t interval_duration) const;
  // Appends counters 100 to 160 (120: `timestamp`) to a table being built.
  void appendTo(int64_t timestamp, std::vector<int>& ids, std::vector<int64_t>& values) const;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_RX_TOTALS_H_
