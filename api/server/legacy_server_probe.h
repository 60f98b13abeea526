#ifndef TRELLIMOND_API_SERVER_LEGACY_SERVER_PROBE_H_
#define TRELLIMOND_API_SERVER_LEGACY_SERVER_PROBE_H_

// Tells a server of the older, incompatible kind from an unreachable host
// after a connection has failed: the older servers accept TCP connections on
// port 9001. The root runs the probe when adding a server fails with a
// connection error other than a time-out, and reports
// TrellimondServerIncompatible when it succeeds.
//
// Thread-safety: keeps no state; any thread. Blocks the calling thread for
// the name lookup and at most the connect time-out.

#include <cstdint>
#include <string>

namespace API {

// The TCP port on which the older servers listen.
constexpr uint16_t kLegacyServerPort = 9001;

// Resolves `host` with the service `port` (any family, stream sockets, TCP,
// only families for which the local machine has an address), connects to the
// first address only, closes the socket again and returns true. No byte is
// sent or read. Returns false when the name does not resolve, the connection
// is refused or fails, or it has not been made within `timeout` (nanoseconds,
// applied as the connection of a server applies it: whole seconds, 10 s
// below one second). Errors other than system errors propagate.
bool LegacyServerProbe(const std::string& host, int64_t timeout, uint16_t port = kLegacyServerPort);

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_LEGACY_SERVER_PROBE_H_
