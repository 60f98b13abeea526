#include "rpc/pb_codec.h"

#include <gtest/gtest.h>

#include <random>

#include "PbMessage.pb.h"

namespace Quorvane {
namespace RPC {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

void expectDeserializeFails(const std::string& payload) {
  try {
    deserializeAttribute(payload);
    ADD_FAILURE() << "expected a failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Failed to deserialize message.");
  }
}

// Nested lists: `depth` list levels below the top message.
RecursiveAttribute nested(int depth) {
  RecursiveAttribute node = makeListAttribute({});
  for (int i = 0; i < depth; ++i) node = makeListAttribute({node});
  return node;
}

TEST(PbCodec, EncodesGoldenBytes) {
  struct Case {
    const char* name;
    RecursiveAttribute tree;
    std::string wire;
  };
  const Case cases[] = {
      {"empty list", makeListAttribute({}), bytes({0x08, 0x01})},
      {"default node", RecursiveAttribute(), bytes({0x08, 0x02})},
      {"strings", makeStringAttribute({"abc", ""}), bytes({0x08, 0x05, 0x32, 0x03, 0x61, 0x62, 0x63, 0x32, 0x00})},
      {"negative int32 takes ten bytes", makeIntAttribute({-1}),
       bytes({0x08, 0x02, 0x1a, 0x0a, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01})},
      {"int64 packed", makeInt64Attribute({1, 300}), bytes({0x08, 0x03, 0x22, 0x03, 0x01, 0xac, 0x02})},
      {"double packed", makeDoubleAttribute({1.0}),
       bytes({0x08, 0x04, 0x2a, 0x08, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f})},
      {"request", makeListAttribute({makeStringAttribute({"RPC.Server.GetCommands"}), makeListAttribute({})}),
       bytes({0x08, 0x01, 0x12, 0x1a, 0x08, 0x05, 0x32, 0x16}) + "RPC.Server.GetCommands" +
           bytes({0x12, 0x02, 0x08, 0x01})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string encoded = encodePbMessage(c.tree);
    EXPECT_EQ(encoded, c.wire);
    EXPECT_EQ(describeAttribute(deserializeAttribute(encoded)), describeAttribute(c.tree));
  }
}

TEST(PbCodec, RoundTripKeepsEveryKindAndByte) {
  const RecursiveAttribute tree = makeListAttribute(
      {makeStringAttribute({std::string("\0\xff\x80", 3), "text"}), makeInt64Attribute({INT64_MIN, INT64_MAX, 0}),
       makeIntAttribute({INT32_MIN, INT32_MAX}), makeDoubleAttribute({-0.25, 1e300}),
       makeListAttribute({makeListAttribute({}), RecursiveAttribute()})});
  EXPECT_EQ(describeAttribute(deserializeAttribute(encodePbMessage(tree))), describeAttribute(tree));
}

// A random tree of every kind, up to `depth` list levels.
RecursiveAttribute randomTree(std::mt19937& random, int depth) {
  const int kind = std::uniform_int_distribution<int>(depth > 0 ? 1 : 2, 5)(random);
  const size_t count = std::uniform_int_distribution<size_t>(0, 6)(random);
  switch (kind) {
    case 1: {
      std::vector<RecursiveAttribute> children;
      for (size_t i = 0; i < count; ++i) children.push_back(randomTree(random, depth - 1));
      return makeListAttribute(std::move(children));
    }
    case 2: {
      std::vector<int> v;
      for (size_t i = 0; i < count; ++i) v.push_back(static_cast<int>(random()) >> (random() % 32));
      return makeIntAttribute(std::move(v));
    }
    case 3: {
      std::vector<int64_t> v;
      for (size_t i = 0; i < count; ++i) v.push_back(static_cast<int64_t>((uint64_t{random()} << 32) | random()) >> (random() % 64));
      return makeInt64Attribute(std::move(v));
    }
    case 4: {
      std::vector<double> v;
      for (size_t i = 0; i < count; ++i) v.push_back(std::uniform_real_distribution<double>(-1e9, 1e9)(random));
      return makeDoubleAttribute(std::move(v));
    }
    default: {
      std::vector<std::string> v;
      for (size_t i = 0; i < count; ++i) {
        std::string s(std::uniform_int_distribution<size_t>(0, 300)(random), '\0');
        for (char& c : s) c = static_cast<char>(random());
        v.push_back(std::move(s));
      }
      return makeStringAttribute(std::move(v));
    }
  }
}

TEST(PbCodec, EncodingEqualsTheProtocolLibrarysSerialization) {
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    const RecursiveAttribute tree = randomTree(random, 4);
    PbMessage message;
    composePbMessage(tree, message);
    const std::string encoded = encodePbMessage(tree);
    ASSERT_EQ(encoded, message.SerializeAsString()) << describeAttribute(tree);
    ASSERT_EQ(describeAttribute(deserializeAttribute(encoded)), describeAttribute(tree));

    std::string request = "room";
    encodeRequestInto("Cmd.Name", tree, 4, request);
    ASSERT_EQ(request.substr(4), encodePbMessage(makeListAttribute({makeStringAttribute({"Cmd.Name"}), tree})));
  }
}

TEST(PbCodec, DecodesWhatTheProtocolAllows) {
  struct Case {
    const char* name;
    std::string wire;
    const char* tree;
  };
  const Case cases[] = {
      {"unpacked int32", bytes({0x08, 0x02, 0x18, 0x07}), "INT32[7]"},
      {"fields of other kinds are ignored", bytes({0x08, 0x01, 0x1a, 0x01, 0x05}), "LIST[]"},
      {"type after the values", bytes({0x32, 0x01, 0x78, 0x08, 0x05}), "STRING[\"x\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describeAttribute(deserializeAttribute(c.wire)), c.tree);
  }
}

TEST(PbCodec, RefusesMalformedPayloads) {
  const std::string cases[] = {
      "",                                   // no type
      bytes({0x08, 0x09}),                  // type outside 1 to 5
      bytes({0x08, 0x01, 0x12, 0x00}),      // nested message without type
      bytes({0x08, 0x05, 0x32, 0x05, 'a'}), // truncated
      bytes({0xff}),                        // not a message
  };
  for (const std::string& payload : cases) {
    SCOPED_TRACE(testing::PrintToString(payload));
    expectDeserializeFails(payload);
  }
}

TEST(PbCodec, NestingLimitIsOneHundredLevels) {
  EXPECT_NO_THROW(deserializeAttribute(encodePbMessage(nested(100))));
  expectDeserializeFails(encodePbMessage(nested(101)));
  expectDeserializeFails(encodePbMessage(nested(5000)));
}

TEST(PbCodec, SizeLimitIsSixtyFourMebibytes) {
  // One string element whose message is exactly at and just past the limit.
  const size_t overhead = encodePbMessage(makeStringAttribute({std::string(kMaxDecodedPayload - 16, 'x')})).size() -
                          (kMaxDecodedPayload - 16);
  const std::string at_limit = encodePbMessage(makeStringAttribute({std::string(kMaxDecodedPayload - overhead, 'x')}));
  ASSERT_EQ(at_limit.size(), kMaxDecodedPayload);
  EXPECT_EQ(deserializeAttribute(at_limit).elements<std::string>()[0].size(), kMaxDecodedPayload - overhead);

  const std::string past_limit =
      encodePbMessage(makeStringAttribute({std::string(kMaxDecodedPayload - overhead + 1, 'x')}));
  ASSERT_EQ(past_limit.size(), kMaxDecodedPayload + 1);
  expectDeserializeFails(past_limit);
}

TEST(PbCodec, EncodingAnEmptyHandleIsRefused) {
  RecursiveAttribute moved = makeIntAttribute({1});
  RecursiveAttribute target = std::move(moved);
  EXPECT_THROW(encodePbMessage(makeListAttribute({moved})), std::runtime_error);  // NOLINT: moved-from on purpose
}

}  // namespace
}  // namespace RPC
}  // namespace Quorvane
