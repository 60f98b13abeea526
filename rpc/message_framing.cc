/*
 * Encodes and decodes the 12-byte frame header field by field, most significant byte first, and
 * hands out message ids from one process-wide atomic counter. It also wraps zlib's one-shot
 * compress2 and its streaming inflate. compressPayload grows its output buffer until compress2
 * fits. decompressPayload doubles its output buffer up to max_output + 1 bytes and checks the
 * limit after every inflate call, so an oversized stream is refused as soon as it crosses the
 * bound.
 */
#include "rpc/message_framing.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

namespace {

// Each byte is read as unsigned char so that values of 0x80 and above are not sign-extended; for
// example, bytes 00 00 01 02 give 258.
uint32_t loadBig32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | uint32_t{u[3]};
}

// Most significant byte first; each char cast keeps only the low 8 bits of the shifted value.
void storeBig32(char* p, uint32_t v) {
  p[0] = static_cast<char>(v >> 24);
  p[1] = static_cast<char>(v >> 16);
  p[2] = static_cast<char>(v >> 8);
  p[3] = static_cast<char>(v);
}

std::atomic<uint32_t> g_message_id{0};

}  // namespace

MessageHeader MessageHeader::parse(const char* bytes) {
  MessageHeader h;
  h.version = static_cast<uint8_t>(bytes[0]);
  h.flags = static_cast<uint8_t>(bytes[1]);
  // The 16-bit options field is big-endian like the 32-bit ones: bytes 01 00 give 256.
  h.options = static_cast<uint16_t>((static_cast<unsigned char>(bytes[2]) << 8) | static_cast<unsigned char>(bytes[3]));
  h.messageId = loadBig32(bytes + 4);
  h.length = loadBig32(bytes + 8);
  return h;
}

void MessageHeader::write(char* bytes) const {
  bytes[0] = static_cast<char>(version);
  bytes[1] = static_cast<char>(flags);
  bytes[2] = static_cast<char>(options >> 8);
  bytes[3] = static_cast<char>(options);
  storeBig32(bytes + 4, messageId);
  storeBig32(bytes + 8, length);
}

// fetch_add is atomic, so threads calling at the same time never get the same value until the
// counter wraps; relaxed order suffices because only the value is used.
uint32_t nextMessageId() { return g_message_id.fetch_add(1, std::memory_order_relaxed); }

void setNextMessageIdForTesting(uint32_t next) { g_message_id.store(next, std::memory_order_relaxed); }

std::string compressPayload(const std::string& bytes) { return compressPayload(bytes.data(), bytes.size()); }

std::string compressPayload(const char* data, size_t size) {
  std::string out;
  // Empty input returns an empty string without calling zlib.
  if (size == 0) return out;
  // compressBound is zlib's worst case for this size, so the first call normally fits; a
  // Z_BUF_ERROR doubles the buffer and retries.
  out.resize(std::max<size_t>(2 * size, compressBound(static_cast<uLong>(size))));
  for (;;) {
    uLongf produced = static_cast<uLongf>(out.size());
    const int rc = compress2(reinterpret_cast<Bytef*>(&out[0]), &produced, reinterpret_cast<const Bytef*>(data),
                             static_cast<uLong>(size), Z_DEFAULT_COMPRESSION);
    if (rc == Z_OK) {
      out.resize(produced);
      return out;
    }
    if (rc == Z_BUF_ERROR) {
      out.resize(out.size() * 2);
      continue;
    }
    if (rc == Z_MEM_ERROR) throw std::runtime_error("Memory error occurred during compression.");
    if (rc == Z_STREAM_ERROR) throw std::runtime_error("Compression failed due to invalid level parameter.");
    throw std::runtime_error("Unknown error occurred during compression. Error code: " + std::to_string(rc));
  }
}

std::string decompressPayload(const std::string& bytes, size_t max_output) {
  return decompressPayload(bytes.data(), bytes.size(), max_output);
}

std::string decompressPayload(const char* data, size_t size, size_t max_output) {
  std::string out;
  if (size == 0) return out;

  // Zero-initialised so that zalloc, zfree and opaque are null and zlib uses its default
  // allocator.
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw std::runtime_error("Memory error occurred during decompression.");
  // The guard calls inflateEnd on every exit from here on, including the throws.
  struct End {
    z_stream* s;
    ~End() { inflateEnd(s); }
  } end{&stream};

  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream.avail_in = static_cast<uInt>(size);
  // The output grows by doubling, but never past one byte more than
  // `max_output` (the extra byte tells a stream that ends exactly at the bound
  // from one that goes on): a small frame may not claim a huge allocation.
  const size_t limit = max_output + 1;
  // For example, 1000 input bytes with max_output 5000 give limit 5001 and capacities 2000, 4000,
  // then 5001.
  size_t capacity = std::min(limit, 2 * size);
  for (;;) {
    // Writing resumes after the bytes already produced; the pointer is taken after resize because
    // resize may reallocate.
    const size_t used = stream.total_out;
    out.resize(capacity);
    stream.next_out = reinterpret_cast<Bytef*>(&out[used]);
    stream.avail_out = static_cast<uInt>(capacity - used);
    const int rc = inflate(&stream, Z_NO_FLUSH);
    // Checked after every inflate call: reaching limit, one byte past max_output, means the stream
    // goes on beyond the bound.
    if (stream.total_out > max_output) {
      throw std::runtime_error("Decompressed message exceeds maximum allowed length " + std::to_string(max_output) + ".");
    }
    if (rc == Z_STREAM_END) {
      // A payload is exactly one stream: bytes behind its end are corrupt
      // data too, never silently dropped.
      if (stream.avail_in != 0) throw std::runtime_error("Data error occurred during decompression.");
      out.resize(stream.total_out);
      return out;
    }
    if (rc == Z_MEM_ERROR) throw std::runtime_error("Memory error occurred during decompression.");
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) throw std::runtime_error("Data error occurred during decompression.");
    // Z_BUF_ERROR only means no progress with the current buffers; the growth below handles it.
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      throw std::runtime_error("Unknown error occurred during decompression. Error code: " + std::to_string(rc));
    }
    // A full buffer already at limit means total_out exceeds max_output, which has thrown above,
    // so growth never stalls at limit.
    if (stream.avail_out == 0) {
      capacity = std::min(limit, capacity * 2);
    } else if (stream.avail_in == 0) {
      // All input consumed before the end of the stream: truncated data, as
      // zlib's one-call form reports it.
      throw std::runtime_error("Data error occurred during decompression.");
    }
  }
}

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
