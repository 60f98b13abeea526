#include "sim/connection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <stdexcept>

#include "rpc/message_framing.h"
#include "rpc/pb_codec.h"
#include "sim/connection_work.h"

namespace sim {

namespace asio = boost::asio;
namespace mp = Quorvane::RPC::MessageProtocol;
using Quorvane::RPC::AttributeKind;
using Quorvane::RPC::RecursiveAttribute;

namespace {

constexpr char kTechnicalError[] = "TechnicalError";
// The longest command name a request may carry; longer ones are not names.
constexpr size_t kMaximumCommandLength = 256;

// The decoded request of one well-framed payload. Throws std::runtime_error
// saying what is wrong with it.
void decodeRequest(const char* payload, size_t size, bool compressed, size_t max_payload, Request& request) {
  std::string inflated;
  if (compressed) {
    inflated = mp::decompressPayload(payload, size, max_payload);
    payload = inflated.data();
    size = inflated.size();
  }
  const RecursiveAttribute tree = Quorvane::RPC::deserializeAttribute(payload, size);
  if (tree.kind() != AttributeKind::List || tree.elements<RecursiveAttribute>().size() != 2) {
    throw std::runtime_error("a request is LIST[STRING[command], arguments]");
  }
  const auto& parts = tree.elements<RecursiveAttribute>();
  if (parts[0].kind() != AttributeKind::String || parts[0].elements<std::string>().size() != 1) {
    throw std::runtime_error("a request names its command in one STRING element");
  }
  const std::string& command = parts[0].elements<std::string>()[0];
  if (command.empty() || command.size() > kMaximumCommandLength) {
    throw std::runtime_error("a command name has 1 to " + std::to_string(kMaximumCommandLength) + " bytes");
  }
  request.command = command;
  request.arguments = parts[1];
}

}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, size_t number, Dispatcher& dispatcher,
                       const ConnectionLimits& limits)
    : io_executor_(static_cast<asio::io_context&>(socket.get_executor().context()).get_executor()),
      socket_(std::move(socket)),
      number_(number),
      dispatcher_(dispatcher),
      limits_(limits),
      timed_(limits.frameTimeout.count() > 0 || limits.idleTimeout.count() > 0),
      timer_(io_executor_) {}

void Connection::start() {
  run([self = shared_from_this()] {
    boost::system::error_code ignored;
    self->socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    if (self->timed_) {
      self->last_activity_ = Clock::now();
      self->checkTimes();
    }
    self->startRead();
  });
}

void Connection::startRead() {
  auto self = shared_from_this();
  socket_.async_read_some(asio::buffer(reader_.space(), reader_.spaceSize()),
                          [self](const boost::system::error_code& ec, size_t n) {
                            if (ec) {
                              self->closeNow();
                              return;
                            }
                            self->received(n);
                          });
}

void Connection::received(size_t n) {
  if (!timed_) {
    reader_.commit(n);
    if (handleFrames()) startRead();
    return;
  }
  // The one clock read of the request path; the timer is left alone unless
  // a frame is left unfinished.
  last_activity_ = Clock::now();
  if (reader_.pending() == 0) frame_began_ = last_activity_;
  reader_.commit(n);
  if (!handleFrames()) return;
  if (reader_.pending() > 0 && limits_.frameTimeout.count() > 0) armTimer(frame_began_ + limits_.frameTimeout);
  startRead();
}

bool Connection::handleFrames() {
  // The header rules of the protocol, with this server's bound on a request.
  const auto accept_header = [max = limits_.maxRequestBytes](const char* bytes, uint32_t& length) {
    const mp::MessageHeader header = mp::MessageHeader::parse(bytes);
    if (header.version != mp::kProtocolVersion || header.options != 0) return false;
    if (header.length < mp::kHeaderSize || header.length > max) return false;
    length = header.length;
    return true;
  };
  for (;;) {
    if (closed_) return false;
    const char* frame = nullptr;
    uint32_t length = 0;
    switch (reader_.next(accept_header, frame, length)) {
      case mp::FrameReader::Result::kNeedMore:
        return true;
      case mp::FrameReader::Result::kBadHeader:
        dispatcher_.malformed(number_, "bad header", true);
        closeNow();
        return false;
      case mp::FrameReader::Result::kFrame:
        // What follows this frame in the same read begins the next one.
        frame_began_ = last_activity_;
        handleFrame(frame, length);
        break;
    }
  }
}

void Connection::handleFrame(const char* frame, uint32_t length) {
  const mp::MessageHeader header = mp::MessageHeader::parse(frame);
  Request request;
  request.connection = number_;
  request.messageId = header.messageId;
  request.flags = header.flags;
  Reply reply(shared_from_this(), header.messageId);
  try {
    decodeRequest(frame + mp::kHeaderSize, length - mp::kHeaderSize, header.flags & mp::kFlagCompressed,
                  limits_.maxRequestBytes, request);
  } catch (const std::exception& e) {
    // The frame's bounds held, so the stream is still in step: refuse this
    // request and read on.
    dispatcher_.malformed(number_, e.what(), false);
    reply.error({kTechnicalError, kMalformedRequest}, std::string("Malformed request: ") + e.what());
    return;
  }
  if (dispatcher_.recording()) request.argumentsText = Quorvane::RPC::describeAttribute(request.arguments);
  dispatcher_.dispatch(request, reply);
}

// Both hold work on the connection until the frame is queued, so that a
// reply on its way from another thread keeps the connection from being idle.
void Connection::write(std::string frame) {
  run([work = ConnectionWork(shared_from_this()), frame = std::move(frame)]() mutable {
    work->push(std::move(frame));
  });
}

void Connection::writeAfter(std::chrono::milliseconds delay, std::string frame) {
  run([work = ConnectionWork(shared_from_this()), delay, frame = std::move(frame)]() mutable {
    if (work->closed_) return;
    auto timer = std::make_shared<asio::steady_timer>(work->socket_.get_executor(), delay);
    timer->async_wait([work = std::move(work), timer, frame = std::move(frame)](const boost::system::error_code& ec) mutable {
      if (!ec) work->push(std::move(frame));
    });
  });
}

void Connection::push(std::string frame) {
  if (closed_ || close_when_written_) return;
  if (!writer_.idle() && writer_.queuedBytes() + frame.size() > limits_.maxQueuedBytes) {
    dispatcher_.overloaded(number_);
    closeNow();
    return;
  }
  writer_.push(socket_, std::move(frame), shared_from_this());
}

void Connection::close() {
  run([self = shared_from_this()] {
    if (self->writer_.idle()) {
      self->closeNow();
    } else {
      self->close_when_written_ = true;
    }
  });
}

void Connection::closeSoon() {
  run([self = shared_from_this()] { self->closeNow(); });
}

void Connection::closeNow() {
  if (closed_) return;
  closed_ = true;
  boost::system::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  // The pending wait holds the connection: let it go now, not at its deadline.
  timer_.cancel();
  dispatcher_.closed(number_);
}

void Connection::checkTimes() {
  if (closed_) return;
  const Clock::time_point now = Clock::now();
  Clock::time_point due = Clock::time_point::max();
  if (limits_.frameTimeout.count() > 0 && reader_.pending() > 0) {
    due = frame_began_ + limits_.frameTimeout;
    if (now >= due) {
      dispatcher_.expired(number_, "a frame did not arrive in full within " +
                                       std::to_string(limits_.frameTimeout.count()) + " ms");
      closeNow();
      return;
    }
  }
  if (limits_.idleTimeout.count() > 0) {
    // Work in progress counts as activity until it ends; a write that ends
    // it notes its time, a reply dropped unsent does not.
    const bool busy = !writer_.idle() || work_.load(std::memory_order_acquire) > 0;
    const Clock::time_point idle_due = (busy ? now : last_activity_) + limits_.idleTimeout;
    if (now >= idle_due) {
      dispatcher_.expired(number_, "idle for " + std::to_string(limits_.idleTimeout.count()) + " ms");
      closeNow();
      return;
    }
    due = std::min(due, idle_due);
  }
  if (due != Clock::time_point::max()) armTimer(due);
}

void Connection::armTimer(Clock::time_point due) {
  if (due >= timer_due_) return;
  timer_due_ = due;
  // Re-arming cancels the wait before; its handler sees operation_aborted.
  timer_.expires_at(due);
  timer_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
    if (ec == asio::error::operation_aborted) return;
    self->timer_due_ = Clock::time_point::max();
    self->checkTimes();
  });
}

}  // namespace sim
