/*
 * Checks that a reply's remote id is set and otherwise throws a TechnicalError naming the command
 * and the server host.
 */
#include "api/server/require_remote_id.h"

#include "api/base/exception.h"

namespace API {

const Quorvane::RPC::RemoteId& RequireRemoteId(const Quorvane::RPC::RemoteId& id, std::string_view command,
                                               const std::string& host) {
  if (id.empty()) ThrowNoUsableRemoteId(command, host);
  // This is the caller's own reference, valid only as long as its argument.
  return id;
}

void ThrowNoUsableRemoteId(std::string_view command, const std::string& host) {
  TechnicalError error(std::string(command) + ": reply without a usable remote id");
  error.setServer(host);
  throw error;
}

}  // namespace API
