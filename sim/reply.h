#ifndef TRELLIMOND_SIM_REPLY_H_
#define TRELLIMOND_SIM_REPLY_H_

// The answer to one request. A handler answers through it at once, keeps a
// copy to answer later (from any thread), answers several times, or never.
// While a copy lives the request counts as in progress, and its connection
// is not idle.
//
// Thread-safety: any thread; what it sends goes out on the server's thread,
// in the order of the calls.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "sim/connection_work.h"

namespace sim {

class Connection;

class Reply {
 public:
  Reply(std::shared_ptr<Connection> connection, uint32_t message_id)
      : connection_(std::move(connection)), message_id_(message_id) {}

  uint32_t messageId() const { return message_id_; }

  // Code 100 with `value`.
  void value(const Quorvane::RPC::RecursiveAttribute& value) const;
  // Code 100 with an empty INT32 node: the answer of a command without result.
  void done() const;
  // Code 101 with the error record of `type_names` (most general first) and
  // `message`.
  void error(const std::vector<std::string>& type_names, const std::string& message) const;
  // Any code with any value.
  void code(int32_t code, const Quorvane::RPC::RecursiveAttribute& value) const;
  // `payload` framed under this request's id, as it is.
  void payload(const std::string& payload) const;
  // `bytes` on the connection as they are: malformed frames, replies to
  // other ids.
  void raw(std::string bytes) const;
  // Code 100 with `value`, sent after `delay`.
  void valueAfter(std::chrono::milliseconds delay, const Quorvane::RPC::RecursiveAttribute& value) const;
  // Closes the connection (after what is already queued has been written).
  void close() const;

  // Sends everything that this reply sends from now on (close() aside)
  // `delay` later than asked: a late answer, whoever writes it.
  void delayBy(std::chrono::milliseconds delay) { delay_ = delay; }
  std::chrono::milliseconds delay() const { return delay_; }

 private:
  void send(std::string bytes) const;

  ConnectionWork connection_;
  uint32_t message_id_;
  std::chrono::milliseconds delay_{0};
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_REPLY_H_
