#ifndef TRELLIMOND_API_MOBILE_ASSEMBLARIUM_H_
#define TRELLIMOND_API_MOBILE_ASSEMBLARIUM_H_

// One connection to a hub of mobile agents. The hub is no remote object: it
// owns its own connection with its own remote error table, in which the
// client's "ConnectionError" stands for AssemblariumUnreachable, and sends
// the hub-wide commands: starting agents together and reading the hub's
// clock. The agents themselves (Wandernode) send their commands on the
// hub's connection.
//
// This is the part of the hub that the root relies on; its devices, users
// and service information come with the mobile subsystem.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class Assemblarium;
class Wandernode;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Assemblarium, "class API::Assemblarium")

namespace API {

/// A hub of mobile agents (Wandernode) and the connection to it.
/// Trellimond.AssemblariumAdd connects to one and AssemblariumRemove ends it;
/// the root owns the hubs and scripts borrow them.
class Assemblarium : public AbstractObject,
                     public virtual Quorvane::RPC::ClientGetter,
                     public proxy::Proxiable<Assemblarium> {
  TRELLIMOND_OBJECT_TYPE(Assemblarium)

 public:
  // A hub named "Assemblarium" under `root`, connected to `host` on TCP
  // `port` within `timeout` nanoseconds (whole seconds, truncated; 10 s
  // below one second). Logs "Created Assemblarium " and its address at
  // level 0. Throws Client::ConnectionTimeout or Client::ConnectionError
  // when the connection cannot be made, what the command-set request fails
  // with, and PrivateExceptions::InvalidPortNumber for a port outside 0 to
  // 65535; nothing is left behind then. Only the root constructs hubs.
  Assemblarium(MetaData* root, std::string host, int32_t port, int64_t timeout);
  // noexcept: it overrides the non-throwing destructor of ClientGetter.
  ~Assemblarium() noexcept override;

  // The host text given at construction; every API exception of the hub's
  // table carries it.
  const std::string& HostGet() const;

  // The hub's connection (borrowed; valid until the hub is finalised).
  // Throws std::runtime_error after finalisation.
  Quorvane::RPC::Client& getClient() const override;

  // Starts `agents` together ("AssemblariumDaemon.StartMobileDevices" with
  // their ids packed into one node) and returns the start time the hub
  // chose, in nanoseconds on the hub's clock. Remote errors arrive as the
  // hub table's API exceptions.
  int64_t DevicesStart(const std::vector<Wandernode*>& agents);

  // The hub's clock in nanoseconds ("AssemblariumDaemon.GetCurrentTimestamp").
  int64_t TimestampGet() const;

 protected:
  // Registers the attribute "Timestamp" and installs the hub's remote error
  // table on the connection. Returns true.
  bool Initialize() override;
  // Puts the default translator back, then closes the connection. Returns
  // true.
  bool Finalize() override;

 private:
  struct Impl;
  const std::string host_;
  std::unique_ptr<Impl> impl_;  // null once finalised
};

}  // namespace API

#endif  // TRELLIMOND_API_MOBILE_ASSEMBLARIUM_H_
