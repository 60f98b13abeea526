/*
 * Builds the unicast, broadcast and combined "all" views of one set of receive counters.
 * CombineAll walks kCombinations and asks Combine for each counter id's merged value from the two
 * tables. It collects the results in a map, so the "all" table is filled in ascending id order
 * whatever the rule order. Store either creates a view or overwrites the counters of an existing
 * one, while Clear swaps in new empty views.
 */
#include "api/server/port_rx_views.h"

#include <algorithm>
#include <map>
#include <optional>

#include "rpc/logging.h"

namespace API {

namespace {

// How one counter id merges its unicast and broadcast values into the "all" view.
enum class Rule { kSum, kTimestamp, kSmaller, kLarger, kIntervalDuration };

struct Combination {
  uint32_t id;
  Rule rule;
};

// In the order in which the rules are applied (and their warnings logged).
constexpr Combination kCombinations[] = {
    {120, Rule::kTimestamp}, {110, Rule::kSum},     {100, Rule::kSum},    {160, Rule::kLarger},
    {150, Rule::kSmaller},   {140, Rule::kLarger},  {130, Rule::kSmaller}, {170, Rule::kIntervalDuration},
};

constexpr char kOldServer[] = "An old server version is detected! Please update your server!";
// The system's own text, with two blanks after the first "!".
constexpr char kOldServerTimestamp[] = "An old server version is detected!  Please update your server!";
constexpr char kInvalidTimestamp[] =
    "Invalid unicast/broadcast timestamp received, selecting unicast timestamp. Please update your server!";
constexpr char kInvalidIntervalDuration[] =
    "Invalid unicast/broadcast interval duration received, selecting unicast interval duration. Please update "
    "your server!";

std::optional<int64_t> Find(const CounterTable& table, uint32_t id) { return table.Find(id); }

// The "all" value of one counter, or nothing when it is left out.
std::optional<int64_t> Combine(Rule rule, std::optional<int64_t> unicast, std::optional<int64_t> broadcast,
                               const PortRxViews::IntervalDurationSource& interval_duration) {
  // Absent values count as 0 in the arithmetic; `neither` tells "both missing" apart from "both
  // zero".
  const bool neither = !unicast && !broadcast;
  const int64_t u = unicast.value_or(0);
  const int64_t b = broadcast.value_or(0);
  switch (rule) {
    case Rule::kSum:
      if (neither) {
        QUORVANE_LOG(2) << kOldServer;
        return 0;
      }
      // Wraps rather than overflowing: the values come from the peer.
      return static_cast<int64_t>(static_cast<uint64_t>(u) + static_cast<uint64_t>(b));
    case Rule::kTimestamp:
      if (neither) {
        QUORVANE_LOG(2) << kOldServer;
        return 0;
      }
      // A zero on either side is taken as an old server: unicast 0 and broadcast 5 logs this
      // warning and returns 5.
      if (u == 0 || b == 0) {
        QUORVANE_LOG(2) << kOldServerTimestamp;
      }
      // Both sides nonzero but different: unicast 7 and broadcast 9 logs the warning and returns
      // 7.
      if (u != 0 && b != 0 && u != b) {
        QUORVANE_LOG(2) << kInvalidTimestamp;
      }
      return u != 0 ? u : b;
    case Rule::kSmaller:
    case Rule::kLarger:
      // When only one side reports the id, that side's value is used unchanged: unicast absent and
      // broadcast 4 gives 4.
      if (neither) return std::nullopt;
      if (!unicast) return b;
      if (!broadcast) return u;
      return rule == Rule::kSmaller ? std::min(u, b) : std::max(u, b);
    case Rule::kIntervalDuration:
      // The only place `interval_duration` is called, when neither table holds the duration, so
      // its cost and exceptions arise only then.
      if (neither) return interval_duration();
      // Unicast 0 and broadcast 0 also warns, then returns 0.
      if ((u != 0 && b != 0 && u != b) || (u == 0 && b == 0)) {
        QUORVANE_LOG(2) << kInvalidIntervalDuration;
      }
      return u != 0 ? u : b;
  }
  // Reached only for a Rule outside the enumeration.
  return std::nullopt;
}

}  // namespace

CounterTable PortRxViews::CombineAll(const PortRxCounters& counters, const IntervalDurationSource& interval_duration) {
  std::map<uint32_t, int64_t> combined;
  for (const Combination& c : kCombinations) {
    const std::optional<int64_t> value =
        Combine(c.rule, Find(counters.unicast, c.id), Find(counters.broadcast, c.id), interval_duration);
    // No value leaves the id out of the "all" table entirely, rather than storing 0.
    if (value) combined[c.id] = *value;
  }
  CounterTable all;
  for (const auto& [id, value] : combined) all.Add(id, value);
  return all;
}

void PortRxViews::Store(ChildObject<TrellimondPortResultRxData>& view, MetaData* parent,
                        TrellimondPortResultRxData::CounterType type, const CounterTable& counters) {
  // An existing view is kept and only its counters are overwritten, so pointers handed out by
  // AllGet and the other getters stay valid across rebuilds.
  if (view.empty()) {
    view.reset(new TrellimondPortResultRxData(parent, type, counters));
  } else {
    view.get()->CountersSet(counters);
  }
}

void PortRxViews::Build(MetaData* parent, const PortRxCounters& counters,
                        const IntervalDurationSource& interval_duration) {
  Store(unicast_, parent, TrellimondPortResultRxData::RxUnicast, counters.unicast);
  Store(broadcast_, parent, TrellimondPortResultRxData::RxBroadcast, counters.broadcast);
  Store(all_, parent, TrellimondPortResultRxData::RxAll, CombineAll(counters, interval_duration));
}

void PortRxViews::Clear(MetaData* parent) {
  // Unlike Store, each holder gets a new object even when one exists, so pointers handed out
  // earlier no longer refer to the current views.
  unicast_.reset(new TrellimondPortResultRxData(parent, TrellimondPortResultRxData::RxUnicast, CounterTable()));
  broadcast_.reset(new TrellimondPortResultRxData(parent, TrellimondPortResultRxData::RxBroadcast, CounterTable()));
  all_.reset(new TrellimondPortResultRxData(parent, TrellimondPortResultRxData::RxAll, CounterTable()));
}

}  // namespace API
