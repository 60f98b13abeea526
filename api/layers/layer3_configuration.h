#ifndef TRELLIMOND_API_LAYERS_LAYER3_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_LAYER3_CONFIGURATION_H_

// Abstract base of a port's layer-3 configuration: IPv4Configuration or
// IPv6Configuration. A port holds at most one, through this base, and finds
// the family it has with a checked conversion (null for the other one).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object;
// the static address check may run in any thread.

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
  /// The port whose layer 3 this is. Sends nothing.
  ///
  /// :return: the port (borrowed)
  /// :rtype: TrellimondPort
  TrellimondPort* PortGet() const { return port_; }

  /// Whether a text is an IPv4 address ("10.0.0.1") or an IPv6 address in
  /// any of its notations ("fe80::1", "::ffff:10.0.0.1"). A prefix length
  /// ("10.0.0.1/24") makes it no address. Sends nothing.
  ///
  /// :param text: the text to check
  /// :return: True for an address of either family, False otherwise (also
  ///     for the empty text)
  /// :rtype: bool
  static bool IsValidLayer3Address(const std::string& text);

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
