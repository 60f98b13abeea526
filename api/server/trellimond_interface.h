#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_INTERFACE_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_INTERFACE_H_

// One test interface of a server: the place where traffic ports and packet
// dumps are created. Its physical interface creates it from one of the
// interface ids the server reported and names it after itself: the n-th
// interface of the trunk trunk-1 is trunk-1-n, the single interface of a
// non-trunk or USB physical interface bears that physical interface's name.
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

  // The physical interface's name, followed by "-" and the port id when the
  // port id is above 0.
  std::string NameGet() const;
  // The physical interface that created this one (borrowed).
  PhysicalInterface* GetPhysicalInterface() const;
  // The number given at construction: 1, 2, ... on a trunk, 0 otherwise.
  int32_t PortIdGet() const;

  // The interface's speed as the server reports it with "Interface.GetSpeed",
  // or kDefaultSpeed, without a request, when the server lacks that command.
  // Throws the server's API exception for a remote error.
  int64_t SpeedGet() const;
  // The id of the switch the interface sits on: the low 32 bits of the reply
  // of "Interface.GetSwitchId" as a signed number, or kDefaultSwitchId,
  // without a request, when the server lacks that command.
  int64_t SwitchIdGet() const;

  // --- Ports -------------------------------------------------------------------

  // Creates a port on this interface (its constructor creates it on the
  // server with "Port.Create"), initialises it and appends it to the
  // interface's ports; returns it (borrowed until PortDestroy or the
  // interface's end). Throws what the port's construction or initialisation
  // throws; the ports are unchanged then.
  TrellimondPort* PortCreate();
  // The ports in creation order (borrowed). An empty holder throws its
  // ": value not set." error.
  std::vector<TrellimondPort*> PortGet() const;
  size_t PortCountGet() const;
  // Removes `port` from the interface's ports, which finalises it (its
  // children, then "Port.Destroy") and deletes it; a port this interface does
  // not hold is ignored. Throws the ": value not set." error of an empty
  // holder met before the match.
  void PortDestroy(TrellimondPort& port);

  // --- Packet dumps ------------------------------------------------------------

  // Creates a packet dump on this interface (its constructor creates it on
  // the server), initialises it and appends it to the interface's dumps;
  // returns it (borrowed until PacketDumpDestroy or the interface's end).
  // Throws UnsupportedFeature when the server lacks "PacketDump.Create", and
  // what the dump's construction throws; the dumps are unchanged then.
  PacketDump* PacketDumpCreate();
  // Removes `dump` from the interface's dumps, which stops its download and
  // destroys it on the server; a dump this interface does not hold is
  // ignored. Throws the ": value not set." error of an empty holder met
  // before the match.
  void PacketDumpDestroy(PacketDump& dump);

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
