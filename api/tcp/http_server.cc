/*
 * Wraps an HTTP server on the test server: the base initialiser sends the Create command under the
 * port and keeps the returned id. Finalize sends Destroy with that id; Initialize registers
 * nothing.
 */
#include "api/tcp/http_server.h"

#include "api/commands/http_server.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::HTTP::Server;

HTTPServer::HTTPServer(TrellimondPort* port)
    : AbstractObject(port, "HTTPServer"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

HTTPServer::~HTTPServer() noexcept = default;

bool HTTPServer::Initialize() { return true; }

bool HTTPServer::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
