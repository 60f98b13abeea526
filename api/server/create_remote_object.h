#ifndef TRELLIMOND_API_SERVER_CREATE_REMOTE_OBJECT_H_
#define TRELLIMOND_API_SERVER_CREATE_REMOTE_OBJECT_H_

// How a child that stands for a remote object creates it: one command sent
// through the parent's client with the parent's RemoteId as its only
// argument, whose reply carries the new object's id. A reply without a
// usable id fails the creation (RequireRemoteId), so no object is ever built
// on an empty id.
//
// Thread-safety: keeps no state; the thread that may use the parent's client.

#include "api/server/require_remote_id.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/command_name.h"
#include "rpc/remote_id.h"

namespace API {

// Sends `Command` with LIST[`parent`'s RemoteId] through `parent`'s client,
// waits, and returns the id of the reply. Throws what the command throws
// (remote errors through the client's translator), and TechnicalError "<wire
// name>: reply without a usable remote id" when the reply carries no id.
template <class Command, class Parent>
Quorvane::RPC::RemoteId CreateRemoteObject(const Parent& parent) {
  Quorvane::RPC::Client& client = parent.getClient();
  const Quorvane::RPC::RemoteId id =
      Quorvane::RPC::perform<Command>(client, Quorvane::RPC::makeObjectArguments(parent.getRemoteId()),
                                      &Quorvane::RPC::AbstractClientObject::CheckReplyRemoteId);
  return RequireRemoteId(id, Quorvane::RPC::commandName<Command>(), client.host());
}

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_CREATE_REMOTE_OBJECT_H_
