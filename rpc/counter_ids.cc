/*
 * Turns counter ids back into the names of their enumerators for printing. The name tables are
 * expanded from the same X lists as the enums in counter_ids.h. Each kind's toString or operator<<
 * picks a NameSet made of its own table plus, for most kinds, the shared base table. nameOr
 * searches that set and falls back to a prefixed decimal id.
 */
#include "rpc/counter_ids.h"

#include <cstddef>
#include <iterator>

namespace Quorvane {
namespace Communication {
namespace {

struct CounterName {
  int32_t id;
  const char* name;
};

// Stringizes the enumerator's spelling, so a table entry reads exactly as the enum member; the
// field order {id, name} matches CounterName.
#define QUORVANE_COUNTER_NAME(name, id) {id, #name},

constexpr CounterName kBaseNames[] = {QUORVANE_BASE_COUNTER_IDS(QUORVANE_COUNTER_NAME)};
constexpr CounterName kStatusInfoNames[] = {QUORVANE_STATUS_INFO_IDS(QUORVANE_COUNTER_NAME)};
constexpr CounterName kIntervalNames[] = {QUORVANE_INTERVAL_COUNTER_IDS(QUORVANE_COUNTER_NAME)};
constexpr CounterName kLatencyBasicNames[] = {QUORVANE_LATENCY_BASIC_COUNTER_IDS(QUORVANE_COUNTER_NAME)};
constexpr CounterName kLatencyDistributionNames[] = {
    QUORVANE_LATENCY_DISTRIBUTION_COUNTER_IDS(QUORVANE_COUNTER_NAME)};
constexpr CounterName kOutOfSequenceNames[] = {QUORVANE_OUT_OF_SEQUENCE_COUNTER_IDS(QUORVANE_COUNTER_NAME)};
constexpr CounterName kTriggerSizeDistributionNames[] = {
    QUORVANE_TRIGGER_SIZE_DISTRIBUTION_COUNTER_IDS(QUORVANE_COUNTER_NAME)};
constexpr CounterName kHttpMultiNames[] = {QUORVANE_HTTP_MULTI_COUNTER_IDS(QUORVANE_COUNTER_NAME)};
constexpr CounterName kTcpNames[] = {QUORVANE_TCP_COUNTER_IDS(QUORVANE_COUNTER_NAME)};

#undef QUORVANE_COUNTER_NAME

// A kind's names: its own list, searched after the shared base list when the
// kind uses it.
struct NameSet {
  const CounterName* own;
  size_t ownCount;
  bool withBase;
};

template <size_t N>
constexpr NameSet withBase(const CounterName (&own)[N]) {
  return NameSet{own, N, true};
}
template <size_t N>
constexpr NameSet alone(const CounterName (&own)[N]) {
  return NameSet{own, N, false};
}

// Linear scan returning the first entry with a matching id, or nullptr when none matches or count
// is zero.
const char* find(const CounterName* names, size_t count, int32_t id) {
  for (size_t i = 0; i < count; ++i) {
    if (names[i].id == id) return names[i].name;
  }
  return nullptr;
}

// Searches the base table first; the own tables used with it start at 170, above the base's
// highest id of 160, so no id is found in both.
const char* find(const NameSet& set, int32_t id) {
  const char* name = set.withBase ? find(kBaseNames, std::size(kBaseNames), id) : nullptr;
  return name != nullptr ? name : find(set.own, set.ownCount, id);
}

// The name of `id`, or `prefix`, the id in decimal and ")".
template <class Id>
std::string nameOr(const NameSet& set, Id id, const char* prefix) {
  // The enum's underlying int32_t value is what the tables hold; for an unlisted id such as
  // LatencyBasic 175 this gives "CounterId(175)".
  const auto value = static_cast<int32_t>(id);
  const char* name = find(set, value);
  return name != nullptr ? std::string(name) : prefix + std::to_string(value) + ")";
}

constexpr const char kPlainPrefix[] = "CounterId(";

}  // namespace

// StatusInfoId does not take the base table, so 120 prints ErrorCount rather than the base's
// Timestamp.
std::string toString(StatusInfoId id) { return nameOr(alone(kStatusInfoNames), id, "StatusInfoId("); }

namespace Frame {
std::string toString(CounterId id) { return nameOr(withBase(kIntervalNames), id, "Frame.CounterId("); }
}  // namespace Frame

namespace Trigger {
std::string toString(CounterId id) { return nameOr(withBase(kIntervalNames), id, "Trigger::CounterId("); }
}  // namespace Trigger

namespace Stream {
// Unlike the other kinds, an unknown stream id prints a fixed text without the number.
std::string toString(CounterId id) {
  const char* name = find(withBase(kIntervalNames), static_cast<int32_t>(id));
  return name != nullptr ? name : "UNKNOWN";
}
}  // namespace Stream

namespace LatencyBasic {
std::string toString(CounterId id) { return nameOr(withBase(kLatencyBasicNames), id, kPlainPrefix); }
}  // namespace LatencyBasic

namespace LatencyDistribution {
std::string toString(CounterId id) { return nameOr(withBase(kLatencyDistributionNames), id, kPlainPrefix); }
}  // namespace LatencyDistribution

namespace OutOfSequence {
std::string toString(CounterId id) { return nameOr(withBase(kOutOfSequenceNames), id, kPlainPrefix); }
}  // namespace OutOfSequence

namespace TriggerSizeDistribution {
std::string toString(CounterId id) { return nameOr(withBase(kTriggerSizeDistributionNames), id, kPlainPrefix); }
}  // namespace TriggerSizeDistribution

namespace HTTPMulti {
// Defined in the enum's namespace so argument-dependent lookup finds it when a
// HTTPMulti::CounterId is streamed.
std::ostream& operator<<(std::ostream& out, CounterId id) {
  return out << nameOr(alone(kHttpMultiNames), id, kPlainPrefix);
}
}  // namespace HTTPMulti

namespace TCP {
std::ostream& operator<<(std::ostream& out, CounterId id) { return out << nameOr(alone(kTcpNames), id, kPlainPrefix); }
}  // namespace TCP

}  // namespace Communication
}  // namespace Quorvane
