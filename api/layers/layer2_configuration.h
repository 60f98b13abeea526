#ifndef TRELLIMOND_API_LAYERS_LAYER2_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_LAYER2_CONFIGURATION_H_

// Abstract base of a port's layer-2 configuration. A port holds at most one,
// through this base; in this system it is always an EthernetConfiguration,
// whose address is the port's MAC address.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"

namespace API {
class Layer2Configuration;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Layer2Configuration, "class API::Layer2Configuration")

namespace API {

/// Base of a port's layer-2 configuration, of which a port holds at most
/// one; in this system it is always an EthernetConfiguration, which
/// TrellimondPort.Layer2EthIISet creates. The port owns it.
class Layer2Configuration : public AbstractObject {
 public:
  /// The port whose layer 2 this is. Sends nothing.
  ///
  /// :return: the port (borrowed)
  /// :rtype: TrellimondPort
  TrellimondPort* PortGet() const { return port_; }

  /// Sets the layer-2 address on the server; for an Ethernet configuration
  /// its MAC address (EthernetConfiguration.MacSet).
  ///
  /// :param address: the address, sent as written; the server judges it
  /// :raises ConfigError: when the server refuses it (BadMACAddress); the
  ///     address kept before stays
  virtual void AddressSet(const std::string& address) = 0;
  /// The layer-2 address that the server last accepted, exactly as it was
  /// written; the empty text before. Sends nothing.
  ///
  /// :return: the address
  /// :rtype: str
  virtual std::string AddressGet() const = 0;

 protected:
  // A configuration of `port` (its tree parent) named `name`.
  Layer2Configuration(TrellimondPort* port, std::string name);

  // Return true; a configuration sends nothing by itself.
  bool Initialize() override;
  bool Finalize() override;

 private:
  TrellimondPort* port_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_LAYER2_CONFIGURATION_H_
