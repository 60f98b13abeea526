#ifndef TRELLIMOND_API_SERVER_CONNECT_TIMEOUT_H_
#define TRELLIMOND_API_SERVER_CONNECT_TIMEOUT_H_

// The connect time-out of a server or hub: callers give it in nanoseconds,
// the connection takes whole seconds (below one second it waits 10 s, see
// Quorvane::RPC::connectTimeout).
//
// Thread-safety: keeps no state; any thread.

#include <cstdint>

namespace API {

// `nanoseconds` / 1000000000, truncated toward zero. A quotient that does
// not fit a 32-bit count of seconds is clamped to the nearest one that does
// (about 68 years either way), where a plain narrowing would wrap around to
// an unrelated, possibly tiny, time-out.
int32_t ConnectTimeoutSeconds(int64_t nanoseconds);

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_CONNECT_TIMEOUT_H_
