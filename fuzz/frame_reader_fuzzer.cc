// The receiving half of a connection: bytes from the peer, cut into frames by
// the FrameReader, each header checked by MessageClient::checkHeader and each
// complete frame's payload taken out (inflated when compressed) by
// MessageClient::decode, exactly as the client's read loop does it.
//
// Input: byte 0 chooses how the stream is chunked into reads (see Chunker);
// the rest is the stream as it arrives on the socket.
//
// Checks, against a reference written here from the wire rules alone:
// - the frames come out whole, in order and the same whatever the chunking;
// - a header is refused exactly when its version is not 1, its options are
//   not 0 or its length is below 12 or above the largest frame, and then no
//   frame after it comes out;
// - a payload comes out exactly when the body is plain, empty, or one
//   complete zlib stream with nothing after it that inflates to at most the
//   largest payload, and then holds the body or its inflated bytes;
// - the reader always offers room for the next read while it waits for
//   more (a zero-sized read would spin the read loop), and its buffer grows
//   with the bytes that arrive, not with the length a header claims: never
//   past twice the most bytes held at once, or its default size.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "rpc/frame_reader.h"
#include "rpc/message_client.h"
#include "rpc/message_framing.h"

namespace {

using Quorvane::RPC::MessageProtocol::FrameReader;
using Quorvane::RPC::MessageProtocol::MessageClient;
namespace wire = Quorvane::RPC::MessageProtocol;

// The sizes of successive reads: mode 0 fills all the room offered, 1 reads
// 1 to 16 bytes, 2 up to 4 KiB, 3 anything up to the room; the other bits
// seed the sizes.
class Chunker {
 public:
  explicit Chunker(uint8_t control) : mode_(control & 3u), state_(0x9e3779b9u ^ control) {}

  size_t next(size_t room) {
    size_t n = room;
    switch (mode_) {
      case 1: n = 1 + random() % 16; break;
      case 2: n = 1 + random() % 4096; break;
      case 3: n = 1 + random() % room; break;
      default: break;
    }
    return n < room ? n : room;
  }

 private:
  uint32_t random() {  // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  uint32_t mode_;
  uint32_t state_;
};

uint32_t big32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The frames of `stream` by the wire rules, up to the first refused header
// or the first incomplete frame.
struct ReferenceFrames {
  std::vector<std::pair<size_t, size_t>> frames;  // offset, length
  bool bad_header = false;
};

ReferenceFrames referenceFrames(const uint8_t* stream, size_t size) {
  ReferenceFrames out;
  size_t at = 0;
  while (size - at >= wire::kHeaderSize) {
    const uint8_t* h = stream + at;
    const uint32_t length = big32(h + 8);
    const bool ok = h[0] == 1 && h[2] == 0 && h[3] == 0 && length >= 12 && length <= wire::kMaxFrame;
    if (!ok) {
      out.bad_header = true;
      break;
    }
    if (size - at < length) break;
    out.frames.emplace_back(at, length);
    at += length;
  }
  return out;
}

// Inflates `body` in fixed steps and compares every produced byte with
// `payload` when `compare` is set; true when the body is one complete zlib
// stream without trailing bytes that inflates to at most the largest
// payload and, when compared, to exactly `payload`.
bool referenceInflate(const uint8_t* body, size_t size, const std::string& payload, bool compare) {
  if (size == 0) return !compare || payload.empty();  // an empty body stands for an empty payload
  z_stream stream{};
  fuzz::check(inflateInit(&stream) == Z_OK, "inflateInit");
  stream.next_in = const_cast<Bytef*>(body);
  stream.avail_in = static_cast<uInt>(size);
  unsigned char chunk[1 << 16];
  size_t produced = 0;
  bool ok = false;
  for (;;) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    const int rc = inflate(&stream, Z_NO_FLUSH);
    const size_t n = sizeof chunk - stream.avail_out;
    if (compare && (produced + n > payload.size() || std::memcmp(payload.data() + produced, chunk, n) != 0)) {
      fuzz::fail("inflated bytes differ from the decoded payload at offset " + std::to_string(produced));
    }
    produced += n;
    if (produced > wire::kMaxPayload) break;
    if (rc == Z_STREAM_END) {
      ok = stream.avail_in == 0;
      break;
    }
    if (rc != Z_OK && !(rc == Z_BUF_ERROR && stream.avail_out == 0)) break;
  }
  inflateEnd(&stream);
  if (ok && compare) fuzz::check(produced == payload.size(), "decoded payload longer than the inflated body");
  return ok;
}

// Checks one frame that the reader gave against the reference's frame
// `index`; returns whether decoding kept the connection up.
bool checkFrame(const uint8_t* stream, const ReferenceFrames& reference, size_t index, const char* frame,
                uint32_t length) {
  fuzz::check(index < reference.frames.size(), "frame " + std::to_string(index) + " not in the stream");
  const auto [offset, expected_length] = reference.frames[index];
  fuzz::check(length == expected_length && std::memcmp(frame, stream + offset, length) == 0,
              "frame " + std::to_string(index) + " differs from the stream's bytes");
  std::string payload;
  const bool decoded = MessageClient::decode(frame, length, payload);
  const uint8_t* body = stream + offset + wire::kHeaderSize;
  const size_t body_size = length - wire::kHeaderSize;
  if ((stream[offset + 1] & wire::kFlagCompressed) == 0) {
    fuzz::check(decoded && payload.size() == body_size && std::memcmp(payload.data(), body, body_size) == 0,
                "plain body not taken as it is");
    return true;
  }
  const bool expected = referenceInflate(body, body_size, payload, decoded);
  fuzz::check(decoded == expected, decoded ? "compressed body accepted that zlib refuses or that is too long"
                                           : "compressed body refused that zlib inflates within the bound");
  return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Chunker chunker(data[0]);
  const uint8_t* stream = data + 1;
  const size_t stream_size = size - 1;
  const ReferenceFrames reference = referenceFrames(stream, stream_size);

  FrameReader reader;
  size_t fed = 0;
  size_t frames = 0;
  size_t handled = 0;  // bytes of the frames given so far
  size_t peak = 0;     // most bytes held unhandled at once
  while (fed < stream_size) {
    // One read of the socket, then every frame it completes.
    fuzz::check(reader.spaceSize() > 0, "reader offers no room while waiting for more bytes");
    if (reader.spaceSize() > std::max(FrameReader::kDefaultCapacity, 2 * peak)) {
      fuzz::fail("reader offers " + std::to_string(reader.spaceSize()) + " bytes of room having held at most " +
                 std::to_string(peak) + ": a header claimed memory before its bytes arrived");
    }
    const size_t n = std::min(chunker.next(reader.spaceSize()), stream_size - fed);
    std::memcpy(reader.space(), stream + fed, n);
    reader.commit(n);
    fed += n;
    peak = std::max(peak, fed - handled);
    for (;;) {
      const char* frame = nullptr;
      uint32_t length = 0;
      const FrameReader::Result result = reader.next(MessageClient::checkHeader, frame, length);
      if (result == FrameReader::Result::kNeedMore) break;
      if (result == FrameReader::Result::kBadHeader) {
        fuzz::check(reference.bad_header && frames == reference.frames.size(), "header refused that is valid");
        return 0;  // the connection is torn down
      }
      if (!checkFrame(stream, reference, frames++, frame, length)) return 0;  // torn down
      handled += length;
    }
  }
  fuzz::check(frames == reference.frames.size(),
              "reader gave " + std::to_string(frames) + " frames of " + std::to_string(reference.frames.size()));
  fuzz::check(!reference.bad_header, "invalid header accepted");
  return 0;
}
