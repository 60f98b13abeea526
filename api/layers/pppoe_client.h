#ifndef TRELLIMOND_API_LAYERS_PPPOE_CLIENT_H_
#define TRELLIMOND_API_LAYERS_PPPOE_CLIENT_H_

// The PPPoE client of a port's layer-2.5 stack: a client that the test
// server runs on the port and that this object drives, with the PPP object
// on top of it (created in the initialise step, so that adding a client sends
// "PPPoE.Client.Create" and "PPP.CreateOnTopOfPPPoE"). There is no remote
// command that destroys either: finalising this object releases only the
// local state, and the remote client lives as long as the port on the
// server.
//
// The client keeps its service name (the server cannot be asked for it) and
// the session id of the last completed start; it asks the server for the
// status every time.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/layer25_configuration.h"
#include "api/layers/pppoe_status.h"
#include "rpc/client_object.h"

namespace API {
class PPPoEClient;
class PPPProtocol;
class TrellimondPort;
class TrellimondServer;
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
  // PPPoE clients (TrellimondPort::Layer25PPPoEAdd), then initialises them.
  explicit PPPoEClient(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~PPPoEClient() noexcept override;

  /// The PPP layer on top of this client, where the authentication and
  /// network control protocols are configured. Sends nothing.
  ///
  /// :return: the PPP object, owned by this client (borrowed)
  /// :rtype: PPPProtocol
  PPPProtocol* PppGet() const;

  /// Sets the service name that the client asks for in PPPoE discovery and
  /// keeps it once the server accepted it. Any text, the empty one included,
  /// is sent as written.
  ///
  /// :param service_name: the service name
  /// :raises ConfigError: when the server refuses it (PPPoEServiceNameError);
  ///     the name kept before stays
  void ServiceNameSet(const std::string& service_name);
  /// The service name last accepted by the server; it cannot be read back
  /// from the server. Sends nothing.
  ///
  /// :return: the name; the empty text before the first ServiceNameSet
  /// :rtype: str
  std::string ServiceNameGet() const;

  /// Starts the PPPoE session, sets up PPP, authenticates with the
  /// configured authentication protocol and sets up the configured network
  /// control protocols, then returns the PPPoE session id. A start that
  /// StartAsync began and nobody has collected yet is joined, not repeated.
  /// Waits as long as the server takes; a lost connection ends the wait.
  ///
  /// :return: the PPPoE session id, which SessionIdGet returns from then on
  /// :rtype: int
  /// :raises InitializationError: when the discovery times out
  ///     (PPPoEDiscoveryTimeout)
  /// :raises ConfigError: for a refused service name (PPPoEServiceNameError)
  ///     or an unavailable session (SessionUnavailable); the session id kept
  ///     before stays
  /// :raises TrellimondServerUnreachable: when the connection is lost
  int32_t Start();
  /// Starts the PPPoE session as Start does, without waiting for the result:
  /// the next Start collects it, and reports its errors. While such a start
  /// is uncollected, calling this again sends nothing.
  void StartAsync();
  /// The session id of the last started session: what the last Start that
  /// completed returned. Sends nothing.
  ///
  /// :return: the session id; 0 before the first completed Start
  /// :rtype: int
  int32_t SessionIdGet() const;
  /// Ends all PPPoE and PPP protocols, from the network control protocols
  /// downwards. The kept session id stays.
  void Terminate();
  /// The state of the session, asked from the server.
  ///
  /// :return: a PPPoEStatus value (PPPoEStatus_Initial ...
  ///     PPPoEStatus_Terminated)
  /// :rtype: int
  /// :raises RuntimeError: for a status code the library does not know
  ///     (InvalidEnumException)
  PPPoEStatus StatusGet() const;

  /// The server that the client's port belongs to. Sends nothing.
  ///
  /// :return: the server (borrowed)
  /// :rtype: TrellimondServer
  virtual TrellimondServer* ServerGet() const;

 protected:
  // Registers "ServiceName" and "Status", then creates the PPP object with
  // "PPP.CreateOnTopOfPPPoE" [client id]. Throws what that throws (the
  // port then finalises and deletes this client). Returns true.
  bool Initialize() override;
  // Releases the service name, an uncollected start (its reply is dropped)
  // and the PPP object with its protocols; sends nothing. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_PPPOE_CLIENT_H_
