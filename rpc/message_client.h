#ifndef QUORVANE_RPC_MESSAGE_CLIENT_H_
#define QUORVANE_RPC_MESSAGE_CLIENT_H_

// The transport of one connection: connects within a time-out, writes framed
// requests in order, reads framed replies and hands each to the one-shot
// callback registered under its message id. Any fault on the connection
// closes it and fails every waiting request once; it never reconnects.
//
// Thread-safety: after connect() every member runs on the connection's
// network thread only; connect() runs in the caller's thread before that
// thread exists.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "rpc/expected.h"
#include "rpc/frame_reader.h"
#include "rpc/frame_writer.h"
#include "rpc/message_framing.h"
#include "rpc/unique_function.h"

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

class MessageClient : public std::enable_shared_from_this<MessageClient> {
 public:
  class ConnectionError : public std::exception {
   public:
    ConnectionError(std::string host, uint16_t port) : host_(std::move(host)), port_(port) {}
    const char* what() const noexcept override { return "ConnectionError"; }
    const std::string& host() const { return host_; }
    uint16_t port() const { return port_; }

   private:
    std::string host_;
    uint16_t port_;
  };
  class ConnectionTimeout : public ConnectionError {
   public:
    using ConnectionError::ConnectionError;
    const char* what() const noexcept override { return "ConnectionTimeout"; }
  };

  // Called once, with the reply payload or with the connection's error.
  using ResponseCallback = UniqueFunction<void(Expected<std::string>&&)>;

  static std::shared_ptr<MessageClient> create(boost::asio::io_context& io) {
    return std::shared_ptr<MessageClient>(new MessageClient(io));
  }

  // Resolves `host` and connects within `timeout`, driving the event loop in
  // the calling thread; on return the read loop has started and TCP
  // keep-alive is on. Throws ConnectionTimeout when the connection attempt
  // fails (refused, unreachable, timed out) and ConnectionError for any other
  // failure. Interruptible (rpc/interruption.h): the attempt is abandoned
  // and the check's exception passes.
  void connect(const std::string& host, uint16_t port, std::chrono::seconds timeout);

  // Frames `payload`, queues it for writing and registers `callback` under
  // the frame's message id, which it returns. Throws ConnectionError when the
  // socket is closed and the errors of encode(); nothing is registered then,
  // and `callback` is left with the caller, which may still call it.
  // REQUIRES: network thread.
  uint32_t send(const std::string& payload, ResponseCallback&& callback);

  // As send(), for a buffer that holds kHeaderSize bytes of room followed by
  // the payload: the frame is built in place, sparing a copy.
  // REQUIRES: network thread.
  uint32_t sendFramed(std::string&& buffer, ResponseCallback&& callback);

  // Shuts the socket down and closes it; does nothing when it is not open.
  // Never throws. REQUIRES: network thread.
  void close();

  // Tears the connection down: closes it and fails every waiting request with
  // ConnectionError, in ascending message-id order. REQUIRES: network thread.
  void handle_error();

  // Tears the connection down as handle_error() does, but only once every
  // frame already queued has been written (or a write has failed), then
  // calls `done`. Frames sent without waiting for their reply, such as the
  // removals of remote objects just before a connection is closed, reach the
  // peer this way. Sends after this call fail with ConnectionError.
  // REQUIRES: network thread.
  void shutdownAfterWrites(UniqueFunction<void()> done);

  // The keep-alive of every connection: a peer that stops answering the
  // kernel's probes is given up within idle + interval * probes (50 s).
  static constexpr std::chrono::seconds kKeepAliveIdle{20};
  static constexpr std::chrono::seconds kKeepAliveInterval{5};
  static constexpr int kKeepAliveProbes = 6;
  static constexpr std::chrono::milliseconds kUnacknowledgedLimit{50000};

  const std::string& host() const { return host_; }
  uint16_t port() const { return port_; }
  bool isOpen() const { return socket_.is_open(); }

  // The frame of `payload`: compressed when that makes a payload of
  // kCompressionThreshold bytes or more smaller. Throws std::runtime_error
  // "Message is too long: <n>" beyond kMaxPayload (no id is drawn then) and
  // the compression errors.
  static std::string encode(const std::string& payload);
  // encode() in place: `buffer` holds kHeaderSize bytes of room and the
  // payload, and becomes the frame.
  static void encodeInPlace(std::string& buffer);

  // Checks a received 12-byte header; on success stores the frame's total
  // length. Logs and returns false for a header to refuse.
  static bool checkHeader(const char* header, uint32_t& length);

  // The payload of the complete frame at `frame` (header included), inflated
  // when the frame says so. Logs and returns false when inflating fails.
  static bool decode(const char* frame, size_t size, std::string& payload);

 private:
  explicit MessageClient(boost::asio::io_context& io);

  void enableKeepAlive();
  friend class FrameWriter;  // calls the two hooks below
  void onWriteError();
  void onWritesDone();
  void finishShutdown();
  void startRead();
  // Handles every complete frame in the read buffer; false after a teardown.
  bool processFrames();
  void deliver(uint32_t id, std::string&& payload);

  boost::asio::io_context& io_;
  std::string host_;
  uint16_t port_ = 0;
  boost::asio::ip::tcp::socket socket_;

  FrameReader reader_;

  FrameWriter writer_;

  std::map<uint32_t, ResponseCallback> pending_;
  bool torn_down_ = false;
  bool shutting_down_ = false;
  UniqueFunction<void()> shutdown_done_;
};

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_MESSAGE_CLIENT_H_
