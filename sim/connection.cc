#include "sim/connection.h"

#include <boost/asio/post.hpp>

#include "rpc/message_framing.h"
#include "rpc/pb_codec.h"

namespace sim {

namespace asio = boost::asio;
namespace mp = Quorvane::RPC::MessageProtocol;
using Quorvane::RPC::RecursiveAttribute;

namespace {

// The header rules of the protocol, without the client's log records.
bool acceptHeader(const char* bytes, uint32_t& length) {
  const mp::MessageHeader header = mp::MessageHeader::parse(bytes);
  if (header.version != mp::kProtocolVersion || header.options != 0) return false;
  if (header.length < mp::kHeaderSize || header.length > mp::kMaxFrame) return false;
  length = header.length;
  return true;
}

}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, size_t number, Dispatcher& dispatcher)
    : io_(static_cast<asio::io_context&>(socket.get_executor().context())),
      socket_(std::move(socket)),
      number_(number),
      dispatcher_(dispatcher) {}

void Connection::start() {
  boost::system::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  startRead();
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
  for (;;) {
    if (closed_) return false;
    const char* frame = nullptr;
    uint32_t length = 0;
    switch (reader_.next(acceptHeader, frame, length)) {
      case mp::FrameReader::Result::kNeedMore:
        return true;
      case mp::FrameReader::Result::kBadHeader:
        dispatcher_.malformed(number_, "bad header");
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
  try {
    std::string inflated;
    const char* payload = frame + mp::kHeaderSize;
    size_t size = length - mp::kHeaderSize;
    if (header.flags & mp::kFlagCompressed) {
      inflated = mp::decompressPayload(payload, size);
      payload = inflated.data();
      size = inflated.size();
    }
    const RecursiveAttribute tree = Quorvane::RPC::deserializeAttribute(payload, size);
    const auto& parts = tree.elements<RecursiveAttribute>();
    request.arguments = Quorvane::RPC::elementAt(parts, 1);
    Quorvane::RPC::readStringAttribute(parts[0], request.command);
    if (dispatcher_.recording()) request.argumentsText = Quorvane::RPC::describeAttribute(request.arguments);
  } catch (const std::exception& e) {
    dispatcher_.malformed(number_, e.what());
    closeNow();
    return;
  }
  Reply reply(shared_from_this(), header.messageId);
  dispatcher_.dispatch(request, reply);
}

void Connection::write(std::string frame) {
  run([self = shared_from_this(), frame = std::move(frame)]() mutable {
    if (self->closed_ || self->close_when_written_) return;
    self->writer_.push(self->socket_, std::move(frame), self);
  });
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

void Connection::closeNow() {
  if (closed_) return;
  closed_ = true;
  boost::system::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  dispatcher_.closed(number_);
}

}  // namespace sim
