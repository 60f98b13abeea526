/*
 * Creates a frame's counter history and fills it with one fetch at once, so a new history already
 * holds the server's samples.
 */
#include "api/tx/frame_result_history.h"

namespace API {

FrameResultHistory::FrameResultHistory(AbstractObject* frame, const Quorvane::RPC::AbstractClientObject& remote)
    : CounterHistory(frame, "FrameResultHistory", remote) {
  RefreshSingle();
}

FrameResultHistory::~FrameResultHistory() noexcept(false) = default;

}  // namespace API
