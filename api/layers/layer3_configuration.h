#ifndef TRELLIMOND_API_LAYERS_LAYER3_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_LAYER3_CONFIGURATION_H_

// Abstract base of a port's layer-3 configuration: IPv4Configuration or
// IPv6Configuration. A port holds at most one, through this base, and finds
// the family it has with a checked conversion (null for the other one).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"

namespace API {
class Layer3Configuration;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Layer3Configuration, "class API::Layer3Configuration")

namespace API {

/// Base of a port's layer-3 configuration, IPv4Configuration or
/// IPv6Configuration, of which a port holds at most one. The port creates
/// it (Layer3IPv4Set, Layer3IPv6Set) and owns it.
class Layer3Configuration : public AbstractObject {
 public:
  // The owning port (borrowed).
  TrellimondPort* PortGet() const { return port_; }

 protected:
  // A configuration of `port` (its tree parent) named `name`.
  Layer3Configuration(TrellimondPort* port, std::string name);

  // Return true; a configuration sends nothing by itself.
  bool Initialize() override;
  bool Finalize() override;

 private:
  TrellimondPort* port_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_LAYER3_CONFIGURATION_H_
