/*
 * Wraps an HTTP multi-server on the test server: the base initialiser sends the Create command
 * under the port and keeps the returned id. Finalize sends Destroy with that id, and Initialize
 * registers nothing.
 */
#include "api/tcp/http_multi_server.h"

#include "api/commands/http_multi_server.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::HTTP::MultiServer;

HTTPMultiServer::HTTPMultiServer(TrellimondPort* port)
    : AbstractObject(port, "HTTPMultiServer"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

HTTPMultiServer::~HTTPMultiServer() noexcept = default;

bool HTTPMultiServer::Initialize() { return true; }

bool HTTPMultiServer::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
