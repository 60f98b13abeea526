#include "api/server/trellimond_server.h"

#include <utility>

namespace API {

// The server's private record: what the server owns besides its place in
// the tree.
struct TrellimondServer::Impl {
  std::string host;
  std::unique_ptr<Quorvane::RPC::Client> client;
};

TrellimondServer::TrellimondServer(MetaData* root, std::string host, std::unique_ptr<Quorvane::RPC::Client> client)
    : AbstractObject(root, "TrellimondServer"), impl_(new Impl{std::move(host), std::move(client)}) {}

TrellimondServer::~TrellimondServer() noexcept = default;

const std::string& TrellimondServer::HostGet() const { return impl_->host; }

Quorvane::RPC::Client& TrellimondServer::getClient() const { return *impl_->client; }

bool TrellimondServer::Initialize() { return true; }

bool TrellimondServer::Finalize() { return true; }

}  // namespace API
