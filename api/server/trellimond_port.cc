#include "api/server/trellimond_port.h"

#include <string>

#include "api/commands/port.h"
#include "api/server/physical_interface.h"
#include "api/server/require_remote_id.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port_impl.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_snapshot.h"
#include "rpc/client_object.h"
#include "rpc/util.h"

// The port's children and capabilities are implemented in
// trellimond_port_children.cc and trellimond_port_capabilities.cc; all three
// sources share the private record of trellimond_port_impl.h.

namespace API {

namespace Command = Quorvane::Communication::Port;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;
using Quorvane::RPC::RemoteId;

namespace {

// Creates the port on the server: "Port.Create" with the interface's id and
// the client identification. A reply whose value gives no id is refused, as
// every later command of the port would carry an empty id.
RemoteId CreateRemotePort(const TrellimondInterface& interface) {
  Quorvane::RPC::Client& client = interface.getClient();
  const RemoteId id =
      perform<Command::Create>(client,
                               AbstractClientObject::MakeArguments<std::string>(interface.getRemoteId(),
                                                                                Quorvane::Util::UserAtHostGet()),
                               &AbstractClientObject::CheckReplyRemoteId);
  return RequireRemoteId(id, Quorvane::RPC::commandName<Command::Create>(), client.host());
}

}  // namespace

TrellimondPort::Impl::~Impl() { Release(); }

void TrellimondPort::Impl::Release() {
  // From the last field to the first, each list front to back (the order in
  // which a vector destroys its elements is not specified).
  ReleaseChildren(capabilities);
  capability_records = PortCapabilityTable();
  ReleaseChildren(captures);
  ReleaseChildren(trigger_size_distributions);
  ReleaseChildren(trigger_basics);
  ReleaseChildren(out_of_sequences);
  ReleaseChildren(latency_distributions);
  ReleaseChildren(latency_basics);
  ReleaseChildren(streams);
  ReleaseChildren(tcp_tunnels);
  ReleaseChildren(telnet_clients);
  ReleaseChildren(http_multi_servers);
  ReleaseChildren(http_multi_clients);
  ReleaseChildren(http_clients);
  ReleaseChildren(http_servers);
  layer3.reset();
  ReleaseChildren(pppoe_clients);
  ReleaseChildren(vlan_tags);
  layer2.reset();
  result_history.reset();
  result_snapshot.reset();
}

TrellimondPort::TrellimondPort(TrellimondInterface* interface)
    : AbstractObject(interface, "TrellimondPort"),
      ClientObject(interface->getClient(), CreateRemotePort(*interface)),
      impl_(new Impl(this, interface)) {}

TrellimondPort::~TrellimondPort() noexcept = default;

TrellimondInterface* TrellimondPort::GetTrellimondInterface() const { return impl_->interface; }

TrellimondServer* TrellimondPort::ServerGet() const {
  return impl_->interface->GetPhysicalInterface()->GetTrellimondServer();
}

std::string TrellimondPort::InterfaceNameGet() const { return impl_->interface->NameGet(); }

int64_t TrellimondPort::InterfaceSpeedGet() const { return impl_->interface->SpeedGet(); }

int TrellimondPort::InterfaceSwitchIdGet() const { return static_cast<int>(impl_->interface->SwitchIdGet()); }

uint32_t TrellimondPort::MDLGet() const {
  // Unsigned values travel as INT32 with the same bits.
  return static_cast<uint32_t>(
      perform<Command::GetMDL>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReplyInt));
}

uint32_t TrellimondPort::MDLMaximumGet() const {
  return static_cast<uint32_t>(perform<Command::GetMaximumMDL>(getClient(), makeObjectArguments(getRemoteId()),
                                                               &AbstractClientObject::CheckReplyInt));
}

void TrellimondPort::MDLSet(uint32_t mdl) {
  perform<Command::SetMDL>(getClient(), MakeArguments<int>(getRemoteId(), static_cast<int>(mdl)),
                           &AbstractClientObject::CheckReply);
}

void TrellimondPort::Start() {
  perform<Command::Start>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

void TrellimondPort::Stop() {
  perform<Command::Stop>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

TrellimondPortResultSnapshot* TrellimondPort::ResultGet() {
  if (impl_->result_snapshot.empty()) {
    CreateChild<TrellimondPortResultSnapshot, ChildObjectLogName::kHolderPointer>(impl_->result_snapshot, this);
  }
  return impl_->result_snapshot.get();
}

TrellimondPortResultHistory* TrellimondPort::ResultHistoryGet() {
  if (impl_->result_history.empty()) {
    CreateChild<TrellimondPortResultHistory, ChildObjectLogName::kHolderPointer>(impl_->result_history, this);
  }
  return impl_->result_history.get();
}

void TrellimondPort::ResultClear() {
  perform<Command::ResetCounters>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
  // Only once the server has reset its counters: clearing first would lose
  // the local results also when the reset fails, and report that as an
  // error with nothing left to show for it.
  if (!impl_->result_history.empty()) impl_->result_history.get()->Clear();
  if (!impl_->result_snapshot.empty()) impl_->result_snapshot.get()->Clear();
}

bool TrellimondPort::Initialize() {
  AttributeRegister("Name", &TrellimondPort::InterfaceNameGet);
  AttributeRegister("MDL", &TrellimondPort::MDLGet);
  AttributeRegister("Maximum MDL", &TrellimondPort::MDLMaximumGet);
  return true;
}

bool TrellimondPort::Finalize() {
  // Never fails: the children's deleters log and swallow their own errors,
  // and the removal is neither awaited nor examined.
  try {
    // The children go while the record is still in place, so that a child
    // that asks its port something while it is finalised finds an answer.
    impl_->Release();
    impl_.reset();
  } catch (...) {
  }
  try {
    Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  } catch (...) {
  }
  return true;
}

}  // namespace API
