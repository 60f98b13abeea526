#ifndef TRELLIMOND_API_SERVER_PORT_RX_VIEWS_H_
#define TRELLIMOND_API_SERVER_PORT_RX_VIEWS_H_

// The three views of one set of a port's receive counters (unicast,
// broadcast, and "all" combined from the two), as a snapshot or a history
// sample holds them. Rebuilding keeps the view objects and overwrites their
// counters, so pointers handed out stay valid; only Clear replaces them.
//
// The "all" view tolerates servers of older versions that report fewer
// counters: missing sums count as 0, a missing interval duration is asked
// from the server, and what looks wrong is logged at level 2.
//
// Thread-safety: not thread-safe (caller's thread), as the tree objects it
// holds.

#include <cstdint>
#include <functional>

#include "api/base/child_object.h"
#include "api/base/counter_table.h"
#include "api/server/port_rx_counters.h"
#include "api/server/trellimond_port_result_rx_data.h"

namespace API {

class PortRxViews {
 public:
  // Yields the sampling interval duration (ns) for an "all" view whose
  // tables both lack it; called only then.
  using IntervalDurationSource = std::function<int64_t()>;

  // The "all" table of `counters`, ids ascending: 100 and 110 summed, 120
  // the unicast time unless it is 0, 130 and 150 the smaller, 140 and 160
  // the larger of those present (left out when neither has them), 170 the
  // unicast duration unless it is 0, or `interval_duration()` when neither
  // has one. Warnings are logged at level 2. Throws what
  // `interval_duration` throws.
  static CounterTable CombineAll(const PortRxCounters& counters, const IntervalDurationSource& interval_duration);

  // Makes the views of `counters`, in the order unicast, broadcast, all:
  // an existing view gets the new counters; a missing one is created as a
  // child of `parent` and initialised. Throws what CombineAll throws; the
  // unicast and broadcast views have been updated then.
  void Build(MetaData* parent, const PortRxCounters& counters, const IntervalDurationSource& interval_duration);

  // Replaces the three views, in the order unicast, broadcast, all, by new
  // children of `parent` with empty tables; the old ones are finalised.
  void Clear(MetaData* parent);

  // The views (borrowed). A view not built yet throws the holder's
  // ": value not set." error.
  TrellimondPortResultRxData* AllGet() const { return all_.get(); }
  TrellimondPortResultRxData* UnicastGet() const { return unicast_.get(); }
  TrellimondPortResultRxData* BroadcastGet() const { return broadcast_.get(); }

 private:
  static void Store(ChildObject<TrellimondPortResultRxData>& view, MetaData* parent,
                    TrellimondPortResultRxData::CounterType type, const CounterTable& counters);

  ChildObject<TrellimondPortResultRxData> all_;
  ChildObject<TrellimondPortResultRxData> unicast_;
  ChildObject<TrellimondPortResultRxData> broadcast_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_PORT_RX_VIEWS_H_
