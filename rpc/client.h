#ifndef QUORVANE_RPC_CLIENT_H_
#define QUORVANE_RPC_CLIENT_H_

// One RPC connection to a test server or hub: connects in the caller's
// thread, runs the connection on its own network thread, keeps the command
// names the peer serves, and turns each named command into a request whose
// reply payload arrives through a future.
//
// Thread-safety: call(), hasCommand(), the translator functions and
// waitReply() may be used from several threads at once; construction and
// destruction belong to one thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "rpc/recursive_attribute.h"
#include "rpc/reply_future.h"
#include "rpc/rpc_exception.h"

namespace Quorvane {
namespace RPC {

class Client {
 public:
  // "host:port"; the connection could not be made or is gone.
  class ConnectionError : public Exception {
   public:
    ConnectionError(const std::string& host, uint16_t port);
  };
  // The connection attempt did not succeed (refused, unreachable, timed out).
  class ConnectionTimeout : public ConnectionError {
   public:
    ConnectionTimeout(const std::string& host, uint16_t port);
  };
  // A reply code other than 100 and 101; the message is the code printed as
  // an unsigned 32-bit number.
  class BadResultCode : public Exception {
   public:
    explicit BadResultCode(int32_t code);
  };

  // Called inside a catch handler; turns the exception being handled into
  // another one by throwing it, or returns to keep it.
  using ExceptionTranslator = std::function<void()>;

  // Connects within `timeout_seconds` (below 1: 10 s), starts the network
  // thread and loads the command set with "RPC.Server.GetCommands". Throws
  // ConnectionTimeout or ConnectionError when the connection cannot be made,
  // ConnectionTimeout when the command set does not arrive within the same
  // time-out, ConnectionError when the peer drops the connection before
  // answering, and whatever else the command-set request fails with (a
  // remote error, a bad result code, a malformed reply). The connection
  // asks the operating system to probe an idle peer (TCP keep-alive), so
  // that a peer host that vanishes fails the waiting requests within about a
  // minute. The waits are interruptible (rpc/interruption.h).
  Client(const std::string& host, uint16_t port, int32_t timeout_seconds);
  // Closes the connection on the network thread once every request sent
  // before has been written (waiting at most 4 s in all), stops the loop and
  // joins the thread. Requests still waiting for their reply fail with
  // MessageProtocol::MessageClient::ConnectionError.
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Sends `name` with `arguments`; the future yields the reply payload (a
  // serialized PbMessage). A name outside the command set (UnknownCommand)
  // or a dead connection (ConnectionError) is delivered through the future,
  // after the translator has seen it; nothing is sent then. Throws only when
  // the arguments cannot be serialized.
  ReplyFuture call(std::string_view name, const RecursiveAttribute& arguments);

  // As call(), but local failures skip the translator: for requests whose
  // reply nobody examines (remote removals), which must not depend on the
  // translator that the connection currently has.
  ReplyFuture callUntranslated(std::string_view name, const RecursiveAttribute& arguments);

  bool hasCommand(std::string_view name) const;
  const std::set<std::string, std::less<>>& commands() const;

  // Installs `translator` and returns the one installed before.
  ExceptionTranslator setExceptionTranslator(ExceptionTranslator translator);
  // REQUIRES: inside a catch handler. Runs the current translator and
  // rethrows the exception being handled when it returns. An empty
  // translator throws std::bad_function_call.
  [[noreturn]] void translateException() const;

  const std::string& host() const;
  uint16_t port() const;

  // True once the network thread has ended (the connection was torn down and
  // the loop ran out of work, or the client is stopping); waits at most
  // `timeout` for that.
  bool waitUntilStopped(std::chrono::milliseconds timeout) const;

  struct Impl;

 private:
  ReplyFuture sendAsync(std::string_view name, const RecursiveAttribute& arguments, bool translate);

  std::unique_ptr<Impl> impl_;
};

// The connect time-out for `timeout_seconds`: 10 s when below 1.
std::chrono::seconds connectTimeout(int32_t timeout_seconds);

// The translator that keeps every exception as it is.
void defaultExceptionTranslator();

// Waits for a reply (ReplyFuture::get()): returns the payload or throws
// what the future holds. Interruptible (rpc/interruption.h).
std::string waitReply(ReplyFuture& reply);

// As waitReply(), for a request sent through `client`: when the connection
// drops while the request waits (MessageProtocol::MessageClient::
// ConnectionError), the error is handed to `client`'s translator, as the
// client's own connection errors are, so that a connection's translator sees
// every way in which the connection can fail. Under the default translator
// the error stays as it is.
std::string waitReply(const Client& client, ReplyFuture& reply);

namespace Detail {

// The timing of one request, logged at level 1 when it ends.
class Benchmark {
 public:
  explicit Benchmark(std::string_view name);
  Benchmark(Benchmark&& other) noexcept;
  Benchmark& operator=(Benchmark&&) = delete;
  ~Benchmark();
  void finish();
  // Ends the timing without a record: for a request that was never sent.
  void cancel() { done_ = true; }

 private:
  std::string name_;  // kept only when timing records are wanted at the start
  std::chrono::steady_clock::time_point start_;
  bool done_ = false;
};

}  // namespace Detail

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_CLIENT_H_
