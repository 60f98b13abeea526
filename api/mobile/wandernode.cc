/*
 * Represents one mobile agent on its hub's connection and sends its scenario preparation, either
 * blocking (Prepare) or without waiting (PrepareAsync). Both share pending_prepare_, which holds
 * the reply of at most one outstanding "MobileDevice.Prepare". Prepare reuses that reply when it
 * is still pending. Finalize drops it before destroying the remote agent.
 */
#include "api/mobile/wandernode.h"

#include <chrono>

#include "api/base/exception.h"
#include "api/commands/mobile_device.h"
#include "api/mobile/assemblarium.h"
#include "rpc/client.h"

namespace API {

namespace Command = Quorvane::Communication::MobileDevice;
using Quorvane::RPC::AbstractClientObject;

Wandernode::Wandernode(Assemblarium* hub, Quorvane::RPC::RemoteId id)
    : AbstractObject(hub, "Wandernode"), ClientObject(*hub, std::move(id)), hub_(hub) {}

Wandernode::~Wandernode() noexcept = default;

Assemblarium* Wandernode::AssemblariumGet() const { return hub_; }

void Wandernode::PrepareAsync() {
  // A valid future means a preparation was already sent, so a repeated call sends no second
  // command.
  if (pending_prepare_.valid()) return;
  pending_prepare_ = getClient().call(Quorvane::RPC::commandName<Command::Prepare>(),
                                      Quorvane::RPC::makeObjectArguments(getRemoteId()));
}

void Wandernode::Prepare() {
  PrepareAsync();
  // With kDefaultResponseTimeout 10000, waitFor gets 10 s.
  const auto limit = std::chrono::milliseconds(ResponseTimeoutGet());
  if (!pending_prepare_.waitFor(limit)) throw ResponseTimeout("Wandernode::Prepare");
  // Taking the reply ends the pending preparation, whatever it holds.
  Quorvane::RPC::ReplyFuture reply = std::move(pending_prepare_);
  AbstractClientObject::CheckReply(getClient(), Quorvane::RPC::waitReply(getClient(), reply));
}

int64_t Wandernode::ResponseTimeoutGet() const { return kDefaultResponseTimeout; }

bool Wandernode::Initialize() { return true; }

bool Wandernode::Finalize() {
  // The future is replaced without being waited on, so a pending reply is abandoned.
  pending_prepare_ = Quorvane::RPC::ReplyFuture();
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
