#ifndef TRELLIMOND_FUZZ_LOOPBACK_CLIENT_H_
#define TRELLIMOND_FUZZ_LOOPBACK_CLIENT_H_

// The client that the reply harnesses hand to the reply checkers, which use
// it for its exception translator only: connected on first use to a
// stand-in server on 127.0.0.1, it sends nothing more. Both live until the
// process ends (never destroyed, so that no input pays for a connection and
// nothing is torn down while libFuzzer exits).
//
// Thread-safety: the first call must not race another.

#include "rpc/client.h"

namespace fuzz {

Quorvane::RPC::Client& loopbackClient();

}  // namespace fuzz

#endif  // TRELLIMOND_FUZZ_LOOPBACK_CLIENT_H_
