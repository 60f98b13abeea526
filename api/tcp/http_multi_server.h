#ifndef TRELLIMOND_API_TCP_HTTP_MULTI_SERVER_H_
#define TRELLIMOND_API_TCP_HTTP_MULTI_SERVER_H_

// An HTTP multi-server that the test server runs on a port: one server object
// answering many clients. The remote object is created when the port adds this
// object and destroyed when the port releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class HTTPMultiServer;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::HTTPMultiServer, "class API::HTTPMultiServer")

namespace API {

/// An HTTP multi-server that the test server runs on a port: one server
/// object answering many clients. TrellimondPort.ProtocolHttpMultiServerAdd
/// creates it and ProtocolHttpMultiServerRemove removes it; the port owns
/// it and scripts borrow it.
class HTTPMultiServer : public AbstractObject,
                        public Quorvane::RPC::ClientObject<HTTPMultiServer>,
                        public proxy::Proxiable<HTTPMultiServer> {
  TRELLIMOND_OBJECT_TYPE(HTTPMultiServer)

 public:
  // Creates the remote object with "HTTP.MultiServer.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply. Throws
  // what the command throws, and TechnicalError when the reply carries no
  // usable id; nothing remains then. Only the port constructs HTTP
  // multi-servers.
  explicit HTTPMultiServer(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~HTTPMultiServer() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "HTTP.MultiServer.Destroy" [id] without waiting; no error of it
  // reaches the caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TCP_HTTP_MULTI_SERVER_H_
