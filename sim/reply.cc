/*
 * Frames answers under one request id and routes them all through send. send writes at once, or,
 * when a delay is set, schedules the write that much later on the connection.
 */
#include "sim/reply.h"

#include "sim/connection.h"
#include "sim/frames.h"

namespace sim {

using Quorvane::RPC::RecursiveAttribute;

void Reply::value(const RecursiveAttribute& value) const { code(kCodeSuccess, value); }

void Reply::done() const { value(RecursiveAttribute()); }

void Reply::error(const std::vector<std::string>& type_names, const std::string& message) const {
  code(kCodeRemoteError, errorRecord(type_names, message));
}

void Reply::code(int32_t code, const RecursiveAttribute& value) const {
  send(replyFrame(message_id_, code, value, connection_->compressReplies()));
}

void Reply::payload(const std::string& payload) const {
  send(frame(message_id_, payload, connection_->compressReplies()));
}

void Reply::raw(std::string bytes) const { send(std::move(bytes)); }

// Works on a copy, so the extra delay adds to any delay already set without changing this reply.
// For example, 100 ms set plus 50 gives 150 ms.
void Reply::valueAfter(std::chrono::milliseconds delay, const RecursiveAttribute& value) const {
  Reply late = *this;
  late.delay_ += delay;
  late.value(value);
}

void Reply::close() const { connection_->close(); }

// close() bypasses this path, so a pending delayed write can still be queued after a close is
// requested.
void Reply::send(std::string bytes) const {
  if (delay_.count() > 0) {
    connection_->writeAfter(delay_, std::move(bytes));
  } else {
    connection_->write(std::move(bytes));
  }
}

}  // namespace sim
