#ifndef QUORVANE_RPC_MESSAGE_FRAMING_H_
#define QUORVANE_RPC_MESSAGE_FRAMING_H_

// Frames on the wire: a 12-byte header (version, flags, options, message id,
// total length; multi-byte fields big-endian) followed by the payload, which
// is zlib-compressed when that makes a large payload smaller.
//
// Thread-safety: everything here is stateless except the process-wide
// message-id counter, which is advanced atomically.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

constexpr size_t kHeaderSize = 12;
constexpr uint8_t kProtocolVersion = 1;
constexpr uint8_t kFlagCompressed = 0x01;
// Payloads of this size and more are offered to zlib.
constexpr size_t kCompressionThreshold = 10000;
// Largest payload (after compression) that is sent or, once inflated,
// accepted.
constexpr size_t kMaxPayload = 104857588;
// Largest `length` a received header may carry.
constexpr size_t kMaxFrame = kMaxPayload + kHeaderSize;

struct MessageHeader {
  uint8_t version = kProtocolVersion;
  uint8_t flags = 0;
  uint16_t options = 0;
  uint32_t messageId = 0;
  uint32_t length = 0;

  // Reads and writes the 12 wire bytes.
  static MessageHeader parse(const char* bytes);
  void write(char* bytes) const;
};

// The process-wide message-id counter: returns its value and advances it (the
// first call returns 0; it wraps after 4294967295). All connections share it.
uint32_t nextMessageId();
// Sets the counter's next value: for tests of what happens when it wraps.
void setNextMessageIdForTesting(uint32_t next);

// zlib (RFC 1950) at the default level. Throws std::runtime_error with the
// system's texts on a zlib failure.
std::string compressPayload(const std::string& bytes);
std::string compressPayload(const char* data, size_t size);

// Inflates `bytes`, which must be exactly one zlib stream, producing at most
// `max_output` bytes: a stream that would inflate further is refused before
// anything past the bound is allocated. Throws std::runtime_error with the
// system's texts on a zlib failure; a truncated stream and bytes after the
// stream's end are a "Data error occurred during decompression.".
std::string decompressPayload(const std::string& bytes, size_t max_output = kMaxPayload);
std::string decompressPayload(const char* data, size_t size, size_t max_output = kMaxPayload);

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_MESSAGE_FRAMING_H_
