#ifndef TRELLIMOND_TESTS_SUPPORT_RAW_WIRE_CLIENT_H_
#define TRELLIMOND_TESTS_SUPPORT_RAW_WIRE_CLIENT_H_

// A blocking loopback client that writes whatever bytes a test gives it:
// well-formed requests under chosen message ids, or anything else. It reads
// reply frames and notices the end of the connection, each within a
// deadline, and never checks the command set.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "rpc/message_framing.h"
#include "rpc/pb_codec.h"
#include "rpc/recursive_attribute.h"

namespace testing_support {

class RawWireClient {
 public:
  static constexpr std::chrono::seconds kWait{10};

  // A reply frame: its message id and code and value (the payload decoded).
  struct Frame {
    uint32_t messageId = 0;
    int32_t code = 0;
    Quorvane::RPC::RecursiveAttribute value;
  };

  explicit RawWireClient(uint16_t port, int receive_buffer = 0) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("socket failed");
    // Set before connecting, so that the window is small from the start.
    if (receive_buffer > 0) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(socket_);
      throw std::runtime_error("connect failed");
    }
    const int one = 1;
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~RawWireClient() { ::close(socket_); }
  RawWireClient(const RawWireClient&) = delete;
  RawWireClient& operator=(const RawWireClient&) = delete;

  // The frame of the request LIST[STRING[command], arguments].
  static std::string requestFrame(uint32_t message_id, const std::string& command,
                                  const Quorvane::RPC::RecursiveAttribute& arguments) {
    const std::string payload = Quorvane::RPC::encodePbMessage(Quorvane::RPC::makeListAttribute(
        {Quorvane::RPC::makeStringAttribute(Quorvane::RPC::makeStringAttributeVector(command)), arguments}));
    return frameOf(message_id, payload);
  }
  // `payload` behind a valid header.
  static std::string frameOf(uint32_t message_id, const std::string& payload, uint8_t flags = 0) {
    namespace mp = Quorvane::RPC::MessageProtocol;
    std::string out(mp::kHeaderSize, '\0');
    mp::MessageHeader header;
    header.flags = flags;
    header.messageId = message_id;
    header.length = static_cast<uint32_t>(mp::kHeaderSize + payload.size());
    header.write(&out[0]);
    return out + payload;
  }

  // Writes every byte; false when the connection refuses them.
  bool send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  // Sends a request and reads the next frame.
  std::optional<Frame> ask(uint32_t message_id, const std::string& command,
                           const Quorvane::RPC::RecursiveAttribute& arguments) {
    if (!send(requestFrame(message_id, command, arguments))) return std::nullopt;
    return readFrame();
  }

  // The next reply frame, or nothing when the connection ends or nothing
  // complete arrives within `wait`.
  std::optional<Frame> readFrame(std::chrono::milliseconds wait = kWait) {
    namespace mp = Quorvane::RPC::MessageProtocol;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::string header;
    if (!readExactly(mp::kHeaderSize, deadline, header)) return std::nullopt;
    const mp::MessageHeader parsed = mp::MessageHeader::parse(header.data());
    std::string payload;
    if (parsed.length < mp::kHeaderSize || !readExactly(parsed.length - mp::kHeaderSize, deadline, payload)) {
      return std::nullopt;
    }
    if (parsed.flags & mp::kFlagCompressed) payload = mp::decompressPayload(payload);
    const auto reply = Quorvane::RPC::deserializeAttribute(payload).elements<Quorvane::RPC::RecursiveAttribute>();
    Frame frame;
    frame.messageId = parsed.messageId;
    frame.code = reply.at(0).elements<int>().at(0);
    frame.value = reply.at(1);
    return frame;
  }

  // True when the peer ends the connection within `wait` (what arrives
  // before that is read and dropped).
  bool closedByPeer(std::chrono::milliseconds wait = kWait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    char buffer[65536];
    for (;;) {
      if (!readable(deadline)) return false;
      const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
      if (n <= 0) return true;  // end of stream or reset
    }
  }

 private:
  bool readable(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{socket_, POLLIN, 0};
    return left.count() > 0 && ::poll(&ready, 1, static_cast<int>(left.count())) > 0;
  }
  bool readExactly(size_t size, std::chrono::steady_clock::time_point deadline, std::string& out) {
    out.resize(size);
    size_t done = 0;
    while (done < size) {
      if (!readable(deadline)) return false;
      const ssize_t n = ::recv(socket_, &out[done], size - done, 0);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  int socket_ = -1;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_RAW_WIRE_CLIENT_H_
