#ifndef TRELLIMOND_API_TCP_HTTP_SERVER_H_
#define TRELLIMOND_API_TCP_HTTP_SERVER_H_

// An HTTP server that the test server runs on a port. The remote object is
// created when the port adds this object and destroyed when the port releases
// it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class HTTPServer;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::HTTPServer, "class API::HTTPServer")

namespace API {

/// An HTTP server that the test server runs on a port.
/// TrellimondPort.ProtocolHttpServerAdd creates it and
/// ProtocolHttpServerRemove removes it; the port owns it and scripts borrow
/// it.
class HTTPServer : public AbstractObject,
                   public Quorvane::RPC::ClientObject<HTTPServer>,
                   public proxy::Proxiable<HTTPServer> {
  TRELLIMOND_OBJECT_TYPE(HTTPServer)

 public:
  // Creates the remote object with "HTTP.Server.Create" [port id] under `port`
  // (its parent and client giver) and takes the id of the reply. Throws what
  // the command throws, and TechnicalError when the reply carries no usable id;
  // nothing remains then. Only the port constructs HTTP servers.
  explicit HTTPServer(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~HTTPServer() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "HTTP.Server.Destroy" [id] without waiting; no error of it reaches
  // the caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TCP_HTTP_SERVER_H_
