// The payload codec and the value tree: a payload decoded into a
// RecursiveAttribute, judged by the protocol library's generated PbMessage.
//
// Input: a payload, as a reply's frame carries it.
//
// Checks:
// - the decoder accepts exactly what the protocol library parses as a
//   complete PbMessage with a type on every node and lists nested at most
//   kMaxNestingDepth deep, and refuses the rest with its one documented
//   error;
// - the tree holds what the protocol library parsed: our encoding of it is
//   byte for byte the library's serialization of its parsed message, less
//   unknown fields and the fields that a node's type does not use;
// - our encoding equals the library's serialization of the composed message
//   (composePbMessage), decodes back to the same tree, and the decoder of a
//   parsed message (decodePbMessage) gives the same tree too;
// - a request built around the tree (encodeRequestInto) is the encoding of
//   LIST[STRING[name], tree].

#include <google/protobuf/io/coded_stream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "PbMessage.pb.h"
#include "fuzz/fuzz_check.h"
#include "rpc/pb_codec.h"
#include "rpc/recursive_attribute.h"

namespace {

namespace rpc = Quorvane::RPC;
using rpc::AttributeKind;
using rpc::RecursiveAttribute;

// Structural equality; doubles compare bit for bit, so that NaNs and -0.0
// must survive unchanged.
bool sameTree(const RecursiveAttribute& a, const RecursiveAttribute& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case AttributeKind::List: {
      const auto& x = a.elements<RecursiveAttribute>();
      const auto& y = b.elements<RecursiveAttribute>();
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i) {
        if (!sameTree(x[i], y[i])) return false;
      }
      return true;
    }
    case AttributeKind::Int32: return a.elements<int>() == b.elements<int>();
    case AttributeKind::Int64: return a.elements<int64_t>() == b.elements<int64_t>();
    case AttributeKind::Double: {
      const auto& x = a.elements<double>();
      const auto& y = b.elements<double>();
      return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), 8 * x.size()) == 0);
    }
    case AttributeKind::String: return a.elements<std::string>() == b.elements<std::string>();
  }
  return false;
}

// Depth of the deepest list below `message` (0 for a leaf or empty list).
// Only a LIST node's entries count: a node of another type keeps none.
int listDepth(const PbMessage& message) {
  int deepest = 0;
  if (message.type() != PbMessage::LIST) return deepest;
  for (const PbMessage& child : message.list()) deepest = std::max(deepest, 1 + listDepth(child));
  return deepest;
}

// The protocol library's verdict on `data`: a complete message with every
// type present. Its parser's stack guard is the one the decoder sets, which
// is part of the decoder's contract (bytes that do not parse).
bool referenceParse(const uint8_t* data, size_t size, PbMessage& message) {
  google::protobuf::io::CodedInputStream input(data, static_cast<int>(size));
  input.SetRecursionLimit(rpc::kMaxNestingDepth + 2);
  return message.ParsePartialFromCodedStream(&input) && input.ConsumedEntireMessage() &&
         message.IsInitialized() && listDepth(message) <= rpc::kMaxNestingDepth;
}

// Drops from every node the fields that its type does not use: what a tree
// cannot hold.
void keepTypedFields(PbMessage& message) {
  const PbMessage::Type type = message.type();
  if (type != PbMessage::LIST) message.clear_list();
  if (type != PbMessage::INT32) message.clear_int32value();
  if (type != PbMessage::INT64) message.clear_int64value();
  if (type != PbMessage::DOUBLE) message.clear_doublevalue();
  if (type != PbMessage::STRING) message.clear_stringvalue();
  for (PbMessage& child : *message.mutable_list()) keepTypedFields(child);
}

std::optional<RecursiveAttribute> decode(const uint8_t* data, size_t size) {
  try {
    return rpc::deserializeAttribute(reinterpret_cast<const char*>(data), size);
  } catch (const std::runtime_error& e) {
    fuzz::check(std::strcmp(e.what(), "Failed to deserialize message.") == 0, "refused with " + fuzz::describe(e));
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<RecursiveAttribute> tree = decode(data, size);
  PbMessage parsed;
  const bool parsed_ok = referenceParse(data, size, parsed);
  fuzz::check(tree.has_value() == parsed_ok,
              tree ? "decoded what the protocol library refuses" : "refused what the protocol library parses");
  if (!tree) return 0;

  const std::string encoded = rpc::encodePbMessage(*tree);
  const std::string text = rpc::describeAttribute(*tree);

  parsed.DiscardUnknownFields();
  keepTypedFields(parsed);
  fuzz::check(encoded == parsed.SerializeAsString(), "tree differs from the parsed message: " + text);

  PbMessage composed;
  rpc::composePbMessage(*tree, composed);
  fuzz::check(encoded == composed.SerializeAsString(), "encoding differs from the protocol library's: " + text);

  fuzz::check(sameTree(rpc::deserializeAttribute(encoded), *tree), "round trip changes the tree: " + text);
  fuzz::check(sameTree(rpc::decodePbMessage(parsed), *tree), "the two decoders disagree: " + text);

  constexpr char kName[] = "Fuzz.Request";
  constexpr size_t kRoom = 4;
  std::string request(kRoom, '\0');
  rpc::encodeRequestInto(kName, *tree, kRoom, request);
  const RecursiveAttribute whole = rpc::makeListAttribute({rpc::makeStringAttribute({kName}), *tree});
  fuzz::check(request.substr(kRoom) == rpc::encodePbMessage(whole), "request encoding differs: " + text);
  return 0;
}
