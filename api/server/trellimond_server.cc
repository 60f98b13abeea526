#include "api/server/trellimond_server.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/remote_error_table.h"
#include "api/commands/server.h"
#include "api/server/connect_timeout.h"
#include "api/server/packet_dump.h"
#include "api/server/physical_interface.h"
#include "api/server/physical_interface_description.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_server_service_info.h"
#include "api/server/user.h"
#include "api/trellimond.h"
#include "rpc/logging.h"

namespace API {

namespace Command = Quorvane::Communication::Server;
using Quorvane::RPC::Client;
using Quorvane::RPC::makeListAttribute;
using Quorvane::RPC::perform;
using Quorvane::RPC::RecursiveAttribute;
using Quorvane::RPC::RemoteId;

namespace {

constexpr int kSkippedInterfaceLogLevel = 3;
constexpr int kUsersLogLevel = 3;
constexpr int32_t kHighestPort = 65535;

// The user names of each interface id in a reply of "Server.GetUsers",
// ordered by id.
using UserNames = std::map<RemoteId, std::vector<std::string>>;

// The value LIST[ids, LIST of STRING nodes]: the i-th id goes with the names
// of the i-th node; a repeated id keeps its last names.
UserNames CheckReplyUsers(const Client& client, const std::string& payload) {
  const RecursiveAttribute value = Quorvane::RPC::checkReplyValue(client, payload);
  const auto& pair = value.elements<RecursiveAttribute>();
  std::vector<RemoteId> ids;
  Quorvane::RPC::unpackRemoteIds(Quorvane::RPC::elementAt(pair, 0), ids);
  const auto& names = Quorvane::RPC::elementAt(pair, 1).elements<RecursiveAttribute>();
  if (ids.size() != names.size()) {
    throw std::runtime_error("Deserialization failed for std::map: number of keys != number of values.");
  }
  UserNames users;
  for (size_t i = 0; i < ids.size(); ++i) users[ids[i]] = names[i].elements<std::string>();
  return users;
}

// The ports below `object`, depth first in the children's order. Ports are
// not searched further.
void CollectPorts(const MetaData& object, std::vector<TrellimondPort*>& out) {
  for (MetaData* child : object.MetaChildrenGet()) {
    if (auto* port = dynamic_cast<TrellimondPort*>(child)) {
      out.push_back(port);
    } else {
      CollectPorts(*child, out);
    }
  }
}

// The results below `object`, depth first in the children's order. Results
// are not searched further.
void CollectRefreshableResults(const MetaData& object, std::vector<AbstractRefreshableResult*>& out) {
  for (MetaData* child : object.MetaChildrenGet()) {
    if (auto* result = dynamic_cast<AbstractRefreshableResult*>(child)) {
      out.push_back(result);
    } else {
      CollectRefreshableResults(*child, out);
    }
  }
}

// The arguments of "Server.StartPorts" and "Server.StopPorts": the ports'
// ids in one node.
RecursiveAttribute PortIdArguments(const std::vector<TrellimondPort*>& ports) {
  using Quorvane::RPC::AbstractClientObject;
  AbstractClientObject::ObjectList ids;
  ids.reserve(ports.size());
  for (const TrellimondPort* port : ports) ids.push_back(port->getRemoteId());
  return AbstractClientObject::MakeArguments<AbstractClientObject::ObjectList>(ids);
}

// The test interfaces below `object`, depth first in the children's order,
// all of them or only those named `*name`. Interfaces are not searched
// further.
void CollectInterfaces(const MetaData& object, const std::string* name, std::vector<TrellimondInterface*>& out) {
  for (MetaData* child : object.MetaChildrenGet()) {
    if (auto* interface = dynamic_cast<TrellimondInterface*>(child)) {
      if (name == nullptr || interface->NameGet() == *name) out.push_back(interface);
    } else {
      CollectInterfaces(*child, name, out);
    }
  }
}

template <class T>
std::vector<T*> Borrowed(const std::vector<ChildObject<T>>& holders) {
  std::vector<T*> objects;
  objects.reserve(holders.size());
  for (const ChildObject<T>& holder : holders) objects.push_back(holder.get());
  return objects;
}

}  // namespace

// The server's private record. Members are destroyed in reverse order: the
// children first, then the client (closing the connection), then the error
// table that the client's translator may still refer to until then.
struct TrellimondServer::Impl {
  Impl(TrellimondServer* owner_server, std::string host_name, std::unique_ptr<Client> connection)
      : owner(owner_server), host(std::move(host_name)), error_table(host), client(std::move(connection)) {}
  ~Impl() {
    if (client) RemoteErrorTable::Uninstall(*client);
  }

  // The counter of physical interfaces of the kind `type`, or null for a
  // type the library does not know. Exact, case-sensitive texts.
  int32_t* KindCounter(std::string_view type) {
    struct Kind {
      std::string_view type;
      int32_t Impl::*counter;
    };
    static constexpr std::array<Kind, 3> kKinds = {{
        {"trunk", &Impl::trunk_count},
        {"nontrunk", &Impl::non_trunk_count},
        {"usb", &Impl::usb_count},
    }};
    for (const Kind& kind : kKinds) {
      if (kind.type == type) return &(this->*kind.counter);
    }
    return nullptr;
  }

  TrellimondServer* owner;
  std::string host;
  RemoteErrorTable error_table;
  // Never reset: a later discovery continues the numbering.
  int32_t non_trunk_count = 0;
  int32_t trunk_count = 0;
  int32_t usb_count = 0;
  std::unique_ptr<Client> client;
  std::vector<ChildObject<PhysicalInterface>> physical_interfaces;
  std::vector<ChildObject<User>> users;
  ChildObject<TrellimondServerServiceInfo> service_info;
};

TrellimondServer::TrellimondServer(MetaData* root, std::string host, int32_t port, int64_t timeout)
    : AbstractObject(root, "TrellimondServer") {
  // A port outside the TCP range would connect, narrowed, to another port.
  if (port < 0 || port > kHighestPort) throw PrivateExceptions::InvalidPortNumber(port);
  auto client = std::make_unique<Client>(host, static_cast<uint16_t>(port), ConnectTimeoutSeconds(timeout));
  Build(std::move(host), port, std::move(client));
}

TrellimondServer::TrellimondServer(MetaData* root, std::string host, std::unique_ptr<Client> client)
    : AbstractObject(root, "TrellimondServer") {
  const int32_t port = client->port();
  Build(std::move(host), port, std::move(client));
}

void TrellimondServer::Build(std::string host, int32_t port, std::unique_ptr<Client> client) {
  impl_ = std::make_unique<Impl>(this, std::move(host), std::move(client));
  CreateChild<TrellimondServerServiceInfo>(impl_->service_info, this, port, impl_->host);
  QUORVANE_LOG(0) << "Created TrellimondServer " << static_cast<const void*>(this);
}

TrellimondServer::~TrellimondServer() noexcept {
  QUORVANE_LOG(0) << "Destroyed TrellimondServer " << static_cast<const void*>(this);
  if (!impl_) return;
  // Finalize has not run. The children go while the record still stands, so
  // that their own finalisation can reach the server's connection.
  impl_->service_info.reset();
  ReleaseChildren(impl_->users);
  ReleaseChildren(impl_->physical_interfaces);
  impl_.reset();
}

const std::string& TrellimondServer::HostGet() const { return impl_->host; }

Client& TrellimondServer::getClient() const { return *impl_->client; }

void TrellimondServer::Update() {
  const std::vector<PhysicalInterfaceDescription> descriptions = perform<Command::GetInterfaces>(
      *impl_->client, makeListAttribute({}), &CheckReplyPhysicalInterfaceDescriptions);
  // A MAC address identifies a physical interface from one discovery to the
  // next. Within one reply, though, equal addresses (empty ones above all)
  // are distinct physical interfaces: each description meets at most one of
  // the physical interfaces known before this reply, and each of those is met
  // at most once, so none is merged into another and lost with its test
  // interfaces.
  const size_t known = impl_->physical_interfaces.size();
  std::vector<bool> met(known, false);
  const auto replace_known = [&](const PhysicalInterfaceDescription& description) {
    for (size_t i = 0; i < known; ++i) {
      PhysicalInterface* physical = impl_->physical_interfaces[i].get();
      if (met[i] || physical->MacAddressGet() != description.macAddress) continue;
      physical->DescriptionReplace(description);
      met[i] = true;
      return true;
    }
    return false;
  };
  for (const PhysicalInterfaceDescription& description : descriptions) {
    if (!replace_known(description)) PhysicalInterfaceAdd(description);
  }
}

void TrellimondServer::PhysicalInterfaceAdd(const PhysicalInterfaceDescription& description) {
  int32_t* counter = impl_->KindCounter(description.type);
  if (counter == nullptr) {
    QUORVANE_LOG(kSkippedInterfaceLogLevel) << "Failed to generate name for interface of type " << description.type
                                            << ". " << "Interface address: " << description.macAddress;
    QUORVANE_LOG(kSkippedInterfaceLogLevel) << "Please update your client to use this interface.";
    return;
  }
  ++*counter;
  CreateChild<PhysicalInterface>(impl_->physical_interfaces, this, description,
                                 description.type + "-" + std::to_string(*counter));
}

std::vector<PhysicalInterface*> TrellimondServer::PhysicalInterfacesGet() const {
  return Borrowed(impl_->physical_interfaces);
}

std::vector<PhysicalInterface*> TrellimondServer::PhysicalInterfacesGetByType(PhysicalInterfaceType type) const {
  std::vector<PhysicalInterface*> matching;
  for (PhysicalInterface* physical : PhysicalInterfacesGet()) {
    if (physical->TypeGet() == type) matching.push_back(physical);
  }
  return matching;
}

TrellimondInterface* TrellimondServer::InterfaceGetByName(const std::string& name) const {
  std::vector<TrellimondInterface*> found;
  CollectInterfaces(*this, &name, found);
  if (found.empty()) throw PrivateExceptions::UnknownTrellimondInterface(name);
  if (found.size() > 1) throw TechnicalError("Detected interfaces with identical ids");
  return found.front();
}

std::vector<std::string> TrellimondServer::InterfaceNamesGet() const {
  std::vector<std::string> names;
  for (PhysicalInterface* physical : PhysicalInterfacesGet()) {
    for (TrellimondInterface* interface : physical->TrellimondInterfaceGet()) names.push_back(interface->NameGet());
  }
  return names;
}

TrellimondPort* TrellimondServer::PortCreate(const std::string& interface_name) {
  return InterfaceGetByName(interface_name)->PortCreate();
}

TrellimondPort* TrellimondServer::PortCreate(TrellimondInterface& interface) { return interface.PortCreate(); }

TrellimondPort* TrellimondServer::PortCreate(PhysicalInterface& physical, int port_id) {
  std::string name = physical.NameGet();
  if (physical.TypeGet() == PhysicalInterfaceType_Trunk) name.append("-").append(std::to_string(port_id));
  return PortCreate(name);
}

void TrellimondServer::PortDestroy(TrellimondPort& removed) {
  removed.GetTrellimondInterface()->PortDestroy(removed);
}

PacketDump* TrellimondServer::PacketDumpCreate(const std::string& interface_name) {
  return InterfaceGetByName(interface_name)->PacketDumpCreate();
}

PacketDump* TrellimondServer::PacketDumpCreate(TrellimondInterface& interface) { return interface.PacketDumpCreate(); }

void TrellimondServer::PacketDumpDestroy(PacketDump& removed) {
  // A dump's parent is the interface that holds it.
  if (auto* interface = dynamic_cast<TrellimondInterface*>(removed.ParentGet())) interface->PacketDumpDestroy(removed);
}

std::vector<TrellimondPort*> TrellimondServer::PortGet() const {
  std::vector<TrellimondPort*> ports;
  CollectPorts(*this, ports);
  return ports;
}

void TrellimondServer::PortsStart(const std::vector<TrellimondPort*>& ports) {
  perform<Command::StartPorts>(*impl_->client, PortIdArguments(ports),
                               &Quorvane::RPC::AbstractClientObject::CheckReply);
}

void TrellimondServer::PortsStop(const std::vector<TrellimondPort*>& ports) {
  perform<Command::StopPorts>(*impl_->client, PortIdArguments(ports),
                              &Quorvane::RPC::AbstractClientObject::CheckReply);
}

void TrellimondServer::PortsStartAll() { PortsStart(PortGet()); }

void TrellimondServer::PortsStopAll() { PortsStop(PortGet()); }

void TrellimondServer::ResultsRefreshAll() {
  std::vector<AbstractRefreshableResult*> results;
  CollectRefreshableResults(*this, results);
  if (!results.empty()) Trellimond::ResultsRefresh(results);
}

int64_t TrellimondServer::TimestampGet() const {
  return perform<Command::GetCurrentTimestamp>(*impl_->client, makeListAttribute({}),
                                               &Quorvane::RPC::readInt64Reply);
}

std::vector<User*> TrellimondServer::UsersGet() {
  ReleaseChildren(impl_->users);
  const UserNames users = perform<Command::GetUsers>(*impl_->client, makeListAttribute({}), &CheckReplyUsers);
  std::vector<TrellimondInterface*> interfaces;
  CollectInterfaces(*this, nullptr, interfaces);
  for (const auto& [id, names] : users) {
    try {
      const auto interface = std::find_if(interfaces.begin(), interfaces.end(),
                                          [&id = id](TrellimondInterface* i) { return i->getRemoteId() == id; });
      if (interface == interfaces.end()) continue;
      for (const std::string& name : names) CreateChild<User>(impl_->users, *interface, name);
    } catch (const std::exception& error) {
      QUORVANE_LOG(kUsersLogLevel) << "Failed to get users for " << id.toString() << ". Reason: " << error.what();
    }
  }
  return Borrowed(impl_->users);
}

TrellimondServerServiceInfo* TrellimondServer::ServiceInfoGet() const { return impl_->service_info.get(); }

void TrellimondServer::ThrowRemoteException(const Quorvane::RPC::Exception& error) const {
  impl_->error_table.ThrowRemoteException(error);
}

bool TrellimondServer::Initialize() {
  // The table goes in before discovery, so that a remote error or a dropped
  // connection during discovery reaches the caller as its API class.
  InstallErrorTable();
  Update();
  AttributeRegister("Timestamp", &TrellimondServer::TimestampGet);
  return true;
}

void TrellimondServer::InstallErrorTable() {
  // Filled before it is installed: from then on the table is only read.
  impl_->error_table.AddServerEntries();
  impl_->error_table.Install(*impl_->client);
}

bool TrellimondServer::Finalize() {
  // The children's remote removals below are sent under the default
  // translator; their errors stay in their remote form.
  RemoteErrorTable::Uninstall(*impl_->client);
  ReleaseChildren(impl_->users);
  ReleaseChildren(impl_->physical_interfaces);
  impl_->service_info.reset();
  impl_.reset();
  return true;
}

}  // namespace API
