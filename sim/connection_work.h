#ifndef TRELLIMOND_SIM_CONNECTION_WORK_H_
#define TRELLIMOND_SIM_CONNECTION_WORK_H_

// A share in a connection that counts as work in progress on it for as long
// as it lives: a request's reply that may still be sent, a write waiting to
// be queued or for its time. A connection with no work, nothing to write and
// nothing received is idle (see ConnectionLimits::idleTimeout).
//
// Thread-safety: copies may be made and dropped on any thread; one object
// is used by one thread at a time.

#include <memory>

namespace sim {

class Connection;

class ConnectionWork {
 public:
  explicit ConnectionWork(std::shared_ptr<Connection> connection);
  ConnectionWork(const ConnectionWork& other);
  ConnectionWork(ConnectionWork&& other) noexcept = default;
  ConnectionWork& operator=(const ConnectionWork& other);
  ConnectionWork& operator=(ConnectionWork&& other) noexcept;
  ~ConnectionWork();

  Connection* operator->() const { return connection_.get(); }
  const std::shared_ptr<Connection>& connection() const { return connection_; }

 private:
  void release();

  std::shared_ptr<Connection> connection_;  // null once moved from
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_CONNECTION_WORK_H_
