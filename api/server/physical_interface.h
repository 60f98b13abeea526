#ifndef TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_H_
#define TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_H_

// One physical network interface of a server: a trunk, which carries several
// test interfaces, or a non-trunk or USB interface, which carries one. The
// server creates it from one record of its "Server.GetInterfaces" reply and
// names it (trunk-1, nontrunk-1, usb-1); initialising it creates its test
// interfaces. It reports what the server said about it and sends no command
// of its own; its client (the server's) passes on to its test interfaces.
//
// A later discovery that reports the same MAC address again replaces the
// stored description; the name, index, ids and test interfaces stay.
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

  // The server (borrowed).
  TrellimondServer* GetTrellimondServer() const;
  // The discovery index: 0 for the server's first physical interface, 1 for
  // the next. Not a remote id.
  int32_t IdGet() const;
  std::string NameGet() const;
  // The stored type text parsed with ParsePhysicalInterfaceType, on every
  // call; throws its ParseEnumException.
  PhysicalInterfaceType TypeGet() const;
  std::string MacAddressGet() const;
  std::string VendorNameGet() const;
  std::string ProductNameGet() const;
  // The stored link status parsed with ParseLinkStatus, on every call;
  // throws its ParseEnumException.
  LinkStatus LinkStatusGet() const;
  // LinkType_Ethernet for the type text "trunk" or "nontrunk", LinkType_USB
  // for "usb" (exact, case-sensitive); throws ParseEnumException "Invalid
  // InterfaceType: " + the text otherwise.
  LinkType LinkTypeGet() const;
  // The test interfaces in creation order (borrowed). An empty holder throws
  // its ": value not set." error.
  std::vector<TrellimondInterface*> TrellimondInterfaceGet() const;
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
