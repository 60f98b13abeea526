#ifndef TRELLIMOND_API_TX_STREAM_RESULT_HISTORY_H_
#define TRELLIMOND_API_TX_STREAM_RESULT_HISTORY_H_

// The transmit counters that the server sampled for a stream
// ("Stream.GetHistoryCounters"), as two lists of StreamResultData, merged as
// CounterHistory says. The stream creates it on its first ResultHistoryGet
// (which fetches once) and owns it; it changes only when refreshed (alone
// or batched with "Stream.GetHistoryCounters/Batch"), by its setters, Clear
// and the stream's ResultClear.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_history.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/stream.h"
#include "api/tx/stream_result_data.h"

namespace API {
class StreamResultHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::StreamResultHistory, "class API::StreamResultHistory")

namespace API {

// The stream's commands of its history.
struct StreamHistoryCommands {
  using Refresh = Quorvane::Communication::Stream::GetHistoryCounters;
  using GetIntervalDuration = Quorvane::Communication::Stream::GetIntervalDuration;
  using SetIntervalDuration = Quorvane::Communication::Stream::SetIntervalDuration;
  using GetBufferLength = Quorvane::Communication::Stream::GetIntervalBufferLength;
  using SetBufferLength = Quorvane::Communication::Stream::SetIntervalBufferLength;
};

/// The samples that the server took of a stream's transmit counters per
/// sampling interval: cumulative ones (running totals) and interval ones,
/// each list oldest first. Each refresh (AbstractObject.Refresh) brings the
/// samples the server kept since; the history keeps them all until Clear.
class StreamResultHistory : public CounterHistory<StreamResultHistory, StreamResultData, StreamHistoryCommands>,
                            public proxy::Proxiable<StreamResultHistory> {
  TRELLIMOND_OBJECT_TYPE(StreamResultHistory)

 public:
  // The history of the stream `stream` (its parent), whose client and id
  // (`remote`, borrowed) carry the commands; fetches once. Throws what the
  // fetch throws. Only streams construct it.
  StreamResultHistory(AbstractObject* stream, const Quorvane::RPC::AbstractClientObject& remote);
  ~StreamResultHistory() noexcept(false) override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_STREAM_RESULT_HISTORY_H_
