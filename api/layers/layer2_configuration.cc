/*
 * Stores the port twice, as AbstractObject parent and in port_ for PortGet; both lifecycle hooks
 * do nothing and succeed.
 */
#include "api/layers/layer2_configuration.h"

#include <utility>

#include "api/server/trellimond_port.h"

namespace API {

Layer2Configuration::Layer2Configuration(TrellimondPort* port, std::string name)
    : AbstractObject(port, std::move(name)), port_(port) {}

bool Layer2Configuration::Initialize() { return true; }

bool Layer2Configuration::Finalize() { return true; }

}  // namespace API
