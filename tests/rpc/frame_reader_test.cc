#include "rpc/frame_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rpc/message_framing.h"

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {
namespace {

// A frame of `length` bytes in all, header included, its payload filled
// with a pattern that tells one frame's bytes from another's.
std::string frameOf(uint32_t length, uint32_t id) {
  std::string frame(length, '\0');
  MessageHeader header;
  header.messageId = id;
  header.length = length;
  header.write(&frame[0]);
  for (size_t i = kHeaderSize; i < length; ++i) frame[i] = static_cast<char>((i * 31 + id) & 0xff);
  return frame;
}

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
    while ((result = reader.next(kAnyLength, frame, length)) == FrameReader::Result::kFrame) {
      frames.emplace_back(frame, length);
    }
    EXPECT_EQ(result, FrameReader::Result::kNeedMore);
    if (result != FrameReader::Result::kNeedMore || sent == stream.size()) return frames;
    afterRead(sent);
    const size_t n = std::min({chunk, reader.spaceSize(), stream.size() - sent});
    EXPECT_GT(n, 0u) << "no room to read";
    if (n == 0) return frames;
    std::memcpy(reader.space(), stream.data() + sent, n);
    reader.commit(n);
    sent += n;
  }
}

const size_t kChunks[] = {1, 13, 4096, 65536, 1 << 20};

TEST(FrameReaderTest, TheBufferGrowsOnlyAsAFramesBytesArriveNotAsItsHeaderClaims) {
  constexpr uint32_t kClaimed = 1 << 20;
  const std::string frame = frameOf(kClaimed, 1);
  for (size_t chunk : kChunks) {
    SCOPED_TRACE("reads of " + std::to_string(chunk) + " bytes");
    FrameReader reader;
    size_t worst = 0;
    const auto frames = feed(reader, frame, chunk, [&](size_t) {
      const size_t bound = std::max(FrameReader::kDefaultCapacity, 2 * (reader.pending() + FrameReader::kMinReadSpace));
      EXPECT_LE(reader.capacity(), std::min<size_t>(bound, std::max<size_t>(kClaimed, FrameReader::kDefaultCapacity)))
          << "with " << reader.pending() << " bytes arrived";
      worst = std::max(worst, reader.capacity());
    });
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0] == frame);
    EXPECT_EQ(worst, kClaimed) << "the last read fills the frame's length exactly";
    EXPECT_EQ(reader.capacity(), FrameReader::kDefaultCapacity) << "a handled large frame gives its memory back";
  }
}

TEST(FrameReaderTest, FramesAreCutAtTheirBoundariesHoweverTheBytesArrive) {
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

}  // namespace
}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
