#ifndef TRELLIMOND_API_LAYERS_PPPOE_CLIENT_H_
#define TRELLIMOND_API_LAYERS_PPPOE_CLIENT_H_

// The PPPoE client of a port's layer-2.5 stack: a client that the test
// server runs on the port and that this object drives. There is no remote
// command that destroys it: finalising this object releases only the local
// state, and the remote client lives as long as the port on the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/layer25_configuration.h"
#include "rpc/client_object.h"

namespace API {
class PPPoEClient;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::PPPoEClient, "class API::PPPoEClient")

namespace API {

/// A PPPoE client that the server runs on a port, in the port's layer-2.5
/// stack. TrellimondPort.Layer25PPPoEAdd creates it and Layer25PPPoERemove
/// removes it; the port owns it and scripts borrow it.
class PPPoEClient : public Layer25Configuration,
                    public Quorvane::RPC::ClientObject<PPPoEClient>,
                    public proxy::Proxiable<PPPoEClient> {
  TRELLIMOND_OBJECT_TYPE(PPPoEClient)

 public:
  // Creates the remote object with "PPPoE.Client.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // PPPoE clients (TrellimondPort::Layer25PPPoEAdd).
  explicit PPPoEClient(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~PPPoEClient() noexcept override;

 protected:
  // Returns true; sends nothing.
  bool Initialize() override;
  // Sends nothing: the remote object stays. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_PPPOE_CLIENT_H_
