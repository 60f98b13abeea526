#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_H_

// One connection of the library to one test server (see the class comment).
// The server owns its RPC client, the physical interfaces it discovered (and
// through them the test interfaces), the users it last listed and its service
// information; the objects below it send their commands through its client.
// It is no remote object itself: it has no RemoteId and its commands carry
// none.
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

/// One test server, connected by Trellimond.ServerAdd() and owned by the
/// root until ServerRemove() or the root's end. Under it live the server's
/// physical and test interfaces, and through them the ports and packet
/// dumps created on it. Every call that talks to the server raises the API
/// exception of the error the server reports (ConfigError and its kin) and
/// TrellimondServerUnreachable once the connection is lost.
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

  /// Discovers the physical interfaces again ("Server.GetInterfaces"). A
  /// physical interface reported with a known MAC address keeps its name and
  /// test interfaces and takes the new description; a new one is added and
  /// named after its type and the type's next number (trunk-1, nontrunk-1,
  /// usb-1; each type counts on its own and numbers are never reused).
  /// Types other than "trunk", "nontrunk" and "usb" are logged and skipped.
  /// Nothing is ever removed; what was added before an error stays.
  void Update();

  /// The physical interfaces, in discovery order. Sends nothing.
  ///
  /// :return: a new list of the physical interfaces (each borrowed: owned
  ///     by the server)
  /// :rtype: PhysicalInterfaceList
  std::vector<PhysicalInterface*> PhysicalInterfacesGet() const;
  /// The physical interfaces of one type, in discovery order. Sends
  /// nothing.
  ///
  /// :param type: PhysicalInterfaceType_Trunk, PhysicalInterfaceType_NonTrunk
  ///     or PhysicalInterfaceType_NonTrunkUSB
  /// :return: a new list of the matching physical interfaces (each
  ///     borrowed), empty for any other value
  /// :rtype: PhysicalInterfaceList
  /// :raises ConfigError: when a physical interface's reported type is none
  ///     of the three
  std::vector<PhysicalInterface*> PhysicalInterfacesGetByType(PhysicalInterfaceType type) const;

  /// The test interface of that name (exact). Sends nothing.
  ///
  /// :param name: the test interface's name, such as "trunk-1-1" or
  ///     "nontrunk-1"
  /// :return: the test interface (borrowed: owned by its physical interface)
  /// :rtype: TrellimondInterface
  /// :raises ConfigError: "Trellimond interface not found: <name>" when
  ///     there is none
  /// :raises TechnicalError: when several test interfaces bear the name
  TrellimondInterface* InterfaceGetByName(const std::string& name) const;
  /// The names of all test interfaces, physical interface by physical
  /// interface, in order. Sends nothing.
  ///
  /// :return: a new list of the names
  /// :rtype: StringList
  std::vector<std::string> InterfaceNamesGet() const;

  /// The server's current time, asked on every call
  /// ("Server.GetCurrentTimestamp").
  ///
  /// :return: nanoseconds on the server's clock
  /// :rtype: int
  int64_t TimestampGet() const;

  /// Lists who works on the server's test interfaces ("Server.GetUsers"):
  /// one User per reported name of each test interface, ordered by the
  /// interfaces' remote ids. Names reported for an unknown interface are
  /// skipped. The users of the previous call are released first: their
  /// handles raise ReferenceError, also when this call fails.
  ///
  /// :return: a new list of the users (each borrowed: owned by the server
  ///     until the next call)
  /// :rtype: UserList
  std::vector<User*> UsersGet();

  /// The texts that identify the server and how the library reached it.
  /// Sends nothing.
  ///
  /// :return: the service information (borrowed: owned by the server)
  /// :rtype: TrellimondServerServiceInfo
  TrellimondServerServiceInfo* ServiceInfoGet() const;

  // Raises `error`, a remote error the API found itself, in this server's
  // terms: as the API exception that the server's error table makes of it,
  // carrying the server's host. Never returns.
  [[noreturn]] void ThrowRemoteException(const Quorvane::RPC::Exception& error) const;

  // --- Ports -------------------------------------------------------------------

  /// Creates a port on a test interface of the server ("Port.Create"), as
  /// TrellimondInterface.PortCreate() does. The interface is given by its
  /// name, as an object, or as a physical interface and a number: on a trunk
  /// the test interface "<physical name>-<port_id>", on any other physical
  /// interface its single test interface, whatever the number.
  ///
  /// :param interface_name: the test interface's name, such as "trunk-1-1"
  /// :param interface: the test interface
  /// :param physical: the physical interface
  /// :param port_id: the test interface's number on a trunk, from 1
  ///     (TrellimondInterface.PortIdGet())
  /// :return: the new port (borrowed: owned by its test interface)
  /// :rtype: TrellimondPort
  /// :raises ConfigError: "Trellimond interface not found: <name>" when no
  ///     test interface has the name, or when the server refuses the port
  TrellimondPort* PortCreate(const std::string& interface_name);
  TrellimondPort* PortCreate(TrellimondInterface& interface);
  TrellimondPort* PortCreate(PhysicalInterface& physical, int port_id);
  /// Destroys a port: removes it from the test interface that holds it,
  /// which removes its children and sends "Port.Destroy" without waiting.
  /// The handle of a port destroyed before changes nothing.
  ///
  /// :param removed: the port to destroy
  void PortDestroy(TrellimondPort& removed);
  /// Every port of the server, interface by interface in creation order.
  /// Sends nothing.
  ///
  /// :return: a new list of the ports (each borrowed: owned by its test
  ///     interface)
  /// :rtype: TrellimondPortList
  std::vector<TrellimondPort*> PortGet() const;
  /// Starts ports together with one "Server.StartPorts" carrying them in
  /// list order, sent also for an empty list. The ports are not checked to
  /// belong to this server: Trellimond.PortsStart() sorts them by server.
  ///
  /// :param ports: the ports (a TrellimondPortList)
  /// :raises ConfigError: (or another API exception) when the server refuses
  void PortsStart(const std::vector<TrellimondPort*>& ports);
  /// Stops ports together with one "Server.StopPorts" carrying them in list
  /// order, sent also for an empty list. The ports are not checked to belong
  /// to this server: Trellimond.PortsStop() sorts them by server.
  ///
  /// :param ports: the ports (a TrellimondPortList)
  /// :raises ConfigError: (or another API exception) when the server refuses
  void PortsStop(const std::vector<TrellimondPort*>& ports);
  /// Starts every port of the server with one "Server.StartPorts", sent
  /// also when there is none.
  void PortsStartAll();
  /// Stops every port of the server with one "Server.StopPorts", sent also
  /// when there is none.
  void PortsStopAll();

  // --- Results -----------------------------------------------------------------

  /// Refreshes every result object below the server (port snapshots and
  /// histories, and the results of the ports' children) as
  /// Trellimond.ResultsRefresh() does: one batched request per kind of
  /// result where the server offers it. Nothing is sent when there is no
  /// result.
  void ResultsRefreshAll();

  // --- Packet dumps ------------------------------------------------------------

  /// Creates a packet dump on a test interface of the server
  /// ("PacketDump.Create"), as TrellimondInterface.PacketDumpCreate() does.
  ///
  /// :param interface_name: the test interface's name, such as "trunk-1-1"
  /// :param interface: the test interface
  /// :return: the new packet dump (borrowed: owned by its test interface)
  /// :rtype: PacketDump
  /// :raises ConfigError: "Trellimond interface not found: <name>" when no
  ///     test interface has the name, or when the server refuses the dump
  /// :raises UnsupportedFeature: when the server has no packet dumps
  PacketDump* PacketDumpCreate(const std::string& interface_name);
  PacketDump* PacketDumpCreate(TrellimondInterface& interface);
  /// Destroys a packet dump: stops its download and sends
  /// "PacketDump.Destroy" without waiting. The handle of a dump destroyed
  /// before changes nothing.
  ///
  /// :param removed: the packet dump to destroy
  void PacketDumpDestroy(PacketDump& removed);

 protected:
  // Installs the server's remote error table on the connection (so that
  // errors of the discovery already arrive as API exceptions), discovers the
  // physical interfaces, then registers the attribute "Timestamp" (which
  // asks the server's clock whenever it is printed). Returns true; errors
  // propagate.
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
