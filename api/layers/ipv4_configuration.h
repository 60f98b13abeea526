#ifndef TRELLIMOND_API_LAYERS_IPV4_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_IPV4_CONFIGURATION_H_

// The IPv4 configuration of a port, its layer 3: a layer-3 object on the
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
class IPv4Configuration;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IPv4Configuration, "class API::IPv4Configuration")

namespace API {

/// The IPv4 configuration of a port, its layer 3. TrellimondPort.Layer3IPv4Set
/// creates it, once per port; the port owns it and scripts borrow it.
class IPv4Configuration : public Layer3Configuration,
                          public Quorvane::RPC::ClientObject<IPv4Configuration>,
                          public proxy::Proxiable<IPv4Configuration> {
  TRELLIMOND_OBJECT_TYPE(IPv4Configuration)

 public:
  // Creates the remote object with "IPv4.AddIPv4Protocol" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // IPv4 configurations (TrellimondPort::Layer3IPv4Set).
  explicit IPv4Configuration(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IPv4Configuration() noexcept override;

 protected:
  // Returns true; sends nothing.
  bool Initialize() override;
  // Sends nothing: the remote object stays. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_IPV4_CONFIGURATION_H_
