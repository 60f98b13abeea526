#ifndef TRELLIMOND_API_TX_FRAME_RESULT_HISTORY_H_
#define TRELLIMOND_API_TX_FRAME_RESULT_HISTORY_H_

// The transmit counters that the server sampled for a frame
// ("Frame.GetHistoryCounters"), as two lists of FrameResultData, merged as
// CounterHistory says. The frame creates it on its first ResultHistoryGet
// (which fetches once) and owns it; it changes only when refreshed (alone
// or batched with "Frame.GetHistoryCounters/Batch"), by its setters, Clear
// and the frame's ResultClear.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/counter_history.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/frame.h"
#include "api/tx/frame_result_data.h"

namespace API {
class FrameResultHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameResultHistory, "class API::FrameResultHistory")

namespace API {

// The frame's commands of its history.
struct FrameHistoryCommands {
  using Refresh = Quorvane::Communication::Frame::GetHistoryCounters;
  using GetIntervalDuration = Quorvane::Communication::Frame::GetIntervalDuration;
  using SetIntervalDuration = Quorvane::Communication::Frame::SetIntervalDuration;
  using GetBufferLength = Quorvane::Communication::Frame::GetIntervalBufferLength;
  using SetBufferLength = Quorvane::Communication::Frame::SetIntervalBufferLength;
};

/// The samples that the server took of a frame's transmit counters per
/// sampling interval: cumulative ones (running totals) and interval ones,
/// each list oldest first. Each refresh (AbstractObject.Refresh) brings the
/// samples the server kept since; the history keeps them all until Clear.
class FrameResultHistory : public CounterHistory<FrameResultHistory, FrameResultData, FrameHistoryCommands>,
                            public proxy::Proxiable<FrameResultHistory> {
  TRELLIMOND_OBJECT_TYPE(FrameResultHistory)

 public:
  // The history of the frame `frame` (its parent), whose client and id
  // (`remote`, borrowed) carry the commands; fetches once. Throws what the
  // fetch throws. Only frames construct it.
  FrameResultHistory(AbstractObject* frame, const Quorvane::RPC::AbstractClientObject& remote);
  ~FrameResultHistory() noexcept(false) override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_RESULT_HISTORY_H_
