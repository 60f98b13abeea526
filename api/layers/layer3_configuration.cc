/*
 * Stores the port as tree parent and for PortGet, and checks address text of either family
 * statically; the lifecycle hooks only succeed.
 */
#include "api/layers/layer3_configuration.h"

#include <utility>

#include "api/layers/address_text.h"
#include "api/server/trellimond_port.h"

namespace API {

Layer3Configuration::Layer3Configuration(TrellimondPort* port, std::string name)
    : AbstractObject(port, std::move(name)), port_(port) {}

bool Layer3Configuration::IsValidLayer3Address(const std::string& text) {
  return AddressText::IsIPv4(text) || AddressText::IsIPv6(text);
}

bool Layer3Configuration::Initialize() { return true; }

bool Layer3Configuration::Finalize() { return true; }

}  // namespace API
