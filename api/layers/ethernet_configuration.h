#ifndef TRELLIMOND_API_LAYERS_ETHERNET_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_ETHERNET_CONFIGURATION_H_

// The Ethernet configuration of a port, its layer 2. It has no remote object
// of its own: its MAC address is a setting of the port on the server, sent
// with the port's RemoteId on the port's client, and nothing is sent when the
// configuration is created or finalised.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/layer2_configuration.h"

namespace API {
class EthernetConfiguration;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::EthernetConfiguration, "class API::EthernetConfiguration")

namespace API {

/// The Ethernet configuration of a port, its layer 2, whose address is the
/// port's MAC address. TrellimondPort.Layer2EthIISet creates it, once per
/// port; the port owns it and scripts borrow it.
class EthernetConfiguration : public Layer2Configuration, public proxy::Proxiable<EthernetConfiguration> {
  TRELLIMOND_OBJECT_TYPE(EthernetConfiguration)

 public:
  // The Ethernet configuration of `port` (its parent), on the port's client;
  // sends nothing. Only the port constructs it (TrellimondPort::Layer2EthIISet).
  explicit EthernetConfiguration(TrellimondPort* port);
  ~EthernetConfiguration() override;

  // Sends "Port.SetMAC" [port id, STRING `mac`], the text as given (the
  // server judges it), and keeps it once the server accepted it. Throws the
  // server's API exception for a refusal (BadMACAddress) and the client's
  // errors; the kept text is unchanged then.
  void MacSet(const std::string& mac);
  // The MAC text last accepted, exactly as it was given; empty before. Sends
  // nothing.
  std::string MacGet() const;

  // The same as MacSet and MacGet.
  void AddressSet(const std::string& address) override;
  std::string AddressGet() const override;

 protected:
  // Registers "MAC" (MacGet). Returns true; sends nothing.
  bool Initialize() override;
  // Returns true and sends nothing: the address stays set on the port.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_ETHERNET_CONFIGURATION_H_
