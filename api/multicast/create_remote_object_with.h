#ifndef TRELLIMOND_API_MULTICAST_CREATE_REMOTE_OBJECT_WITH_H_
#define TRELLIMOND_API_MULTICAST_CREATE_REMOTE_OBJECT_WITH_H_

// How a multicast or ICMP object whose creating command takes more than its
// parent's id creates its remote object (CreateRemoteObject of
// api/server/create_remote_object.h is the form with the id alone).
//
// Thread-safety: keeps no state; the thread that may use the client.

#include "api/server/require_remote_id.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/command_name.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"

namespace API {

// Sends `Command` with `arguments` through `client`, waits, and returns the
// id of the reply. Throws what the command throws (remote errors through
// the client's translator), and TechnicalError "<wire name>: reply without a
// usable remote id" when the reply carries no id.
template <class Command>
Quorvane::RPC::RemoteId CreateRemoteObjectWith(Quorvane::RPC::Client& client,
                                               const Quorvane::RPC::RecursiveAttribute& arguments) {
  const Quorvane::RPC::RemoteId id =
      Quorvane::RPC::perform<Command>(client, arguments, &Quorvane::RPC::AbstractClientObject::CheckReplyRemoteId);
  return RequireRemoteId(id, Quorvane::RPC::commandName<Command>(), client.host());
}

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_CREATE_REMOTE_OBJECT_WITH_H_
