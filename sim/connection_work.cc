/*
 * Ties one unit of work on a connection to each live holder. Construction adds the unit. release,
 * called from the destructor and from assignment, drops it once and empties the pointer.
 */
#include "sim/connection_work.h"

#include "sim/connection.h"

namespace sim {

ConnectionWork::ConnectionWork(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {
  if (connection_) connection_->addWork();
}

ConnectionWork::ConnectionWork(const ConnectionWork& other) : ConnectionWork(other.connection_) {}

ConnectionWork& ConnectionWork::operator=(const ConnectionWork& other) {
  // The temporary copy adds work on the new connection before the move assignment drops this
  // object's old share.
  if (this != &other) *this = ConnectionWork(other);
  return *this;
}

ConnectionWork& ConnectionWork::operator=(ConnectionWork&& other) noexcept {
  if (this != &other) {
    release();
    // A moved-from shared_ptr is empty, so the other object's destructor drops nothing and the
    // unit passes over unchanged.
    connection_ = std::move(other.connection_);
  }
  return *this;
}

ConnectionWork::~ConnectionWork() { release(); }

void ConnectionWork::release() {
  if (connection_) connection_->dropWork();
  connection_.reset();
}

}  // namespace sim
