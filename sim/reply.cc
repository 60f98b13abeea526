#include "sim/reply.h"

#include <boost/asio/steady_timer.hpp>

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
  connection_->write(replyFrame(message_id_, code, value, connection_->compressReplies()));
}

void Reply::payload(const std::string& payload) const {
  connection_->write(frame(message_id_, payload, connection_->compressReplies()));
}

void Reply::raw(std::string bytes) const { connection_->write(std::move(bytes)); }

void Reply::valueAfter(std::chrono::milliseconds delay, const RecursiveAttribute& value) const {
  Reply self = *this;
  connection_->run([self, delay, value] {
    auto timer = std::make_shared<boost::asio::steady_timer>(self.connection_->io(), delay);
    timer->async_wait([self, timer, value](const boost::system::error_code& ec) {
      if (!ec) self.value(value);
    });
  });
}

void Reply::close() const { connection_->close(); }

}  // namespace sim
