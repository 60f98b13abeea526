#include "api/layers/ipv6_configuration.h"

#include "api/commands/ipv6.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::IPv6;

IPv6Configuration::IPv6Configuration(TrellimondPort* port)
    : Layer3Configuration(port, "IPv6Configuration"), ClientObject(*port, CreateRemoteObject<Command::AddIPv6Protocol>(*port)) {}

IPv6Configuration::~IPv6Configuration() noexcept = default;

bool IPv6Configuration::Initialize() { return true; }

bool IPv6Configuration::Finalize() { return true; }

}  // namespace API
