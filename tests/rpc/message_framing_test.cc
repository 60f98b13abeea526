#include "rpc/message_framing.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "rpc/message_client.h"
#include "tests/support/log_capture.h"

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {
namespace {

std::string randomBytes(size_t size) {
  std::mt19937_64 generator(42);
  std::string out(size, '\0');
  for (size_t i = 0; i + 8 <= size; i += 8) {
    const uint64_t value = generator();
    std::memcpy(&out[i], &value, 8);
  }
  return out;
}

MessageHeader headerOf(const std::string& frame) { return MessageHeader::parse(frame.data()); }

// A zlib stream of `size` zero bytes, built without holding them.
std::string zeroBomb(size_t size) {
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char chunk[1 << 16];
  size_t left = size;
  do {
    const size_t take = std::min(left, zeros.size());
    left -= take;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(take);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(chunk);
      stream.avail_out = sizeof chunk;
      deflate(&stream, flush);
      out.append(chunk, sizeof chunk - stream.avail_out);
    } while (stream.avail_out == 0);
  } while (left > 0);
  deflateEnd(&stream);
  return out;
}

TEST(MessageFraming, HeaderIsBigEndianTwelveBytes) {
  MessageHeader header;
  header.flags = 1;
  header.messageId = 0x01020304;
  header.length = 0x0a0b0c0d;
  char bytes[kHeaderSize];
  header.write(bytes);
  EXPECT_EQ(std::string(bytes, kHeaderSize), std::string("\x01\x01\x00\x00\x01\x02\x03\x04\x0a\x0b\x0c\x0d", 12));
  const MessageHeader back = MessageHeader::parse(bytes);
  EXPECT_EQ(back.messageId, header.messageId);
  EXPECT_EQ(back.length, header.length);
}

TEST(MessageFraming, CompressesFromTheThresholdOnlyWhenThatSaves) {
  struct Case {
    const char* name;
    std::string payload;
    bool compressed;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"9999 compressible bytes", std::string(9999, 'a'), false},
      {"10000 compressible bytes", std::string(10000, 'a'), true},
      {"10000 random bytes", randomBytes(10000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string frame = MessageClient::encode(c.payload);
    const MessageHeader header = headerOf(frame);
    EXPECT_EQ(header.version, 1);
    EXPECT_EQ(header.options, 0);
    EXPECT_EQ(header.flags, c.compressed ? 1 : 0);
    EXPECT_EQ(header.length, frame.size());
    std::string payload;
    ASSERT_TRUE(MessageClient::decode(frame.data(), frame.size(), payload));
    EXPECT_EQ(payload, c.payload);
    if (c.compressed) {
      EXPECT_LT(frame.size(), c.payload.size());
      EXPECT_EQ(decompressPayload(frame.substr(kHeaderSize)), c.payload);
    } else {
      EXPECT_EQ(frame.substr(kHeaderSize), c.payload);
    }
  }
}

TEST(MessageFraming, FramesTakeConsecutiveIds) {
  const uint32_t first = nextMessageId() + 1;
  EXPECT_EQ(headerOf(MessageClient::encode("a")).messageId, first);
  EXPECT_EQ(headerOf(MessageClient::encode("b")).messageId, first + 1);
}

TEST(MessageFraming, CounterWrapsToZero) {
  setNextMessageIdForTesting(0xffffffffu);
  EXPECT_EQ(nextMessageId(), 0xffffffffu);
  EXPECT_EQ(nextMessageId(), 0u);
}

TEST(MessageFraming, LargestPayloadIsSentAndOneMoreByteIsRefused) {
  std::string payload = randomBytes(kMaxPayload + 8);
  payload.resize(kMaxPayload);
  const std::string frame = MessageClient::encode(payload);
  EXPECT_EQ(headerOf(frame).length, kMaxFrame);
  EXPECT_EQ(headerOf(frame).flags, 0);

  payload += 'x';
  const uint32_t before = nextMessageId();
  try {
    MessageClient::encode(payload);
    FAIL() << "expected a refusal";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Message is too long: " + std::to_string(kMaxPayload + 1));
  }
  EXPECT_EQ(nextMessageId(), before + 1) << "a refused payload draws no id";
}

TEST(MessageFraming, HeaderChecks) {
  struct Case {
    const char* name;
    uint8_t version;
    uint8_t flags;
    uint16_t options;
    uint32_t length;
    bool accepted;
    const char* log;  // level-3 record of a refusal
  };
  const Case cases[] = {
      {"plain", 1, 0, 0, 12, true, nullptr},
      {"other flag bits are ignored", 1, 0xfe, 0, 100, true, nullptr},
      {"largest frame", 1, 0, 0, 104857600, true, nullptr},
      {"version 2", 2, 0, 0, 12, false, "RPC Error: unsupported version: 2"},
      {"options 1", 1, 0, 1, 12, false, "RPC Error: Unsupported Message options detected."},
      {"too long", 1, 0, 0, 104857601, false, "RPC Error: Message exceeds maximum allowed length 104857601/104857588"},
      {"shorter than a header", 1, 0, 0, 11, false, "RPC Error: Message length below header size: 11/12"},
      {"zero length", 1, 0, 0, 0, false, "RPC Error: Message length below header size: 0/12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    MessageHeader header;
    header.version = c.version;
    header.flags = c.flags;
    header.options = c.options;
    header.length = c.length;
    char bytes[kHeaderSize];
    header.write(bytes);
    uint32_t length = 0;
    EXPECT_EQ(MessageClient::checkHeader(bytes, length), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(length, c.length);
      EXPECT_TRUE(log.entries().empty());
    } else {
      EXPECT_EQ(log.texts(3), std::vector<std::string>{c.log});
    }
  }
}

TEST(MessageFraming, CorruptCompressedBodyIsRefusedAtLevelFour) {
  testing_support::LogCapture log;
  std::string frame = MessageClient::encode(std::string(20000, 'a'));
  frame[kHeaderSize] ^= 0x55;  // break the zlib header
  std::string payload;
  EXPECT_FALSE(MessageClient::decode(frame.data(), frame.size(), payload));
  EXPECT_EQ(log.texts(4), std::vector<std::string>{"RPC Error: Message decompression failed. Reason: Data error "
                                                   "occurred during decompression."});
}

TEST(MessageFraming, TruncatedCompressedBodyIsADataError) {
  const std::string compressed = compressPayload(randomBytes(5000) + std::string(5000, 'b'));
  EXPECT_THROW(
      {
        try {
          decompressPayload(compressed.substr(0, compressed.size() / 2));
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Data error occurred during decompression.");
          throw;
        }
      },
      std::runtime_error);
}

TEST(MessageFraming, BytesAfterTheEndOfTheStreamAreADataError) {
  const std::string payload = randomBytes(3000) + std::string(9000, 'c');
  const std::string stream = compressPayload(payload);
  ASSERT_EQ(decompressPayload(stream), payload);
  struct Case {
    const char* name;
    std::string trailer;
  };
  const Case cases[] = {
      {"one byte", "!"},
      {"a zero byte", std::string(1, '\0')},
      {"a second whole stream", stream},
      {"a second header alone", stream.substr(0, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string body = stream + c.trailer;
    try {
      decompressPayload(body);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Data error occurred during decompression.");
    }
    // A frame with such a body is refused like a corrupt one.
    testing_support::LogCapture log;
    MessageHeader header;
    header.flags = kFlagCompressed;
    header.length = static_cast<uint32_t>(kHeaderSize + body.size());
    std::string frame(kHeaderSize, '\0');
    header.write(&frame[0]);
    frame += body;
    std::string decoded;
    EXPECT_FALSE(MessageClient::decode(frame.data(), frame.size(), decoded));
    EXPECT_EQ(log.texts(4), std::vector<std::string>{"RPC Error: Message decompression failed. Reason: Data error "
                                                     "occurred during decompression."});
  }
}

TEST(MessageFraming, InflatingStopsAtTheBound) {
  const std::string exact = compressPayload(std::string(1000, 'q'));
  EXPECT_EQ(decompressPayload(exact, 1000), std::string(1000, 'q'));
  try {
    decompressPayload(exact, 999);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Decompressed message exceeds maximum allowed length 999.");
  }
}

TEST(MessageFraming, CompressedFrameInflatingPastTheMaximumPayloadIsRefused) {
  testing_support::LogCapture log;
  const std::string bomb = zeroBomb(kMaxPayload + 4096);
  ASSERT_LT(bomb.size(), 1u << 20);
  const std::string frame =
      std::string("\x01\x01\x00\x00\x00\x00\x00\x07", 8) + std::string(4, '\0') + bomb;  // length is not examined
  std::string payload;
  EXPECT_FALSE(MessageClient::decode(frame.data(), frame.size(), payload));
  EXPECT_EQ(log.texts(4), std::vector<std::string>{"RPC Error: Message decompression failed. Reason: Decompressed "
                                                   "message exceeds maximum allowed length 104857588."});
}

}  // namespace
}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
