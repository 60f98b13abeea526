#ifndef QUORVANE_RPC_REPLY_FUTURE_H_
#define QUORVANE_RPC_REPLY_FUTURE_H_

// The caller's end of one request: the reply payload, or the error that
// took its place, once the connection's network thread has it.
//
// No exception object crosses from the network thread to the caller: the
// network thread hands over a plain ReplyOutcome and the waiting thread
// raises the error itself. An exception shared between two threads is
// released by whichever lets go of it last, through a reference count that
// lives in the C++ runtime, out of sight of the race detector; keeping each
// exception on one thread makes the hand-over plainly correct.
//
// Thread-safety: a value type with one owner; the owner may wait on it from
// any one thread at a time.

#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <string>

namespace Quorvane {
namespace RPC {

// How a request ended, as the network thread reports it.
struct ReplyOutcome {
  enum class Kind : uint8_t {
    kPayload,          // text holds the reply payload
    kConnectionError,  // the connection is gone: text holds its host, port its port
    kSendError,        // the request could not be framed: text holds the reason
  };
  Kind kind = Kind::kPayload;
  std::string text;
  uint16_t port = 0;

  static ReplyOutcome payload(std::string bytes) { return {Kind::kPayload, std::move(bytes), 0}; }
  static ReplyOutcome connectionError(std::string host, uint16_t port) {
    return {Kind::kConnectionError, std::move(host), port};
  }
  // REQUIRES: inside a catch handler. The outcome for the exception being
  // handled: MessageClient::ConnectionError keeps its host and port, any
  // other exception its text.
  static ReplyOutcome fromCurrentException();
};

class ReplyFuture {
 public:
  ReplyFuture() = default;
  explicit ReplyFuture(std::future<ReplyOutcome> pending) : pending_(std::move(pending)) {}
  // A future that already holds `error`, raised as it is by get(). For
  // failures found in the calling thread, before anything is sent.
  static ReplyFuture failed(std::exception_ptr error);

  // False once get() has taken the outcome, and for a default-made future.
  bool valid() const { return pending_.valid() || failure_ != nullptr; }

  // Waits at most `timeout` for the outcome; true when it is there.
  // Interruptible (rpc/interruption.h): throws what the interruption check
  // throws, leaving the future as it was.
  bool waitFor(std::chrono::steady_clock::duration timeout);

  // Waits for the outcome (spinning briefly first: replies on loopback often
  // arrive within the spin), takes it and returns the payload, or throws:
  // MessageProtocol::MessageClient::ConnectionError for a connection that
  // went away, std::runtime_error for a request that could not be framed,
  // the stored error of a failed() future. Interruptible as waitFor(); an
  // interrupted future stays valid and may be waited on again. Throws
  // std::future_error (no state) when not valid().
  std::string get();

 private:
  void waitReady();

  std::future<ReplyOutcome> pending_;
  std::exception_ptr failure_;
};

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_REPLY_FUTURE_H_
