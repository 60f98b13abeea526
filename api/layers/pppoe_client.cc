#include "api/layers/pppoe_client.h"

#include "api/commands/pppoe_client.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::PPPoE::Client;

PPPoEClient::PPPoEClient(TrellimondPort* port)
    : Layer25Configuration(port, "PPPoEClient"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

PPPoEClient::~PPPoEClient() noexcept = default;

bool PPPoEClient::Initialize() { return true; }

bool PPPoEClient::Finalize() { return true; }

}  // namespace API
