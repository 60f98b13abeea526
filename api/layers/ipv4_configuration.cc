#include "api/layers/ipv4_configuration.h"

#include "api/commands/ipv4.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::IPv4;

IPv4Configuration::IPv4Configuration(TrellimondPort* port)
    : Layer3Configuration(port, "IPv4Configuration"), ClientObject(*port, CreateRemoteObject<Command::AddIPv4Protocol>(*port)) {}

IPv4Configuration::~IPv4Configuration() noexcept = default;

bool IPv4Configuration::Initialize() { return true; }

bool IPv4Configuration::Finalize() { return true; }

}  // namespace API
