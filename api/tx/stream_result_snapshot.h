#ifndef TRELLIMOND_API_TX_STREAM_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_TX_STREAM_RESULT_SNAPSHOT_H_

// The latest transmit counters of a stream ("Stream.GetCounters"). The
// stream creates it on its first ResultGet (which fetches once) and owns
// it; it changes only when refreshed, alone or batched with
// "Stream.GetCounters/Batch", and when the stream's ResultClear clears it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_snapshot.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/stream.h"
#include "api/tx/transmit_counters.h"

namespace API {
class StreamResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::StreamResultSnapshot, "class API::StreamResultSnapshot")

namespace API {

/// The latest transmit counters of a stream, as its last refresh brought
/// them (AbstractObject.Refresh, or a refresh of many results at once).
/// Reading a counter sends nothing.
class StreamResultSnapshot
    : public CounterSnapshot<StreamResultSnapshot, Quorvane::Communication::Stream::StreamResult,
                             Quorvane::Communication::Stream::GetCounters, kTransmitIntervalDuration>,
      public proxy::Proxiable<StreamResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(StreamResultSnapshot)

 public:
  // The snapshot of the stream `stream` (its parent), whose client and id
  // (`remote`, borrowed) carry the commands; fetches once. A reply without
  // the interval duration takes `interval_duration` (the stream's history's
  // interval) when given. Throws what the fetch throws. Only streams
  // construct it.
  StreamResultSnapshot(AbstractObject* stream, const Quorvane::RPC::AbstractClientObject& remote,
                       IntervalDurationSource interval_duration);
  ~StreamResultSnapshot() noexcept(false) override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_STREAM_RESULT_SNAPSHOT_H_
