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
  // The owning port (borrowed).
  TrellimondPort* PortGet() const { return port_; }

  // The layer-2 address: sets it on the server, and the last one the server
  // accepted.
  virtual void AddressSet(const std::string& address) = 0;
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
