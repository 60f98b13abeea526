/*
 * Constructs a stream's counter history through CounterHistory and fetches its samples once, so
 * any error from that fetch leaves the constructor.
 */
#include "api/tx/stream_result_history.h"

namespace API {

StreamResultHistory::StreamResultHistory(AbstractObject* stream, const Quorvane::RPC::AbstractClientObject& remote)
    : CounterHistory(stream, "StreamResultHistory", remote) {
  RefreshSingle();
}

StreamResultHistory::~StreamResultHistory() noexcept(false) = default;

}  // namespace API
