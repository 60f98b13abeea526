#include "api/layers/ethernet_configuration.h"

#include "api/commands/port.h"
#include "api/server/trellimond_port.h"
#include "rpc/client_object.h"

namespace API {

using Quorvane::RPC::AbstractClientObject;

struct EthernetConfiguration::Impl {
  TrellimondPort* port;
  Quorvane::RPC::Client* client;  // the port's, taken at construction
  std::string mac;
};

EthernetConfiguration::EthernetConfiguration(TrellimondPort* port)
    : Layer2Configuration(port, "EthernetConfiguration"), impl_(new Impl{port, &port->getClient(), std::string()}) {}

EthernetConfiguration::~EthernetConfiguration() = default;

void EthernetConfiguration::MacSet(const std::string& mac) {
  Quorvane::RPC::perform<Quorvane::Communication::Port::SetMAC>(
      *impl_->client, AbstractClientObject::MakeArguments<std::string>(impl_->port->getRemoteId(), mac),
      &AbstractClientObject::CheckReply);
  impl_->mac = mac;
}

std::string EthernetConfiguration::MacGet() const { return impl_->mac; }

void EthernetConfiguration::AddressSet(const std::string& address) { MacSet(address); }

std::string EthernetConfiguration::AddressGet() const { return MacGet(); }

bool EthernetConfiguration::Initialize() {
  AttributeRegister("MAC", &EthernetConfiguration::AddressGet);
  return true;
}

bool EthernetConfiguration::Finalize() { return true; }

}  // namespace API
