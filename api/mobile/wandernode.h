#ifndef TRELLIMOND_API_MOBILE_WANDERNODE_H_
#define TRELLIMOND_API_MOBILE_WANDERNODE_H_

// One mobile agent known to a hub. It belongs to the hub that created it for
// its whole life and sends its commands on the hub's connection.
//
// This is the part of the agent that the root relies on: its identity and
// the preparation of its scenario. The agent's locking, settings, children,
// start, stop and results come with the mobile subsystem.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"
#include "rpc/remote_id.h"

namespace API {
class Assemblarium;
class Wandernode;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Wandernode, "class API::Wandernode")

namespace API {

/// One mobile agent known to a hub. The hub (Assemblarium) creates and owns
/// its agents, and the agent sends its commands on the hub's connection;
/// scripts borrow them.
class Wandernode : public AbstractObject,
                   public Quorvane::RPC::ClientObject<Wandernode>,
                   public proxy::Proxiable<Wandernode> {
  TRELLIMOND_OBJECT_TYPE(Wandernode)

 public:
  // How long a blocking operation waits for the agent's reply when the
  // agent's heartbeat settings give nothing longer, in milliseconds.
  static constexpr int64_t kDefaultResponseTimeout = 10000;

  // The agent `id` of `hub`, which is its parent and gives it its
  // connection. Sends nothing.
  Wandernode(Assemblarium* hub, Quorvane::RPC::RemoteId id);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~Wandernode() noexcept override;

  // The hub the agent belongs to (borrowed).
  Assemblarium* AssemblariumGet() const;

  // Prepares the agent's scenario and waits for it: sends
  // "MobileDevice.Prepare" unless a preparation is still pending, waits for
  // its reply at most ResponseTimeoutGet() milliseconds and throws
  // ResponseTimeout "Wandernode::Prepare" when it does not come (the
  // preparation stays pending: the next call waits for the same reply).
  // Remote errors arrive as the hub table's API exceptions.
  void Prepare();
  // Sends "MobileDevice.Prepare" without waiting, unless a preparation is
  // still pending; a later Prepare takes its reply.
  void PrepareAsync();

  // The response time-out of the blocking operations, in milliseconds.
  int64_t ResponseTimeoutGet() const;

 protected:
  // Returns true.
  bool Initialize() override;
  // Drops a pending preparation without waiting, then removes the agent
  // object on the hub ("MobileDevice.Destroy", not awaited). Returns true.
  bool Finalize() override;

 private:
  Assemblarium* hub_;
  Quorvane::RPC::ReplyFuture pending_prepare_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MOBILE_WANDERNODE_H_
