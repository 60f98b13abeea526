#ifndef TRELLIMOND_API_TCP_TELNET_CLIENT_H_
#define TRELLIMOND_API_TCP_TELNET_CLIENT_H_

// A Telnet client application that the test server runs on a port. The remote
// object is created when the port adds this object and destroyed when the port
// releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class TelnetClient;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TelnetClient, "class API::TelnetClient")

namespace API {

/// A Telnet client that the test server runs on a port.
/// TrellimondPort.ProtocolTelnetClientAdd creates it and
/// ProtocolTelnetClientRemove removes it; the port owns it and scripts
/// borrow it.
class TelnetClient : public AbstractObject,
                     public Quorvane::RPC::ClientObject<TelnetClient>,
                     public proxy::Proxiable<TelnetClient> {
  TRELLIMOND_OBJECT_TYPE(TelnetClient)

 public:
  // Creates the remote object with "Telnet.Client.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply. Throws
  // what the command throws, and TechnicalError when the reply carries no
  // usable id; nothing remains then. Only the port constructs Telnet clients.
  explicit TelnetClient(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~TelnetClient() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "Telnet.Client.Destroy" [id] without waiting; no error of it reaches
  // the caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TCP_TELNET_CLIENT_H_
