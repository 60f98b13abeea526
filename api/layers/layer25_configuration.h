#ifndef TRELLIMOND_API_LAYERS_LAYER25_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_LAYER25_CONFIGURATION_H_

// Abstract base of a port's layer-2.5 configurations, stacked on its layer 2:
// VLAN tags and PPPoE clients. A port holds any number of each, in creation
// order.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"

namespace API {
class Layer25Configuration;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Layer25Configuration, "class API::Layer25Configuration")

namespace API {

/// Base of a port's layer-2.5 configurations, stacked on its layer 2: VLAN
/// tags and PPPoE clients, which the port creates (Layer25VlanAdd,
/// Layer25PPPoEAdd) and owns.
class Layer25Configuration : public AbstractObject {
 public:
  /// The port whose stack the configuration is part of. Sends nothing.
  ///
  /// :return: the port (borrowed)
  /// :rtype: TrellimondPort
  TrellimondPort* PortGet() const { return port_; }

 protected:
  // A configuration of `port` (its tree parent) named `name`.
  Layer25Configuration(TrellimondPort* port, std::string name);

  // Return true; a configuration sends nothing by itself.
  bool Initialize() override;
  bool Finalize() override;

 private:
  TrellimondPort* port_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_LAYER25_CONFIGURATION_H_
