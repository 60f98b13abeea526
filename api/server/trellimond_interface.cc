#include "api/server/trellimond_interface.h"

#include <utility>
#include <vector>

#include "api/base/child_object.h"
#include "api/commands/interface.h"
#include "api/server/packet_dump.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::Interface;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;
using Quorvane::RPC::readInt64Reply;

namespace {

std::string InterfaceName(const PhysicalInterface& physical, int32_t port_id) {
  std::string name = physical.NameGet();
  if (port_id > 0) name.append("-").append(std::to_string(port_id));
  return name;
}

}  // namespace

// The interface's private record. The holder lists of ports and of packet
// dumps follow `name`, in that order: deleting the record then releases the
// packet dumps before the ports, while Finalize releases the ports
// explicitly before it deletes the record, so on the normal path the ports
// go first.
struct TrellimondInterface::Impl {
  PhysicalInterface* physical;
  int32_t port_id;
  std::string name;
  std::vector<ChildObject<TrellimondPort>> ports = {};
  // Stays after the port list (see above).
  std::vector<ChildObject<PacketDump>> packet_dumps = {};
};

TrellimondInterface::TrellimondInterface(PhysicalInterface* physical, Quorvane::RPC::RemoteId id, int32_t port_id)
    : AbstractObject(physical, "TrellimondInterface"),
      ClientObject(*physical, std::move(id)),
      impl_(new Impl{physical, port_id, InterfaceName(*physical, port_id)}) {}

TrellimondInterface::~TrellimondInterface() noexcept = default;

std::string TrellimondInterface::NameGet() const { return impl_->name; }

PhysicalInterface* TrellimondInterface::GetPhysicalInterface() const { return impl_->physical; }

int32_t TrellimondInterface::PortIdGet() const { return impl_->port_id; }

int64_t TrellimondInterface::SpeedGet() const {
  if (!getClient().hasCommand(Quorvane::RPC::commandName<Command::GetSpeed>())) return kDefaultSpeed;
  return perform<Command::GetSpeed>(getClient(), makeObjectArguments(getRemoteId()), &readInt64Reply);
}

int64_t TrellimondInterface::SwitchIdGet() const {
  if (!getClient().hasCommand(Quorvane::RPC::commandName<Command::GetSwitchId>())) return kDefaultSwitchId;
  const int64_t reply = perform<Command::GetSwitchId>(getClient(), makeObjectArguments(getRemoteId()), &readInt64Reply);
  // The switch id is a 32-bit number: its low bits, read as signed.
  return static_cast<int32_t>(static_cast<uint32_t>(reply));
}

TrellimondPort* TrellimondInterface::PortCreate() {
  return CreateChild<TrellimondPort>(impl_->ports, this);
}

std::vector<TrellimondPort*> TrellimondInterface::PortGet() const {
  std::vector<TrellimondPort*> ports;
  ports.reserve(impl_->ports.size());
  for (const ChildObject<TrellimondPort>& holder : impl_->ports) ports.push_back(holder.get());
  return ports;
}

size_t TrellimondInterface::PortCountGet() const { return impl_->ports.size(); }

void TrellimondInterface::PortDestroy(TrellimondPort& removed) { RemoveChild(impl_->ports, &removed); }

PacketDump* TrellimondInterface::PacketDumpCreate() { return CreateChild<PacketDump>(impl_->packet_dumps, this); }

void TrellimondInterface::PacketDumpDestroy(PacketDump& removed) { RemoveChild(impl_->packet_dumps, &removed); }

bool TrellimondInterface::Initialize() {
  AttributeRegister("Name", &TrellimondInterface::NameGet);
  return true;
}

bool TrellimondInterface::Finalize() {
  // The ports go first, front to back; deleting the record then releases
  // the packet dumps.
  ReleaseChildren(impl_->ports);
  impl_.reset();
  return true;
}

}  // namespace API
