#include "sim/connection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <stdexcept>

#include "rpc/message_framing.h"
#include "rpc/pb_codec.h"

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
      limits_(limits) {}

void Connection::start() {
  run([self = shared_from_this()] {
    boost::system::error_code ignored;
    self->socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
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
                            self->reader_.commit(n);
                            if (self->handleFrames()) self->startRead();
                          });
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

void Connection::write(std::string frame) {
  run([self = shared_from_this(), frame = std::move(frame)]() mutable { self->push(std::move(frame)); });
}

void Connection::writeAfter(std::chrono::milliseconds delay, std::string frame) {
  run([self = shared_from_this(), delay, frame = std::move(frame)]() mutable {
    if (self->closed_) return;
    auto timer = std::make_shared<asio::steady_timer>(self->socket_.get_executor(), delay);
    timer->async_wait([self, timer, frame = std::move(frame)](const boost::system::error_code& ec) mutable {
      if (!ec) self->push(std::move(frame));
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
  dispatcher_.closed(number_);
}

}  // namespace sim
