#ifndef TRELLIMOND_API_TCP_HTTP_MULTI_CLIENT_H_
#define TRELLIMOND_API_TCP_HTTP_MULTI_CLIENT_H_

// An HTTP multi-client that the test server runs on a port: many HTTP clients
// driven as one object. The remote object is created when the port adds this
// object and destroyed when the port releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class HTTPMultiClient;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::HTTPMultiClient, "class API::HTTPMultiClient")

namespace API {

/// An HTTP multi-client that the test server runs on a port: many HTTP
/// clients driven as one object. TrellimondPort.ProtocolHttpMultiClientAdd
/// creates it and ProtocolHttpMultiClientRemove removes it; the port owns
/// it and scripts borrow it.
class HTTPMultiClient : public AbstractObject,
                        public Quorvane::RPC::ClientObject<HTTPMultiClient>,
                        public proxy::Proxiable<HTTPMultiClient> {
  TRELLIMOND_OBJECT_TYPE(HTTPMultiClient)

 public:
  // Creates the remote object with "HTTP.MultiClient.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply. Throws
  // what the command throws, and TechnicalError when the reply carries no
  // usable id; nothing remains then. Only the port constructs HTTP
  // multi-clients.
  explicit HTTPMultiClient(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~HTTPMultiClient() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "HTTP.MultiClient.Destroy" [id] without waiting; no error of it
  // reaches the caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TCP_HTTP_MULTI_CLIENT_H_
