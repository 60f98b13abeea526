/*
 * Connects to a hub of mobile agents and sends the hub-wide commands on that connection. The
 * constructor checks the port, then Impl builds the host's error table and opens the RPC client.
 * Initialize registers the "Timestamp" attribute and installs the table on the client. Finalize
 * uninstalls it and destroys the connection. Every command goes through getClient, so DevicesStart
 * and TimestampGet throw std::runtime_error once Finalize has reset impl_.
 */
#include "api/mobile/assemblarium.h"

#include <stdexcept>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/remote_error_table.h"
#include "api/commands/assemblarium_daemon.h"
#include "api/mobile/wandernode.h"
#include "api/server/connect_timeout.h"
#include "rpc/client.h"
#include "rpc/logging.h"

namespace API {

namespace Command = Quorvane::Communication::AssemblariumDaemon;
using Quorvane::RPC::AbstractClientObject;

// Members in the order of construction; the connection goes before the table
// that its translator refers to.
struct Assemblarium::Impl {
  // The constructor has already checked the port against 0 to 65535, so the cast to uint16_t keeps
  // its value.
  Impl(const std::string& host, int32_t port, int64_t timeout)
      : errors(host),
        client(std::make_unique<Quorvane::RPC::Client>(host, static_cast<uint16_t>(port),
                                                       ConnectTimeoutSeconds(timeout))) {}

  RemoteErrorTable errors;
  // Members are destroyed in reverse order, so the client goes before the table that its
  // translator refers to.
  std::unique_ptr<Quorvane::RPC::Client> client;
};

Assemblarium::Assemblarium(MetaData* root, std::string host, int32_t port, int64_t timeout)
    : AbstractObject(root, "Assemblarium"), host_(std::move(host)) {
  // A port the connection cannot express is refused rather than narrowed.
  if (port < 0 || port > 65535) throw PrivateExceptions::InvalidPortNumber(port);
  // impl_ is built only after the port check, so a refused port opens no connection.
  impl_ = std::make_unique<Impl>(host_, port, timeout);
  QUORVANE_LOG(0) << "Created Assemblarium " << static_cast<const void*>(this);
}

Assemblarium::~Assemblarium() noexcept {
  QUORVANE_LOG(0) << "Destroyed Assemblarium " << static_cast<const void*>(this);
}

const std::string& Assemblarium::HostGet() const { return host_; }

Quorvane::RPC::Client& Assemblarium::getClient() const {
  // impl_ is null after Finalize; without this check the connection would be dereferenced after it
  // was destroyed.
  if (!impl_) throw std::runtime_error("Assemblarium: connection closed");
  return *impl_->client;
}

// The ids keep the order of `agents`. An empty vector sends an empty list. The reply is read as
// one int64.
int64_t Assemblarium::DevicesStart(const std::vector<Wandernode*>& agents) {
  AbstractClientObject::ObjectList ids;
  ids.reserve(agents.size());
  for (const Wandernode* agent : agents) ids.push_back(agent->getRemoteId());
  return Quorvane::RPC::perform<Command::StartMobileDevices>(
      getClient(), AbstractClientObject::MakeArguments<AbstractClientObject::ObjectList>(ids),
      Quorvane::RPC::readInt64Reply);
}

int64_t Assemblarium::TimestampGet() const {
  // The command takes no arguments, so an empty list is sent.
  return Quorvane::RPC::perform<Command::GetCurrentTimestamp>(getClient(), Quorvane::RPC::makeListAttribute({}),
                                                               Quorvane::RPC::readInt64Reply);
}

bool Assemblarium::Initialize() {
  AttributeRegister("Timestamp", [this] { return TimestampGet(); });
  // The hub's entries go into the table before it is installed on the client.
  impl_->errors.AddHubEntries();
  impl_->errors.Install(*impl_->client);
  return true;
}

// A second call finds impl_ null and only returns true. The table is uninstalled before the
// connection is reset, because the translator refers to the table in impl_.
bool Assemblarium::Finalize() {
  if (impl_) {
    RemoteErrorTable::Uninstall(*impl_->client);
    impl_.reset();
  }
  return true;
}

}  // namespace API
