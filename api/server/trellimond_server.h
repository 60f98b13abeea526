#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_H_

// One connection of the library to one test server, and the node of the
// object tree under which that server's objects live. The server owns its
// RPC client, the physical interfaces it discovered (and through them the
// test interfaces), the users it last listed and its service information;
// the objects below it send their commands through its client. It is no
// remote object itself: it has no RemoteId and its commands carry none.
//
// Life cycle: construction connects (in the caller's thread, within the
// time-out) and makes the service information; Initialize discovers the
// physical interfaces and installs the server's remote error table as the
// connection's translator, after which remote errors arrive as API
// exceptions carrying the server's host; Finalize takes everything down in
// order (users, physical interfaces with their test interfaces, service
// information, then the connection).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object;
// the client it owns may be used from several threads (see
// Quorvane::RPC::Client).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/server/physical_interface_type.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/rpc_exception.h"

namespace API {
class TrellimondServer;
class PhysicalInterface;
class TrellimondInterface;
class PacketDump;
class TrellimondPort;
class TrellimondServerServiceInfo;
class User;
struct PhysicalInterfaceDescription;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondServer, "class API::TrellimondServer")

namespace API {

class TrellimondServer : public AbstractObject,
                         public virtual Quorvane::RPC::ClientGetter,
                         public proxy::Proxiable<TrellimondServer> {
  TRELLIMOND_OBJECT_TYPE(TrellimondServer)

 public:
  // A server named "TrellimondServer" under `root` that connects to `host`
  // on TCP `port` within `timeout` nanoseconds (see ConnectTimeoutSeconds;
  // below one second it waits 10 s) and loads the command set. Logs
  // "Created TrellimondServer " and its address at level 0. Throws
  // Client::ConnectionTimeout or Client::ConnectionError when the connection
  // cannot be made, what the command-set request fails with, and
  // PrivateExceptions::InvalidPortNumber for a port outside 0 to 65535;
  // nothing is left behind then. Only the root constructs servers.
  TrellimondServer(MetaData* root, std::string host, int32_t port, int64_t timeout);
  // The same over `client`, already connected, which the server owns from
  // now on. REQUIRES: `client` is not null.
  TrellimondServer(MetaData* root, std::string host, std::unique_ptr<Quorvane::RPC::Client> client);
  // Logs "Destroyed TrellimondServer " and its address at level 0. When
  // Finalize has not run, releases the service information, the users and
  // the physical interfaces, then closes the connection. noexcept: it
  // overrides the non-throwing destructor of ClientGetter.
  ~TrellimondServer() noexcept override;

  // The host name or address given at construction.
  const std::string& HostGet() const;

  // The server's connection (borrowed; valid while the server lives).
  Quorvane::RPC::Client& getClient() const override;

  // Discovers the physical interfaces again ("Server.GetInterfaces"): a
  // known MAC address replaces that physical interface's description, a new
  // one adds a physical interface named after its type and the kind's next
  // number (trunk-1, nontrunk-1, usb-1; each kind counts on its own, and
  // numbers are never reused). Types other than "trunk", "nontrunk" and
  // "usb" are logged at level 3 and skipped. Nothing is ever removed. Errors
  // propagate; what was added before them stays.
  void Update();

  // The physical interfaces in discovery order (borrowed).
  std::vector<PhysicalInterface*> PhysicalInterfacesGet() const;
  // Those whose TypeGet() is `type`, in order.
  std::vector<PhysicalInterface*> PhysicalInterfacesGetByType(PhysicalInterfaceType type) const;

  // The one test interface named `name` (exact), borrowed. Throws
  // PrivateExceptions::UnknownTrellimondInterface (a ConfigError, info
  // `name`) when there is none, TechnicalError "Detected interfaces with
  // identical ids" when there are several.
  TrellimondInterface* InterfaceGetByName(const std::string& name) const;
  // The names of all test interfaces, physical interface by physical
  // interface, in order.
  std::vector<std::string> InterfaceNamesGet() const;

  // The server's clock in nanoseconds ("Server.GetCurrentTimestamp"; asked
  // on every call).
  int64_t TimestampGet() const;

  // Releases the users of the previous call, asks "Server.GetUsers" and
  // returns one User per reported name of each known interface (ordered by
  // interface id; borrowed until the next call). Ids of unknown interfaces
  // are skipped; a failure for one interface is logged at level 3 and the
  // others go on. Reply errors propagate (the old users are gone then).
  std::vector<User*> UsersGet();

  // The service information (borrowed).
  TrellimondServerServiceInfo* ServiceInfoGet() const;

  // Raises `error`, a remote error the API found itself, in this server's
  // terms: as the API exception that the server's error table makes of it,
  // carrying the server's host. Never returns.
  [[noreturn]] void ThrowRemoteException(const Quorvane::RPC::Exception& error) const;

  // --- Ports -------------------------------------------------------------------

  // A new port on the test interface named `interface_name` (borrowed).
  // Throws as InterfaceGetByName, and what TrellimondInterface::PortCreate
  // throws.
  TrellimondPort* PortCreate(const std::string& interface_name);
  // A new port on `interface` (TrellimondInterface::PortCreate).
  TrellimondPort* PortCreate(TrellimondInterface& interface);
  // A new port on test interface `n` of `physical`: on a trunk the interface
  // named "<physical's name>-<n>", otherwise the physical interface's single
  // one, whatever `n`. Throws as PortCreate by name.
  TrellimondPort* PortCreate(PhysicalInterface& physical, int n);
  // Removes `port` from the interface that holds it, which finalises it on
  // the server and deletes it.
  void PortDestroy(TrellimondPort& port);
  // Every port of this server: the tree below the server depth first, in the
  // children's order (borrowed).
  std::vector<TrellimondPort*> PortGet() const;
  // One "Server.StartPorts" (or "Server.StopPorts") carrying the ids of
  // `ports` in their order; sent also for no ports. The ports are not
  // checked to belong to this server. Throws the server's API exception for
  // a remote error.
  void PortsStart(const std::vector<TrellimondPort*>& ports);
  void PortsStop(const std::vector<TrellimondPort*>& ports);
  // PortsStart(PortGet()) and PortsStop(PortGet()).
  void PortsStartAll();
  void PortsStopAll();

  // --- Results -----------------------------------------------------------------

  // Refreshes every result below the server (the tree depth first, in the
  // children's order; a result's own children are not searched) with
  // Trellimond::ResultsRefresh: one batched command per result kind where
  // the server has it. Nothing is sent when there is no result.
  void ResultsRefreshAll();

  // --- Packet dumps ------------------------------------------------------------

  // A new packet dump on the test interface named `interface_name`
  // (borrowed). Throws as InterfaceGetByName, and what
  // TrellimondInterface::PacketDumpCreate throws.
  PacketDump* PacketDumpCreate(const std::string& interface_name);
  // A new packet dump on `interface` (TrellimondInterface::PacketDumpCreate).
  PacketDump* PacketDumpCreate(TrellimondInterface& interface);
  // Removes `dump` from the interface that holds it, which finalises it on
  // the server and deletes it.
  void PacketDumpDestroy(PacketDump& dump);

 protected:
  // Discovers the physical interfaces, registers the attribute "Timestamp"
  // (which asks the server's clock whenever it is printed), then installs
  // the server's remote error table on the connection. Until then errors keep
  // their remote form. Returns true; errors propagate.
  bool Initialize() override;
  // Puts the default translator back, releases the users, the physical
  // interfaces (front to back) and the service information, then closes the
  // connection. Remote removals of the children still travel over the open
  // connection. Returns true.
  bool Finalize() override;

 private:
  void Build(std::string host, int32_t port, std::unique_ptr<Quorvane::RPC::Client> client);
  void PhysicalInterfaceAdd(const PhysicalInterfaceDescription& description);
  void InstallErrorTable();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_H_
