/*
 * Wraps a Telnet client on the test server: the base initialiser sends the Create command under
 * the port and keeps the returned id. Finalize sends Destroy with that id, and Initialize
 * registers nothing.
 */
#include "api/tcp/telnet_client.h"

#include "api/commands/telnet_client.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::Telnet::Client;

TelnetClient::TelnetClient(TrellimondPort* port)
    : AbstractObject(port, "TelnetClient"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

TelnetClient::~TelnetClient() noexcept = default;

bool TelnetClient::Initialize() { return true; }

bool TelnetClient::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
