/*
 * Wraps an HTTP multi-client on the test server: the base initialiser sends the Create command
 * under the port and keeps the returned id. Finalize sends Destroy with that id, and Initialize
 * registers nothing.
 */
#include "api/tcp/http_multi_client.h"

#include "api/commands/http_multi_client.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::HTTP::MultiClient;

HTTPMultiClient::HTTPMultiClient(TrellimondPort* port)
    : AbstractObject(port, "HTTPMultiClient"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

HTTPMultiClient::~HTTPMultiClient() noexcept = default;

bool HTTPMultiClient::Initialize() { return true; }

bool HTTPMultiClient::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
