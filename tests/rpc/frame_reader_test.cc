#include "rpc/frame_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "rpc/message_client.h"
#include "rpc/message_framing.h"

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {
namespace {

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
      const size_t allowed = std::max(FrameReader::kDefaultCapacity, 2 * most_held);
      if (reader.spaceSize() > allowed) room_ahead = std::max(room_ahead, reader.spaceSize() - allowed);
      const size_t n = std::min({read_size, reader.spaceSize(), stream.size() - at});
      std::memcpy(reader.space(), stream.data() + at, n);
      reader.commit(n);
      at += n;
      held += n;
      most_held = std::max(most_held, held);
      const char* frame = nullptr;
      uint32_t length = 0;
      while ((result = reader.next(MessageClient::checkHeader, frame, length)) == FrameReader::Result::kFrame) {
        frames.emplace_back(frame, length);
        held -= length;
      }
      if (result == FrameReader::Result::kBadHeader) break;
    }
    return result;
  }
};

TEST(FrameReader, HeaderClaimingAHugeFrameGetsNoMoreRoomThanItsBytes) {
  // However the few bytes after the header trickle in, the buffer keeps its
  // default size: the claimed length is not an allocation.
  for (size_t read_size : {size_t{1}, size_t{3}, size_t{16}, size_t{4096}}) {
    SCOPED_TRACE(read_size);
    Feeder feeder;
    const std::string stream = headerClaiming(kMaxFrame) + std::string(200, 'x');
    EXPECT_EQ(feeder.feed(stream, read_size), FrameReader::Result::kNeedMore);
    EXPECT_TRUE(feeder.frames.empty());
    EXPECT_EQ(feeder.room_ahead, 0u);
    EXPECT_LE(feeder.reader.spaceSize() + stream.size(), FrameReader::kDefaultCapacity);
  }
}

TEST(FrameReader, LargeFrameArrivingInPiecesComesOutWholeAndItsMemoryIsReturned) {
  std::string body(300000, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  const std::string large = headerClaiming(static_cast<uint32_t>(kHeaderSize + body.size())) + body;
  const std::string small = headerClaiming(kHeaderSize + 3) + "abc";
  for (size_t read_size : {size_t{1000}, size_t{65536}, large.size()}) {
    SCOPED_TRACE(read_size);
    Feeder feeder;
    EXPECT_EQ(feeder.feed(small + large + small, read_size), FrameReader::Result::kNeedMore);
    ASSERT_EQ(feeder.frames.size(), 3u);
    EXPECT_EQ(feeder.frames[0], small);
    EXPECT_EQ(feeder.frames[1], large);
    EXPECT_EQ(feeder.frames[2], small);
    EXPECT_EQ(feeder.room_ahead, 0u);
    EXPECT_EQ(feeder.reader.spaceSize(), FrameReader::kDefaultCapacity) << "the large frame's memory is kept";
  }
}

}  // namespace
}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
