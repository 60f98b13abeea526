#ifndef TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_H_
#define TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_H_

// One physical network interface of a server (see the class comment). The
// server creates it from one record of its "Server.GetInterfaces" reply;
// initialising it creates its test interfaces. Its client (the server's)
// passes on to its test interfaces.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/enumerations.h"
#include "api/base/type_name.h"
#include "api/server/physical_interface_description.h"
#include "api/server/physical_interface_type.h"
#include "rpc/client_object.h"

namespace API {
class PhysicalInterface;
class TrellimondInterface;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::PhysicalInterface, "class API::PhysicalInterface")

namespace API {

/// One physical network interface of a server: a trunk, which carries
/// several test interfaces, or a non-trunk or USB interface, which carries
/// one. The server creates it when it is connected or updated, names it
/// (trunk-1, nontrunk-1, usb-1) and keeps it as long as it lives. It reports
/// what the server last said about it and sends no command: a later
/// TrellimondServer.Update() that reports the same MAC address replaces
/// that description, while the name, the index and the test interfaces
/// stay.
class PhysicalInterface : public AbstractObject, public Quorvane::RPC::ClientObject<PhysicalInterface> {
  TRELLIMOND_OBJECT_TYPE(PhysicalInterface)

 public:
  // The physical interface `description` of `server` (its parent and client
  // giver), named `name`; its index is the number of physical interfaces the
  // server holds now. Logs "Created PhysicalInterface: " and its address at
  // level 0. Only the server constructs physical interfaces.
  PhysicalInterface(TrellimondServer* server, const PhysicalInterfaceDescription& description, std::string name);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~PhysicalInterface() noexcept override;

  /// The server of this physical interface.
  ///
  /// :return: the server (borrowed: owned by the root)
  /// :rtype: TrellimondServer
  TrellimondServer* GetTrellimondServer() const;
  /// The discovery index: 0 for the server's first physical interface, 1 for
  /// the next, and so on. Not a remote id.
  ///
  /// :return: the index
  /// :rtype: int
  int32_t IdGet() const;
  /// The name the library gave the physical interface: its type and the
  /// type's number ("trunk-1", "nontrunk-2", "usb-1").
  ///
  /// :return: the name
  /// :rtype: str
  std::string NameGet() const;
  /// The type the server reported (its text read without regard to letter
  /// case).
  ///
  /// :return: PhysicalInterfaceType_Trunk, PhysicalInterfaceType_NonTrunk
  ///     or PhysicalInterfaceType_NonTrunkUSB
  /// :rtype: int
  /// :raises ConfigError: when the reported type is none of these
  PhysicalInterfaceType TypeGet() const;
  /// The MAC address the server reported, as it reported it.
  ///
  /// :return: the MAC address, as text
  /// :rtype: str
  std::string MacAddressGet() const;
  /// The vendor of the network adapter, as the server reported it.
  ///
  /// :return: the vendor name
  /// :rtype: str
  std::string VendorNameGet() const;
  /// The product name of the network adapter, as the server reported it.
  ///
  /// :return: the product name
  /// :rtype: str
  std::string ProductNameGet() const;
  /// The link status the server last reported (its text read without
  /// regard to letter case).
  ///
  /// :return: LinkStatus_Offline, LinkStatus_Online, LinkStatus_Unplugged
  ///     or LinkStatus_Unknown
  /// :rtype: int
  /// :raises ConfigError: "LinkStatus: <text>" for any other text
  LinkStatus LinkStatusGet() const;
  /// The kind of link, from the reported type: Ethernet for "trunk" and
  /// "nontrunk", USB for "usb" (exact letter case).
  ///
  /// :return: LinkType_Ethernet or LinkType_USB
  /// :rtype: int
  /// :raises ConfigError: "Invalid InterfaceType: <text>" for any other
  ///     type text
  LinkType LinkTypeGet() const;
  /// The test interfaces carried by this physical interface, in order.
  ///
  /// :return: a new list of the test interfaces (each borrowed: owned by
  ///     the physical interface)
  /// :rtype: TrellimondInterfaceList
  std::vector<TrellimondInterface*> TrellimondInterfaceGet() const;
  /// The number of test interfaces carried by this physical interface.
  ///
  /// :return: the number of test interfaces (1 unless it is a trunk)
  /// :rtype: int
  size_t TrellimondInterfaceCountGet() const;

 protected:
  // Registers "Name", "Type", "NumberOfInterfaces" and "LinkStatus", then
  // creates the test interfaces: one per interface id, numbered from 1, for a
  // trunk; one with the first id, numbered 0, otherwise (std::out_of_range
  // when there is none). Throws ParseEnumException for an unknown type text.
  // Test interfaces created before a failure stay. Returns true.
  bool Initialize() override;
  // Releases the test interfaces, front to back, and the private record.
  // Returns true.
  bool Finalize() override;

 private:
  // Discovery replaces the description of a physical interface it knows.
  friend class TrellimondServer;
  void DescriptionReplace(const PhysicalInterfaceDescription& description);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_H_
