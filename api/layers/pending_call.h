#ifndef TRELLIMOND_API_LAYERS_PENDING_CALL_H_
#define TRELLIMOND_API_LAYERS_PENDING_CALL_H_

// PendingCall<R>: a remote command that the background form of an operation
// started without waiting (DHCP Perform, PPPoE Start, ARP resolution, IPv6
// stateless autoconfiguration), kept until the blocking form collects it:
// the reply's future and the reply check that makes an R of it.
//
// A record is empty (made empty, moved from), pending (it holds a future
// whose reply nobody has taken, whether or not it has arrived) or spent
// (Wait took the reply, also when that failed), which behaves as empty.
// Releasing a pending record (destroying it, assigning over it) drops its
// reply unread; the server still carries out the command.
//
// The owners combine the operations in these patterns:
//   StartUnlessPending  the background form: start only when not pending
//   WaitOrCall          the blocking form: collect the pending request, or
//                       else send the command and wait for it
//   StartThenWait       the blocking form that joins a pending request:
//                       StartUnlessPending, then Wait
//   starting always     the background form that replaces a pending request
//                       (assign a new Start over the record)
//
// Thread-safety: one owner thread; the network thread of the client only
// fulfils the future.

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/command_name.h"
#include "rpc/interruption.h"
#include "rpc/recursive_attribute.h"
#include "rpc/reply_future.h"

namespace API {

template <class R>
class PendingCall {
 public:
  // Reads the reply payload of a successful command, or throws the remote
  // error through the client's translator (AbstractClientObject::CheckReply
  // and its siblings).
  using Check = R (*)(const Quorvane::RPC::Client&, const std::string&);

  PendingCall() = default;
  PendingCall(Quorvane::RPC::Client& client, Quorvane::RPC::ReplyFuture reply, Check check)
      : client_(&client), reply_(std::move(reply)), check_(check) {}
  PendingCall(PendingCall&&) noexcept = default;
  PendingCall& operator=(PendingCall&&) noexcept = default;
  PendingCall(const PendingCall&) = delete;
  PendingCall& operator=(const PendingCall&) = delete;

  // Sends `Command` with `arguments` on `client` and returns at once the
  // pending record of its reply. A command outside the server's command set
  // or a dead connection is not reported here: the future holds the error,
  // which Wait raises.
  template <class Command>
  static PendingCall Start(Quorvane::RPC::Client& client, const Quorvane::RPC::RecursiveAttribute& arguments,
                           Check check) {
    return PendingCall(client, client.call(Quorvane::RPC::commandName<Command>(), arguments), check);
  }

  // True while the record holds a reply nobody has taken.
  bool IsPending() const { return reply_.valid(); }

  // REQUIRES: IsPending(). Waits at most `timeout` for the reply (or the
  // error that takes its place) to arrive, without taking it; true once it
  // is there. Interruptible, as Wait.
  bool WaitForArrival(std::chrono::steady_clock::duration timeout) { return reply_.waitFor(timeout); }

  // REQUIRES: IsPending(). Waits for the reply, takes it and returns what
  // the check makes of it; the record is spent afterwards, also when this
  // throws: the remote error the reply carries, the connection error when
  // the connection drops (through the client's translator), UnknownCommand.
  // The wait has no time limit of its own and is interruptible: an
  // interruption (Quorvane::RPC::WaitInterrupted) leaves the record pending,
  // so that a later Wait collects the same request.
  R Wait() {
    if (check_ == nullptr) throw std::bad_function_call();
    std::string payload;
    try {
      payload = Quorvane::RPC::waitReply(*client_, reply_);
    } catch (const Quorvane::RPC::WaitInterrupted&) {
      throw;
    } catch (...) {
      check_ = nullptr;
      throw;
    }
    return std::exchange(check_, nullptr)(*client_, payload);
  }

  // Pattern StartUnlessPending: starts `Command` into `slot` unless it is
  // pending. Returns whether it started.
  template <class Command>
  static bool StartUnlessPending(PendingCall& slot, Quorvane::RPC::Client& client,
                                 const Quorvane::RPC::RecursiveAttribute& arguments, Check check) {
    if (slot.IsPending()) return false;
    slot = Start<Command>(client, arguments, check);
    return true;
  }

  // Pattern WaitOrCall: collects the pending request of `slot`, or else
  // sends `Command` and waits for its reply.
  template <class Command>
  static R WaitOrCall(PendingCall& slot, Quorvane::RPC::Client& client,
                      const Quorvane::RPC::RecursiveAttribute& arguments, Check check) {
    if (slot.IsPending()) return slot.Wait();
    return Quorvane::RPC::perform<Command>(client, arguments, check);
  }

 private:
  Quorvane::RPC::Client* client_ = nullptr;  // borrowed: the owner's server keeps it
  Quorvane::RPC::ReplyFuture reply_;
  Check check_ = nullptr;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_PENDING_CALL_H_
