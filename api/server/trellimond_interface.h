#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_INTERFACE_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_INTERFACE_H_

// One test interface of a server (see the class comment). Its physical
// interface creates it from one of the interface ids the server reported.
//
// The interface owns its ports and packet dumps through ChildObject holders
// kept in its private record; finalising the interface releases the ports
// first, then the packet dumps. It is neither created nor destroyed on the
// server, and asks the server only for its speed and its switch id.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"
#include "rpc/remote_id.h"

namespace API {
class TrellimondInterface;
class TrellimondPort;
class PacketDump;
class PhysicalInterface;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondInterface, "class API::TrellimondInterface")

namespace API {

/// One test interface of a server: the place where traffic ports and packet
/// dumps are created, and which owns them. Its physical interface creates it
/// when the server is connected or updated and names it after itself: the
/// n-th test interface of the trunk trunk-1 is trunk-1-n, the single test
/// interface of a non-trunk or USB physical interface bears that physical
/// interface's name. It lives as long as its server.
class TrellimondInterface : public AbstractObject,
                            public Quorvane::RPC::ClientObject<TrellimondInterface>,
                            public proxy::Proxiable<TrellimondInterface> {
  TRELLIMOND_OBJECT_TYPE(TrellimondInterface)

 public:
  // SpeedGet's answer when the server lacks "Interface.GetSpeed".
  static constexpr int64_t kDefaultSpeed = 1000000000;
  // SwitchIdGet's answer when the server lacks "Interface.GetSwitchId".
  static constexpr int64_t kDefaultSwitchId = 1;

  // The test interface `id` of `physical` (its parent and client giver),
  // numbered `port_id` (1, 2, ... on a trunk, 0 otherwise). Sends nothing.
  // Only PhysicalInterface constructs interfaces.
  TrellimondInterface(PhysicalInterface* physical, Quorvane::RPC::RemoteId id, int32_t port_id);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~TrellimondInterface() noexcept override;

  /// The test interface's name: the physical interface's name, followed by
  /// "-" and the port id on a trunk ("trunk-1-2", "nontrunk-1"). Sends
  /// nothing.
  ///
  /// :return: the name
  /// :rtype: str
  std::string NameGet() const;
  /// The physical interface that carries this test interface. Sends nothing.
  ///
  /// :return: the physical interface (borrowed: owned by the server)
  /// :rtype: PhysicalInterface
  PhysicalInterface* GetPhysicalInterface() const;
  /// The test interface's number on its physical interface. Sends nothing.
  ///
  /// :return: 1, 2, ... on a trunk; 0 on a non-trunk or USB interface
  /// :rtype: int
  int32_t PortIdGet() const;

  /// The speed of the interface as the server reports it, asked on every
  /// call ("Interface.GetSpeed").
  ///
  /// :return: bits per second (1000000000, without asking, when the server
  ///     lacks the command)
  /// :rtype: int
  int64_t SpeedGet() const;
  /// The id of the switch the interface sits on, asked on every call
  /// ("Interface.GetSwitchId"): the low 32 bits of the reply, read as a
  /// signed number.
  ///
  /// :return: the switch id (1, without asking, when the server lacks the
  ///     command)
  /// :rtype: int
  int64_t SwitchIdGet() const;

  // --- Ports -------------------------------------------------------------------

  /// Creates a port on this test interface: sends "Port.Create" with the
  /// client identification "user@host" and appends the port to the
  /// interface's ports. Nothing is kept after a failure.
  ///
  /// :return: the new port (borrowed: owned by the interface until
  ///     PortDestroy() or the server's removal)
  /// :rtype: TrellimondPort
  /// :raises ConfigError: (or another API exception) when the server
  ///     refuses the port
  /// :raises TechnicalError: when the server's reply gives no usable id
  TrellimondPort* PortCreate();
  /// The ports of this test interface, in creation order. Sends nothing.
  ///
  /// :return: a new list of the ports (each borrowed: owned by the
  ///     interface)
  /// :rtype: TrellimondPortList
  std::vector<TrellimondPort*> PortGet() const;
  /// The number of ports of this test interface. Sends nothing.
  ///
  /// :return: the number of ports
  /// :rtype: int
  size_t PortCountGet() const;
  /// Destroys a port of this test interface: removes its children (from the
  /// server too, where they exist there), then sends "Port.Destroy" without
  /// waiting. A port that this interface does not
  /// hold, or the handle of a port destroyed before, changes nothing.
  ///
  /// :param removed: the port to destroy
  void PortDestroy(TrellimondPort& removed);

  // --- Packet dumps ------------------------------------------------------------

  /// Creates a packet dump of this test interface's traffic
  /// ("PacketDump.Create", then its filter and snapshot length are read).
  /// Nothing is kept after a failure.
  ///
  /// :return: the new packet dump (borrowed: owned by the interface until
  ///     PacketDumpDestroy() or the server's removal)
  /// :rtype: PacketDump
  /// :raises UnsupportedFeature: when the server has no packet dumps
  ///     (nothing is sent then)
  /// :raises ConfigError: (or another API exception) when the server
  ///     refuses the dump
  PacketDump* PacketDumpCreate();
  /// Destroys a packet dump of this test interface: stops its download,
  /// then sends "PacketDump.Destroy" without waiting. A dump that this
  /// interface does not hold, or the handle of a dump destroyed before,
  /// changes nothing.
  ///
  /// :param removed: the packet dump to destroy
  void PacketDumpDestroy(PacketDump& removed);

 protected:
  // Registers the attribute "Name". Returns true.
  bool Initialize() override;
  // Releases the ports, then the packet dumps (each finalised on the
  // server), and the private record. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_INTERFACE_H_
