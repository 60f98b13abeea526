/*
 * Tests FrameReader, which gathers a byte stream and cuts it into length-prefixed frames. The
 * caller copies at most spaceSize() bytes into space(), calls commit(n), then calls next with a
 * header check until it stops returning kFrame; each kFrame hands back one frame's bytes and
 * length. The tests check that frames come out whole however the bytes are split into reads. They
 * also check that the buffer grows with the bytes that have arrived, not with the length a header
 * claims, and that it returns to its default size once a large frame is handled.
 */
#include "rpc/frame_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rpc/message_client.h"
#include "rpc/message_framing.h"

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {
namespace {

// A frame of `length` bytes in all, header included, its payload filled
// with a pattern that tells one frame's bytes from another's.
std::string frameOf(uint32_t length, uint32_t id) {
  // length counts the header, so a frame of length n holds n - kHeaderSize payload bytes.
  std::string frame(length, '\0');
  MessageHeader header;
  header.messageId = id;
  header.length = length;
  header.write(&frame[0]);
  // The id enters the pattern, so two frames of the same length still differ.
  for (size_t i = kHeaderSize; i < length; ++i) frame[i] = static_cast<char>((i * 31 + id) & 0xff);
  return frame;
}

// A header check that takes the claimed length as the frame's and accepts any length not shorter
// than the header.
const auto kAnyLength = [](const char* bytes, uint32_t& length) {
  length = MessageHeader::parse(bytes).length;
  return length >= kHeaderSize;
};

// Feeds `stream` to `reader` in reads of at most `chunk` bytes, calling
// `afterRead` after each read once the reader wants more, and returns the
// frames it cuts.
template <class AfterRead>
std::vector<std::string> feed(FrameReader& reader, const std::string& stream, size_t chunk, AfterRead afterRead) {
  std::vector<std::string> frames;
  size_t sent = 0;
  const char* frame = nullptr;
  uint32_t length = 0;
  for (;;) {
    FrameReader::Result result;
    // Drains every frame already complete before the next read.
    while ((result = reader.next(kAnyLength, frame, length)) == FrameReader::Result::kFrame) {
      frames.emplace_back(frame, length);
    }
    EXPECT_EQ(result, FrameReader::Result::kNeedMore);
    if (result != FrameReader::Result::kNeedMore || sent == stream.size()) return frames;
    afterRead(sent);
    // A zero n would mean the reader offers no room, and the loop would never end, so the test
    // fails and stops.
    const size_t n = std::min({chunk, reader.spaceSize(), stream.size() - sent});
    EXPECT_GT(n, 0u) << "no room to read";
    if (n == 0) return frames;
    std::memcpy(reader.space(), stream.data() + sent, n);
    reader.commit(n);
    sent += n;
  }
}

// Sizes run from one byte at a time to 1 MiB, so frames both straddle reads and arrive several in
// one read.
const size_t kChunks[] = {1, 13, 4096, 65536, 1 << 20};

TEST(FrameReaderTest, TheBufferGrowsOnlyAsAFramesBytesArriveNotAsItsHeaderClaims) {
  constexpr uint32_t kClaimed = 1 << 20;
  const std::string frame = frameOf(kClaimed, 1);
  for (size_t chunk : kChunks) {
    SCOPED_TRACE("reads of " + std::to_string(chunk) + " bytes");
    FrameReader reader;
    size_t worst = 0;
    const auto frames = feed(reader, frame, chunk, [&](size_t) {
      // Capacity may be at most twice the pending bytes plus the minimum read room, but never
      // below the default. It may also never exceed the claimed length unless the default is
      // larger.
      const size_t bound = std::max(FrameReader::kDefaultCapacity, 2 * (reader.pending() + FrameReader::kMinReadSpace));
      EXPECT_LE(reader.capacity(), std::min<size_t>(bound, std::max<size_t>(kClaimed, FrameReader::kDefaultCapacity)))
          << "with " << reader.pending() << " bytes arrived";
      worst = std::max(worst, reader.capacity());
    });
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0] == frame);
    // Capacity reaches the full 1 MiB only at the read that completes the frame.
    EXPECT_EQ(worst, kClaimed) << "the last read fills the frame's length exactly";
    EXPECT_EQ(reader.capacity(), FrameReader::kDefaultCapacity) << "a handled large frame gives its memory back";
  }
}

TEST(FrameReaderTest, FramesAreCutAtTheirBoundariesHoweverTheBytesArrive) {
  // Lengths lie below, at and above the read sizes, including exactly 65536.
  const std::vector<uint32_t> lengths = {12, 100, 70000, 12, 4097, 200000, 65536, 13};
  std::string stream;
  for (size_t i = 0; i < lengths.size(); ++i) stream += frameOf(lengths[i], static_cast<uint32_t>(i));
  for (size_t chunk : kChunks) {
    SCOPED_TRACE("reads of " + std::to_string(chunk) + " bytes");
    FrameReader reader;
    const auto frames = feed(reader, stream, chunk, [](size_t) {});
    ASSERT_EQ(frames.size(), lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
      EXPECT_TRUE(frames[i] == frameOf(lengths[i], static_cast<uint32_t>(i))) << "frame " << i;
    }
    EXPECT_EQ(reader.pending(), 0u);
  }
}

// Only a header, claiming `length`, with no payload after it.
std::string headerClaiming(uint32_t length) {
  MessageHeader header;
  header.messageId = 9;
  header.length = length;
  std::string bytes(kHeaderSize, '\0');
  header.write(&bytes[0]);
  return bytes;
}

// Feeds `stream` in reads of at most `read_size` bytes, as the client's read
// loop does, and collects the frames. `room_ahead` is the most room offered
// for a read beyond the default size and twice the most bytes held so far.
struct Feeder {
  FrameReader reader;
  std::vector<std::string> frames;
  size_t most_held = 0;
  size_t room_ahead = 0;

  FrameReader::Result feed(const std::string& stream, size_t read_size) {
    FrameReader::Result result = FrameReader::Result::kNeedMore;
    size_t held = 0;
    for (size_t at = 0; at < stream.size();) {
      // Any room past the larger of the default size and twice the most bytes held is recorded as
      // room ahead of the data.
      const size_t allowed = std::max(FrameReader::kDefaultCapacity, 2 * most_held);
      if (reader.spaceSize() > allowed) room_ahead = std::max(room_ahead, reader.spaceSize() - allowed);
      const size_t n = std::min({read_size, reader.spaceSize(), stream.size() - at});
      std::memcpy(reader.space(), stream.data() + at, n);
      reader.commit(n);
      at += n;
      // held rises with each commit and falls by each cut frame's length, so it tracks the bytes
      // waiting in the reader.
      held += n;
      most_held = std::max(most_held, held);
      const char* frame = nullptr;
      uint32_t length = 0;
      // Uses the client's own header check, so lengths are judged as the client judges them.
      while ((result = reader.next(MessageClient::checkHeader, frame, length)) == FrameReader::Result::kFrame) {
        frames.emplace_back(frame, length);
        held -= length;
      }
      if (result == FrameReader::Result::kBadHeader) break;
    }
    return result;
  }
};

TEST(FrameReaderTest, HeaderClaimingAHugeFrameGetsNoMoreRoomThanItsBytes) {
  // However the few bytes after the header trickle in, the buffer keeps its
  // default size: the claimed length is not an allocation.
  for (size_t read_size : {size_t{1}, size_t{3}, size_t{16}, size_t{4096}}) {
    SCOPED_TRACE(read_size);
    Feeder feeder;
    // The header claims kMaxFrame, yet only 200 bytes follow; the result stays kNeedMore, so the
    // client's check accepts the claim.
    const std::string stream = headerClaiming(kMaxFrame) + std::string(200, 'x');
    EXPECT_EQ(feeder.feed(stream, read_size), FrameReader::Result::kNeedMore);
    EXPECT_TRUE(feeder.frames.empty());
    EXPECT_EQ(feeder.room_ahead, 0u);
    // Free space plus all bytes received fits within the default size, so the buffer never grew.
    EXPECT_LE(feeder.reader.spaceSize() + stream.size(), FrameReader::kDefaultCapacity);
  }
}

TEST(FrameReaderTest, LargeFrameArrivingInPiecesComesOutWholeAndItsMemoryIsReturned) {
  std::string body(300000, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  // 300000 payload bytes, so with reads of 1000 or 65536 bytes the frame spans many reads.
  const std::string large = headerClaiming(static_cast<uint32_t>(kHeaderSize + body.size())) + body;
  const std::string small = headerClaiming(kHeaderSize + 3) + "abc";
  for (size_t read_size : {size_t{1000}, size_t{65536}, large.size()}) {
    SCOPED_TRACE(read_size);
    Feeder feeder;
    // Small frames on both sides show that the large frame's boundaries are cut exactly.
    EXPECT_EQ(feeder.feed(small + large + small, read_size), FrameReader::Result::kNeedMore);
    ASSERT_EQ(feeder.frames.size(), 3u);
    EXPECT_EQ(feeder.frames[0], small);
    EXPECT_EQ(feeder.frames[1], large);
    EXPECT_EQ(feeder.frames[2], small);
    EXPECT_EQ(feeder.room_ahead, 0u);
    // Once all three frames are cut, the free space is back to the default size.
    EXPECT_EQ(feeder.reader.spaceSize(), FrameReader::kDefaultCapacity) << "the large frame's memory is kept";
  }
}

}  // namespace
}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
