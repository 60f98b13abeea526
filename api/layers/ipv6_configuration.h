#ifndef TRELLIMOND_API_LAYERS_IPV6_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_IPV6_CONFIGURATION_H_

// The IPv6 configuration of a port, its layer 3: a layer-3 object on the
// port's server. There is no remote command that destroys it: finalising
// this object releases only the local state, and the layer lives as long as
// the port on the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/layer3_configuration.h"
#include "rpc/client_object.h"

namespace API {
class IPv6Configuration;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IPv6Configuration, "class API::IPv6Configuration")

namespace API {

/// The IPv6 configuration of a port, its layer 3. TrellimondPort.Layer3IPv6Set
/// creates it, once per port; the port owns it and scripts borrow it.
class IPv6Configuration : public Layer3Configuration,
                          public Quorvane::RPC::ClientObject<IPv6Configuration>,
                          public proxy::Proxiable<IPv6Configuration> {
  TRELLIMOND_OBJECT_TYPE(IPv6Configuration)

 public:
  // Creates the remote object with "IPv6.AddIPv6Protocol" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // IPv6 configurations (TrellimondPort::Layer3IPv6Set).
  explicit IPv6Configuration(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IPv6Configuration() noexcept override;

 protected:
  // Returns true; sends nothing.
  bool Initialize() override;
  // Sends nothing: the remote object stays. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_IPV6_CONFIGURATION_H_
