#ifndef TRELLIMOND_API_SERVER_REQUIRE_REMOTE_ID_H_
#define TRELLIMOND_API_SERVER_REQUIRE_REMOTE_ID_H_

// The check every creating or describing reply passes before its id names an
// object: a reply whose id node is of another kind than STRING or INT64
// yields an empty RemoteId (see Quorvane::RPC::unpackRemoteId), and an object
// built on it would send an empty id with each of its commands. Such a reply
// fails the operation instead.
//
// Thread-safety: keeps no state; any thread.

#include <string>
#include <string_view>

#include "rpc/remote_id.h"

namespace API {

// Returns `id` when it is set. Throws TechnicalError with `host` as its server
// and the info `command` + ": reply without a usable remote id" when `id` is
// empty.
const Quorvane::RPC::RemoteId& RequireRemoteId(const Quorvane::RPC::RemoteId& id, std::string_view command,
                                               const std::string& host);

// Throws the same TechnicalError for the reply of `command` to `host`.
[[noreturn]] void ThrowNoUsableRemoteId(std::string_view command, const std::string& host);

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_REQUIRE_REMOTE_ID_H_
