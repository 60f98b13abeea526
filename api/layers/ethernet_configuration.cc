#include "api/layers/ethernet_configuration.h"

#include "api/commands/port.h"
#include "api/server/trellimond_port.h"
#include "rpc/client_object.h"
#include "rpc/regex.h"

namespace API {

namespace {

using Quorvane::RPC::AbstractClientObject;

// Six groups of one or two digits, three of four, or twelve digits; each
// separator one of ":.-". Anchored at both ends of each alternative.
constexpr char kMacAddressPattern[] =
    "^([0-9A-Fa-f]{1,2})[:.-]([0-9A-Fa-f]{1,2})[:.-]([0-9A-Fa-f]{1,2})[:.-]([0-9A-Fa-f]{1,2})[:.-]"
    "([0-9A-Fa-f]{1,2})[:.-]([0-9A-Fa-f]{1,2})$"
    "|^([0-9A-Fa-f]{2,2})([0-9A-Fa-f]{2,2})[:.-]([0-9A-Fa-f]{2,2})([0-9A-Fa-f]{2,2})[:.-]([0-9A-Fa-f]{2,2})"
    "([0-9A-Fa-f]{2,2})$"
    "|^([0-9A-Fa-f]{2,2})([0-9A-Fa-f]{2,2})([0-9A-Fa-f]{2,2})([0-9A-Fa-f]{2,2})([0-9A-Fa-f]{2,2})"
    "([0-9A-Fa-f]{2,2})$";

// Compiled on first use (thread-safe) and never destroyed, so that checks at
// process exit still work.
const Quorvane::Regex& MacAddressRegex() {
  static const Quorvane::Regex* const regex = new Quorvane::Regex(kMacAddressPattern);
  return *regex;
}

}  // namespace

struct EthernetConfiguration::Impl {
  TrellimondPort* port;
  Quorvane::RPC::Client* client;  // the port's, taken at construction
  std::string mac;
  EthernetEncoding encoding = EthernetEncoding_DIX;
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

void EthernetConfiguration::TypeSet(EthernetEncoding encoding) { impl_->encoding = encoding; }

EthernetEncoding EthernetConfiguration::TypeGet() const { return impl_->encoding; }

bool EthernetConfiguration::IsValidMacAddress(const std::string& text) {
  // One slot: only whether the text matches counts.
  return !MacAddressRegex().Match(text, 1).empty();
}

bool EthernetConfiguration::Initialize() {
  AttributeRegister("MAC", &EthernetConfiguration::AddressGet);
  return true;
}

bool EthernetConfiguration::Finalize() { return true; }

}  // namespace API
