#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_H_

// One connection of the library to one test server, and the node of the
// object tree under which that server's objects live. A server owns its RPC
// client; the objects below it send their commands through that client.
//
// This is the part of the server that schedules and schedule groups rely on:
// its host, its client, and its place in the tree (schedulable objects find
// their server by walking up to the first TrellimondServer ancestor). The
// server's discovery of its interfaces, its users, its ports and its remote
// error table come with the server itself.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object;
// the client it owns may be used from several threads (see
// Quorvane::RPC::Client).

#include <memory>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/meta_data.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client.h"
#include "rpc/client_object.h"

namespace API {
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondServer, "class API::TrellimondServer")

namespace API {

class TrellimondServer : public AbstractObject,
                         public virtual Quorvane::RPC::ClientGetter,
                         public proxy::Proxiable<TrellimondServer> {
  TRELLIMOND_OBJECT_TYPE(TrellimondServer)

 public:
  // A server named "TrellimondServer" under `root` for `host`, talking
  // through `client`, which the server owns from now on and closes when it
  // is destroyed. REQUIRES: `client` is not null.
  TrellimondServer(MetaData* root, std::string host, std::unique_ptr<Quorvane::RPC::Client> client);
  // noexcept: it overrides the non-throwing destructor of ClientGetter.
  ~TrellimondServer() noexcept override;

  // The host name or address given at construction.
  const std::string& HostGet() const;

  // The server's connection (borrowed; valid while the server lives).
  Quorvane::RPC::Client& getClient() const override;

 protected:
  // Nothing to set up yet; returns true.
  bool Initialize() override;
  // Nothing to undo on the server yet; the connection closes when the
  // server is deleted. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_H_
