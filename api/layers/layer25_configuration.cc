/*
 * Shared base for VLAN and PPPoE configurations. It records the port as tree parent and for
 * PortGet, and its lifecycle hooks only succeed.
 */
#include "api/layers/layer25_configuration.h"

#include <utility>

#include "api/server/trellimond_port.h"

namespace API {

Layer25Configuration::Layer25Configuration(TrellimondPort* port, std::string name)
    : AbstractObject(port, std::move(name)), port_(port) {}

bool Layer25Configuration::Initialize() { return true; }

bool Layer25Configuration::Finalize() { return true; }

}  // namespace API
