/*
 * Runs one client connection on a Boost.Asio io_context. connect() resolves and connects while the
 * caller's thread drives the loop, racing a steady timer that closes the socket when it expires,
 * then sets socket options and starts the read loop. send() and sendFramed() build a frame in one
 * buffer, register the callback in pending_ under the frame's id and hand the bytes to writer_.
 * startRead() and processFrames() feed reader_ and pass each decoded reply to deliver(), which
 * removes and calls the matching callback. Every fault ends in handle_error(), which sets
 * torn_down_, closes the socket and fails what is left in pending_; shutdownAfterWrites() defers
 * that until writer_ reports its queue drained or failed.
 */
#include "rpc/message_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/system/system_error.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "rpc/interruption.h"
#include "rpc/logging.h"

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

namespace asio = boost::asio;
using boost::system::error_code;

MessageClient::MessageClient(asio::io_context& io) : io_(io), socket_(io) {}

void MessageClient::connect(const std::string& host, uint16_t port, std::chrono::seconds timeout) {
  host_ = host;
  port_ = port;
  try {
    asio::ip::tcp::resolver resolver(io_);
    const auto endpoints = resolver.resolve(host, std::to_string(port));

    // The flag tells the timer that the connect has already won: a timer
    // whose handler was queued before its cancel must not close a live socket.
    auto connected = std::make_shared<bool>(false);
    // would_block serves as "not finished yet": the loop below keeps running handlers until the
    // connect handler overwrites it with the real outcome.
    auto result = std::make_shared<error_code>(asio::error::would_block);
    auto timer = std::make_shared<asio::steady_timer>(io_);
    timer->expires_after(timeout);
    // shared_from_this() requires the client to be owned by a shared_ptr, which create() arranges;
    // each handler holds a copy, so the client outlives its pending handlers.
    auto self = shared_from_this();
    timer->async_wait([self, connected](const error_code& ec) {
      if (!ec) {
        if (*connected) return;
        QUORVANE_LOG(1) << "Connection timeout detected. Closing the socket!";
        self->close();
      } else if (ec != asio::error::operation_aborted) {
        QUORVANE_LOG(3) << "Unexpected error_code in connection timeout handler: " << ec.message();
      }
    });
    asio::async_connect(socket_, endpoints,
                        [self, connected, result](const error_code& ec, const asio::ip::tcp::endpoint&) {
                          *result = ec;
                          // The timer's handler may already have closed the socket; the attempt
                          // then counts as failed even though ec is clear.
                          if (!ec && self->socket_.is_open()) *connected = true;
                        });

    // The caller's thread drives the loop itself, a slice at a time, so
    // that it can give up the attempt when asked to.
    while (*result == asio::error::would_block) {
      // run_one_for returns 0 when no handler ran within the interval, so interruption is checked
      // only between slices in which nothing happened.
      if (io_.run_one_for(kInterruptPollInterval) == 0) {
        // A stopped io_context runs no more handlers, so the result would never change and the
        // loop would spin forever.
        if (io_.stopped()) throw ConnectionError(host_, port_);
        checkInterruption();
      }
    }

    if (!*result && *connected) {
      QUORVANE_LOG(0) << "Timer: Connection succeeded. Canceling the timer.";
      // A timer handler queued before this cancel still runs, but it sees the connected flag and
      // leaves the socket alone.
      timer->cancel();
      // Requests are small and answered one by one: never hold them back.
      socket_.set_option(asio::ip::tcp::no_delay(true));
      enableKeepAlive();
      startRead();
      return;
    }
    // Reached on every connect failure, including operation_aborted after the timer closed the
    // socket, so refusals and time-outs alike become ConnectionTimeout.
    error_code ignored;
    socket_.close(ignored);
    throw ConnectionTimeout(host_, port_);
  } catch (const ConnectionError&) {
    throw;
  } catch (const WaitInterrupted&) {
    error_code ignored;
    socket_.close(ignored);
    throw;
  } catch (const std::exception&) {
    error_code ignored;
    socket_.close(ignored);
    throw ConnectionError(host_, port_);
  }
}

void MessageClient::enableKeepAlive() {
  // A server host that vanishes (powered off, cable pulled) sends nothing,
  // not even a reset: without probes, a request waiting for its reply would
  // wait for good. The kernel probes a connection idle for kKeepAliveIdle,
  // every kKeepAliveInterval, and gives up after kKeepAliveProbes unanswered
  // probes; data left unacknowledged for kUnacknowledgedLimit ends the
  // connection as well (probes are not sent while data is outstanding).
  const int fd = socket_.native_handle();
  const int on = 1;
  const int idle = static_cast<int>(kKeepAliveIdle.count());
  const int interval = static_cast<int>(kKeepAliveInterval.count());
  const int probes = kKeepAliveProbes;
  // TCP_USER_TIMEOUT takes an unsigned int in milliseconds, unlike the keep-alive options, which
  // take int seconds.
  const unsigned int unacknowledged = static_cast<unsigned int>(kUnacknowledgedLimit.count());
  // The && chain stops at the first failing call, so errno read below belongs to that call.
  const bool ok = ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0 &&
                  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) == 0 &&
                  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval) == 0 &&
                  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes) == 0 &&
                  ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &unacknowledged, sizeof unacknowledged) == 0;
  // A failure is only logged: the connection stays usable, just without the probes.
  if (!ok) {
    QUORVANE_LOG(3) << "MessageClient: could not enable TCP keep-alive: " << std::strerror(errno);
  }
}

uint32_t MessageClient::send(const std::string& payload, ResponseCallback&& callback) {
  std::string buffer;
  buffer.reserve(kHeaderSize + payload.size());
  // The zero-filled header room is overwritten by encodeInPlace; reserving first keeps the frame
  // to a single allocation.
  buffer.resize(kHeaderSize);
  buffer += payload;
  return sendFramed(std::move(buffer), std::move(callback));
}

uint32_t MessageClient::sendFramed(std::string&& buffer, ResponseCallback&& callback) {
  // shutting_down_ refuses new sends even while the socket is still open and queued writes drain.
  if (!socket_.is_open() || shutting_down_) {
    QUORVANE_LOG(3) << "RPC::MessageProtocol::MessageClient: send failed because socket is not open.";
    throw ConnectionError(host_, port_);
  }
  // May throw (too long, compression error) before anything is registered, leaving the callback
  // with the caller.
  encodeInPlace(buffer);
  // Reads back the id that encodeInPlace drew, to check it against the ids still awaiting replies.
  MessageHeader header = MessageHeader::parse(buffer.data());
  // After the process-wide counter wraps, an id may still be waiting for its
  // reply: take the next free one rather than drop either request.
  while (pending_.count(header.messageId) != 0) {
    header.messageId = nextMessageId();
    // Only the id bytes change; the length and flags already written stay valid.
    header.write(&buffer[0]);
  }
  pending_.emplace(header.messageId, std::move(callback));
  writer_.push(socket_, std::move(buffer), shared_from_this());
  return header.messageId;
}

void MessageClient::startRead() {
  auto self = shared_from_this();
  // The captured self keeps the client alive while a read is outstanding; reads land directly in
  // reader_'s free space.
  socket_.async_read_some(asio::buffer(reader_.space(), reader_.spaceSize()), [self](const error_code& ec, size_t n) {
    // Errors include end of stream and the abort that follows close(); either way every waiting
    // request is failed.
    if (ec) {
      self->handle_error();
      return;
    }
    self->reader_.commit(n);
    // After false no new read is posted, so the read loop ends with the teardown.
    if (self->processFrames()) self->startRead();
  });
}

bool MessageClient::processFrames() {
  for (;;) {
    const char* frame = nullptr;
    uint32_t length = 0;
    switch (reader_.next(checkHeader, frame, length)) {
      case FrameReader::Result::kNeedMore:
        return true;
      case FrameReader::Result::kBadHeader:
        handle_error();
        return false;
      case FrameReader::Result::kFrame:
        break;
    }
    std::string payload;
    if (!decode(frame, length, payload)) {
      handle_error();
      return false;
    }
    // The header is parsed again only to take the reply's id; checkHeader has already validated
    // it.
    deliver(MessageHeader::parse(frame).messageId, std::move(payload));
    // A callback may have torn the connection down; any frames still buffered are then dropped,
    // and false stops the read loop.
    if (torn_down_) return false;
  }
}

void MessageClient::deliver(uint32_t id, std::string&& payload) {
  auto entry = pending_.find(id);
  // Happens, for example, for a second reply with the same id, since delivery erases the entry.
  if (entry == pending_.end()) {
    QUORVANE_LOG(3) << "Client received response with unknown message id: " << id;
    return;
  }
  // The callback is moved out and erased before it runs, so it may send (adding to pending_) or
  // tear down without invalidating a live iterator.
  ResponseCallback callback = std::move(entry->second);
  pending_.erase(entry);
  // Exceptions are swallowed so that one callback cannot break the read loop or skip later frames.
  try {
    callback(Expected<std::string>(std::move(payload)));
  } catch (const std::exception& e) {
    QUORVANE_LOG(3) << "Caught exception from the client callback: " << e.what();
  } catch (...) {
    QUORVANE_LOG(3) << "Caught exception from the client callback: unknown exception";
  }
}

void MessageClient::shutdownAfterWrites(UniqueFunction<void()> done) {
  shutdown_done_ = std::move(done);
  shutting_down_ = true;
  // With nothing queued, or no socket to write to, shutdown finishes now; otherwise writer_ later
  // calls onWritesDone or onWriteError.
  if (writer_.idle() || !socket_.is_open()) finishShutdown();
}

void MessageClient::onWritesDone() {
  if (shutting_down_) finishShutdown();
}

void MessageClient::onWriteError() {
  if (shutting_down_) {
    finishShutdown();
  } else {
    handle_error();
  }
}

void MessageClient::finishShutdown() {
  handle_error();
  if (shutdown_done_) {
    // Moved out and reset explicitly, so a later finishShutdown (say, a write error after the
    // drain) finds it empty and done runs only once.
    UniqueFunction<void()> done = std::move(shutdown_done_);
    shutdown_done_ = UniqueFunction<void()>();
    done();
  }
}

void MessageClient::handle_error() {
  // Callbacks run against a local copy, so sends or teardowns they trigger never touch the map
  // being iterated, and a repeated handle_error finds nothing left to fail.
  std::map<uint32_t, ResponseCallback> pending;
  pending.swap(pending_);
  // Set before the callbacks run, so processFrames sees the teardown even when it was triggered
  // from inside deliver().
  torn_down_ = true;
  close();
  for (auto& entry : pending) {
    try {
      entry.second(Expected<std::string>::fromException(ConnectionError(host_, port_)));
    } catch (const std::exception& e) {
      QUORVANE_LOG(3) << "MessageClient::handle_error: caught exception from the client callback. Reason: "
                      << e.what();
    } catch (...) {
      QUORVANE_LOG(3) << "MessageClient::handle_error: caught exception from the client callback. Reason: "
                         "unknown exception.";
    }
  }
}

void MessageClient::close() {
  // Repeated calls, such as from the timer and then handle_error, do nothing once the socket is
  // closed.
  if (!socket_.is_open()) return;
  error_code ec;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  if (ec) {
    QUORVANE_LOG(3) << "MessageClient::close: socket::shutdown: caught boost::system::system_error: "
                    << boost::system::system_error(ec, "shutdown").what();
  }
  if (!socket_.is_open()) {
    QUORVANE_LOG(2) << "MessageClient::close: Socket is no longer open after shutdown.";
    return;
  }
  // Both shutdown and close use the error_code overloads, so failures are logged and never thrown.
  socket_.close(ec);
  if (ec) {
    QUORVANE_LOG(3) << "MessageClient::close: socket::close: caught boost::system::system_error: "
                    << boost::system::system_error(ec, "close").what();
  }
}

std::string MessageClient::encode(const std::string& payload) {
  std::string buffer;
  buffer.reserve(kHeaderSize + payload.size());
  buffer.resize(kHeaderSize);
  buffer += payload;
  encodeInPlace(buffer);
  return buffer;
}

void MessageClient::encodeInPlace(std::string& buffer) {
  MessageHeader header;
  const size_t payload_size = buffer.size() - kHeaderSize;
  // For example, a 20000-byte payload that deflates to 3000 bytes is sent as a 3012-byte frame
  // with the compressed flag; one that does not shrink is sent raw.
  if (payload_size >= kCompressionThreshold) {
    std::string compressed = compressPayload(buffer.data() + kHeaderSize, payload_size);
    if (compressed.size() < payload_size) {
      buffer.resize(kHeaderSize);
      buffer += compressed;
      header.flags = kFlagCompressed;
    }
  }
  const size_t size = buffer.size() - kHeaderSize;
  // The limit applies after compression, so a large payload that compresses well can still be
  // sent.
  if (size > kMaxPayload) throw std::runtime_error("Message is too long: " + std::to_string(size));
  // The id is drawn only after the size check, so a refused message consumes no id.
  header.messageId = nextMessageId();
  // length counts the header too, so a 3000-byte body gives 3012.
  header.length = static_cast<uint32_t>(buffer.size());
  header.write(&buffer[0]);
}

bool MessageClient::checkHeader(const char* bytes, uint32_t& length) {
  const MessageHeader header = MessageHeader::parse(bytes);
  if (header.version != kProtocolVersion) {
    QUORVANE_LOG(3) << "RPC Error: unsupported version: " << static_cast<unsigned>(header.version);
    return false;
  }
  if (header.options != 0) {
    QUORVANE_LOG(3) << "RPC Error: Unsupported Message options detected.";
    return false;
  }
  // length includes the 12 header bytes, hence the bound kMaxFrame rather than kMaxPayload.
  if (header.length > kMaxFrame) {
    QUORVANE_LOG(3) << "RPC Error: Message exceeds maximum allowed length " << header.length << "/" << kMaxPayload;
    return false;
  }
  // A length below the header's own size would leave a negative body.
  if (header.length < kHeaderSize) {
    QUORVANE_LOG(3) << "RPC Error: Message length below header size: " << header.length << "/" << kHeaderSize;
    return false;
  }
  length = header.length;
  return true;
}

bool MessageClient::decode(const char* frame, size_t size, std::string& payload) {
  const char* body = frame + kHeaderSize;
  const size_t body_size = size - kHeaderSize;
  // Byte 1 is the flags byte in the layout that MessageHeader::write uses.
  if ((static_cast<uint8_t>(frame[1]) & kFlagCompressed) == 0) {
    payload.assign(body, body_size);
    return true;
  }
  try {
    // The bound keeps a small compressed body from inflating past kMaxPayload; false makes
    // processFrames tear the connection down.
    payload = decompressPayload(body, body_size, kMaxPayload);
    return true;
  } catch (const std::exception& e) {
    QUORVANE_LOG(4) << "RPC Error: Message decompression failed. Reason: " << e.what();
    return false;
  }
}

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
