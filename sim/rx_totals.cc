/*
 * Implements the accumulation of frame counters and the building of their counter table. add() and
 * merge() share a saturating sum for the counts and an optional-aware combination for the times
 * and sizes; merge() runs add() and then recomputes the first time. appendTo() writes only the
 * counters that are set, in ascending id order, and table() puts the interval duration last so the
 * order still holds.
 */
#include "sim/rx_totals.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace sim {

namespace rpc = Quorvane::RPC;

namespace {

// An empty `other` leaves `into` as it is, an empty `into` takes `other`, and when both are set
// `pick` chooses.
template <class T, class Pick>
void combine(std::optional<T>& into, const std::optional<T>& other, Pick pick) {
  if (other) into = into ? pick(*into, *other) : *other;
}

// Counters saturate rather than wrap (both operands are non-negative).
int64_t saturatingSum(int64_t a, int64_t b) {
  constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
  // For example, a = max - 5 and b = 10 gives max instead of wrapping to a negative value.
  return b > kMaximum - a ? kMaximum : a + b;
}

}  // namespace

void RxTotals::add(const RxTotals& later) {
  packets = saturatingSum(packets, later.packets);
  bytes = saturatingSum(bytes, later.bytes);
  // Later frames cannot arrive earlier, so an existing first time is kept and `later.first` is
  // taken only when nothing has been counted yet.
  if (!first) first = later.first;
  combine(last, later.last, [](int64_t a, int64_t b) { return std::max(a, b); });
  combine(minimumSize, later.minimumSize, [](int32_t a, int32_t b) { return std::min(a, b); });
  combine(maximumSize, later.maximumSize, [](int32_t a, int32_t b) { return std::max(a, b); });
}

void RxTotals::merge(const RxTotals& other) {
  // add() would keep this first time, but a parallel span may have started earlier: a first time
  // of 50 merged with 30 must become 30.
  const std::optional<int64_t> earlier = first;
  add(other);
  first = earlier;
  combine(first, other.first, [](int64_t a, int64_t b) { return std::min(a, b); });
}

void RxTotals::appendTo(int64_t timestamp, std::vector<int>& ids, std::vector<int64_t>& values) const {
  // Listed in ascending id order; packets, bytes and the timestamp are always written, while the
  // other counters appear only once a frame has set them.
  const std::pair<int32_t, std::optional<int64_t>> counters[] = {
      {kPacketCount, packets},
      {kByteCount, bytes},
      {kTimestamp, timestamp},
      {kTimestampFirst, first},
      {kTimestampLast, last},
      {kFramesizeMinimum, minimumSize ? std::optional<int64_t>(*minimumSize) : std::nullopt},
      {kFramesizeMaximum, maximumSize ? std::optional<int64_t>(*maximumSize) : std::nullopt},
  };
  for (const auto& [id, value] : counters) {
    if (!value) continue;
    ids.push_back(id);
    values.push_back(*value);
  }
}

rpc::RecursiveAttribute RxTotals::table(int64_t timestamp, int64_t interval_duration) const {
  std::vector<int> ids;
  std::vector<int64_t> values;
  appendTo(timestamp, ids, values);
  // Id 170 comes after 160, so appending it last keeps the table ascending.
  ids.push_back(kIntervalDuration);
  values.push_back(interval_duration);
  return rpc::makeListAttribute({rpc::makeIntAttribute(std::move(ids)), rpc::makeInt64Attribute(std::move(values))});
}

}  // namespace sim
