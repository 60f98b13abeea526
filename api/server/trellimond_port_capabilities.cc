// The capability operations of TrellimondPort (see trellimond_port.h); the
// rest of the port is in trellimond_port.cc.

#include <string>
#include <vector>

#include "api/base/capability.h"
#include "api/base/private_exceptions.h"
#include "api/commands/port.h"
#include "api/server/physical_interface.h"
#include "api/server/port_capability_table.h"
#include "api/server/server_version.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_impl.h"
#include "api/server/trellimond_server.h"
#include "api/server/trellimond_server_service_info.h"
#include "rpc/client_object.h"
#include "rpc/logging.h"

namespace API {

namespace Command = Quorvane::Communication::Port;

namespace {

// The server's version, or 2.0.0 (logged) when its text has too few dots.
// A part that is no number fails the build.
ServerVersion ReadServerVersion(const std::string& text) {
  // Only FormatError is caught here; any other exception from Parse goes on to the caller of
  // BuildCapabilities.
  try {
    return ServerVersion::Parse(text);
  } catch (const ServerVersion::FormatError& error) {
    QUORVANE_LOG(2) << "TrellimondPort: Unable to parse server version string '" << text << "': " << error.what();
    return ServerVersion();
  }
}

// Appends one Capability child per record in record order, so BuildCapabilities lists all booleans
// first, then integers, then texts.
template <class T>
void CreateCapabilities(std::vector<ChildObject<Capability>>& list, TrellimondPort* port,
                        const std::vector<Quorvane::Communication::Capability<T>>& records) {
  for (const auto& record : records) {
    CreateChild<Capability, ChildObjectLogName::kHolderPointer>(list, port, record);
  }
}

}  // namespace

// Fills the capability table from the server when it offers CapabilitiesGet, then lets AddDefaults
// complete it from the server version, the series check and the VLAN stacking depth. The records
// are moved into the port before any Capability child is made from them.
void TrellimondPort::BuildCapabilities() {
  TrellimondServerServiceInfo* service = ServerGet()->ServiceInfoGet();
  const ServerVersion version = ReadServerVersion(service->VersionGet());
  PortCapabilityTable table;
  // A server without this command leaves the table default-constructed, so only AddDefaults fills
  // it.
  if (getClient().hasCommand(Quorvane::RPC::commandName<Command::CapabilitiesGet>())) {
    table = Quorvane::RPC::perform<Command::CapabilitiesGet>(
        getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
        [](const Quorvane::RPC::Client& client, const std::string& payload) {
          return PortCapabilityTable::Decode(Quorvane::RPC::checkReplyValue(client, payload));
        });
  }
  const bool listed_series = PortCapabilityTable::IsListedSeries(service->SeriesGet());
  // The interface type is passed as a callable rather than a value, so it is read only if
  // VlanStackingDepth invokes it.
  const int64_t depth = PortCapabilityTable::VlanStackingDepth(
      version, listed_series, [this] { return impl_->interface->GetPhysicalInterface()->TypeGet(); });
  table.AddDefaults(version, listed_series, depth);

  // Kept only once complete; the objects point into the kept records.
  impl_->capability_records = std::move(table);
  // On any failure the children made so far are released before their records are cleared, and the
  // error is rethrown. This leaves capabilities empty, so the next CapabilityListGet rebuilds from
  // scratch instead of keeping a partial list.
  try {
    CreateCapabilities(impl_->capabilities, this, impl_->capability_records.booleans);
    CreateCapabilities(impl_->capabilities, this, impl_->capability_records.integers);
    CreateCapabilities(impl_->capabilities, this, impl_->capability_records.texts);
  } catch (...) {
    ReleaseChildren(impl_->capabilities);
    impl_->capability_records = PortCapabilityTable();
    throw;
  }
}

std::vector<Capability*> TrellimondPort::CapabilityListGet() {
  // The list is built lazily on first use and rebuilt on any later call while it is empty,
  // including after a failed build or one that produced no records.
  if (impl_->capabilities.empty()) BuildCapabilities();
  std::vector<Capability*> capabilities;
  capabilities.reserve(impl_->capabilities.size());
  // The pointers are borrowed; the port keeps ownership in impl_->capabilities.
  for (const ChildObject<Capability>& holder : impl_->capabilities) capabilities.push_back(holder.get());
  return capabilities;
}

Capability* TrellimondPort::CapabilityGetByName(const std::string& name) {
  // A linear scan that may trigger the first build; if two capabilities share a name, the earlier
  // one in list order wins.
  for (Capability* capability : CapabilityListGet()) {
    if (capability->NameGet() == name) return capability;
  }
  throw PrivateExceptions::UnsupportedConfig("Capability " + name + " is not available!");
}

bool TrellimondPort::CapabilityIsSupported(const std::string& name) {
  Capability* capability = nullptr;
  // An unknown name gives false instead of UnsupportedConfig. Errors from building the list still
  // propagate.
  try {
    capability = CapabilityGetByName(name);
  } catch (const PrivateExceptions::UnsupportedConfig&) {
    return false;
  }
  const CapabilityValue* value = capability->ValueGet();
  // Present is not enough to count as supported; the value must also be set. For example, an
  // integer of 0 or -1 gives false, 1 gives true, and an empty string gives false.
  switch (value->TypeGet()) {
    case CapabilityValue::Boolean:
      return value->BooleanGet();
    case CapabilityValue::Integer:
      return value->IntegerGet() > 0;
    case CapabilityValue::String:
      return !value->StringGet().empty();
  }
  // Reached only if TypeGet returns something outside the three handled types.
  return false;
}

}  // namespace API
