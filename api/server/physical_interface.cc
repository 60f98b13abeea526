/*
 * Represents one physical interface of a server from a description the server supplied, and owns
 * the test interfaces built on it. Initialize registers the printed attributes and creates one
 * child per port. Getters read the stored description, which DescriptionReplace swaps as a whole.
 * Finalize releases the children and drops the record, after which the destructor has nothing left
 * to release.
 */
#include "api/server/physical_interface.h"

#include <utility>

#include "api/base/child_object.h"
#include "api/base/private_exceptions.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_server.h"
#include "rpc/logging.h"

namespace API {

struct PhysicalInterface::Impl {
  TrellimondServer* server;
  int32_t index;
  PhysicalInterfaceDescription description;
  std::string name;
  std::vector<ChildObject<TrellimondInterface>> interfaces;
};

// The index is the count the server's list holds at this moment, so an interface built while the
// list holds two gets 2.
PhysicalInterface::PhysicalInterface(TrellimondServer* server, const PhysicalInterfaceDescription& description,
                                     std::string name)
    : AbstractObject(server, "PhysicalInterface"),
      ClientObject(*server, description.id),
      impl_(new Impl{server, static_cast<int32_t>(server->PhysicalInterfacesGet().size()), description,
                     std::move(name), {}}) {
  QUORVANE_LOG(0) << "Created PhysicalInterface: " << static_cast<const void*>(this);
}

// After Finalize impl_ is null, so the children are never released twice.
PhysicalInterface::~PhysicalInterface() noexcept {
  // Finalize has not run: the test interfaces still go in list order.
  if (impl_) ReleaseChildren(impl_->interfaces);
}

TrellimondServer* PhysicalInterface::GetTrellimondServer() const { return impl_->server; }

int32_t PhysicalInterface::IdGet() const { return impl_->index; }

std::string PhysicalInterface::NameGet() const { return impl_->name; }

PhysicalInterfaceType PhysicalInterface::TypeGet() const { return ParsePhysicalInterfaceType(impl_->description.type); }

std::string PhysicalInterface::MacAddressGet() const { return impl_->description.macAddress; }

std::string PhysicalInterface::VendorNameGet() const { return impl_->description.vendorName; }

std::string PhysicalInterface::ProductNameGet() const { return impl_->description.productName; }

LinkStatus PhysicalInterface::LinkStatusGet() const { return ParseLinkStatus(impl_->description.linkStatus); }

// Only "trunk" and "nontrunk" mean Ethernet and "usb" means USB; any other type, such as "wifi",
// throws "Invalid InterfaceType: wifi".
LinkType PhysicalInterface::LinkTypeGet() const {
  const std::string& type = impl_->description.type;
  if (type == "trunk" || type == "nontrunk") return LinkType_Ethernet;
  if (type == "usb") return LinkType_USB;
  throw PrivateExceptions::ParseEnumException("Invalid InterfaceType: " + type);
}

// The pointers are borrowed from the children, in the order Initialize created them.
std::vector<TrellimondInterface*> PhysicalInterface::TrellimondInterfaceGet() const {
  std::vector<TrellimondInterface*> interfaces;
  interfaces.reserve(impl_->interfaces.size());
  for (const ChildObject<TrellimondInterface>& holder : impl_->interfaces) interfaces.push_back(holder.get());
  return interfaces;
}

size_t PhysicalInterface::TrellimondInterfaceCountGet() const { return impl_->interfaces.size(); }

bool PhysicalInterface::Initialize() {
  // Computed when a description is printed, so they follow later changes of
  // the stored description.
  AttributeRegister("Name", &PhysicalInterface::NameGet);
  AttributeRegister("Type", [this] { return ConvertPhysicalInterfaceTypeToString(TypeGet()); });
  AttributeRegister("NumberOfInterfaces", &PhysicalInterface::TrellimondInterfaceCountGet);
  AttributeRegister("LinkStatus", [this] { return ConvertLinkStatusToString(LinkStatusGet()); });

  const std::vector<Quorvane::RPC::RemoteId>& ids = impl_->description.interfaceIds;
  // A trunk gets one test interface per remote id, with port ids counted from 1, so three ids give
  // ports 1, 2 and 3; any other type gets a single test interface on the first id, with port 0.
  if (TypeGet() == PhysicalInterfaceType_Trunk) {
    int32_t port_id = 1;
    for (const Quorvane::RPC::RemoteId& id : ids) CreateChild<TrellimondInterface>(impl_->interfaces, this, id, port_id++);
  } else {
    CreateChild<TrellimondInterface>(impl_->interfaces, this, Quorvane::RPC::elementAt(ids, 0), 0);
  }
  return true;
}

bool PhysicalInterface::Finalize() {
  ReleaseChildren(impl_->interfaces);
  impl_.reset();
  return true;
}

// Only the stored fields change: the test interfaces and the index built from the old description
// stay as they are.
void PhysicalInterface::DescriptionReplace(const PhysicalInterfaceDescription& description) {
  impl_->description = description;
}

}  // namespace API
