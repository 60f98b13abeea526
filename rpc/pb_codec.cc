#include "rpc/pb_codec.h"

#include <google/protobuf/arena.h>
#include <google/protobuf/io/coded_stream.h>

#include <stdexcept>

#include "PbMessage.pb.h"

namespace Quorvane {
namespace RPC {

void Composer::operator()(const std::vector<RecursiveAttribute>& children) const {
  auto* list = message->mutable_list();
  list->Reserve(static_cast<int>(children.size()));
  for (const RecursiveAttribute& child : children) {
    GenericVisitorWrapper<Composer> nested(Composer{list->Add()});
    child.accept(nested);
  }
  message->set_type(PbMessage::LIST);
}

void Composer::operator()(const std::vector<std::string>& elements) const {
  auto* out = message->mutable_stringvalue();
  out->Reserve(static_cast<int>(elements.size()));
  for (const std::string& s : elements) out->Add()->assign(s);
  message->set_type(PbMessage::STRING);
}

void Composer::operator()(const std::vector<double>& elements) const {
  message->mutable_doublevalue()->Add(elements.begin(), elements.end());
  message->set_type(PbMessage::DOUBLE);
}

void Composer::operator()(const std::vector<int64_t>& elements) const {
  message->mutable_int64value()->Add(elements.begin(), elements.end());
  message->set_type(PbMessage::INT64);
}

void Composer::operator()(const std::vector<int>& elements) const {
  message->mutable_int32value()->Add(elements.begin(), elements.end());
  message->set_type(PbMessage::INT32);
}

namespace {

// The message lives on an arena: a tree is many small messages, and freeing
// them one by one would cost as much as building them. The arena's first
// block is on the stack, so a typical request or reply allocates nothing
// for its message.
constexpr size_t kInitialArenaBlock = 2048;

google::protobuf::ArenaOptions arenaOptions(char* initial_block) {
  google::protobuf::ArenaOptions options;
  options.initial_block = initial_block;
  options.initial_block_size = kInitialArenaBlock;
  options.start_block_size = 16 * 1024;
  options.max_block_size = 1 << 20;
  return options;
}

PbMessage* compose(const RecursiveAttribute& attribute, google::protobuf::Arena& arena) {
  auto* message = google::protobuf::Arena::CreateMessage<PbMessage>(&arena);
  GenericVisitorWrapper<Composer> composer(Composer{message});
  attribute.accept(composer);
  return message;
}

[[noreturn]] void throwDeserializeFailed() { throw std::runtime_error("Failed to deserialize message."); }

// Decodes a parsed message, taking its strings rather than copying them.
// `depth_left` counts the list levels still allowed below `message`.
RecursiveAttribute decodeOwned(PbMessage& message, int depth_left) {
  switch (message.type()) {
    case PbMessage::LIST: {
      if (message.list_size() > 0 && depth_left == 0) throwDeserializeFailed();
      std::vector<RecursiveAttribute> children;
      children.reserve(message.list_size());
      for (PbMessage& child : *message.mutable_list()) children.push_back(decodeOwned(child, depth_left - 1));
      return makeListAttribute(std::move(children));
    }
    case PbMessage::STRING: {
      std::vector<std::string> elements;
      elements.reserve(message.stringvalue_size());
      for (std::string& s : *message.mutable_stringvalue()) elements.push_back(std::move(s));
      return makeStringAttribute(std::move(elements));
    }
    default:
      return decodePbMessage(message);
  }
}

}  // namespace

std::string encodePbMessage(const RecursiveAttribute& attribute) {
  std::string out;
  encodePbMessageInto(attribute, 0, out);
  return out;
}

void encodePbMessageInto(const RecursiveAttribute& attribute, size_t prefix, std::string& out) {
  alignas(8) char initial_block[kInitialArenaBlock];
  google::protobuf::Arena arena(arenaOptions(initial_block));
  PbMessage* message = compose(attribute, arena);
  const size_t size = message->ByteSizeLong();
  out.resize(prefix + size);
  message->SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(&out[prefix]));
}

RecursiveAttribute deserializeAttribute(const std::string& payload) {
  return deserializeAttribute(payload.data(), payload.size());
}

RecursiveAttribute deserializeAttribute(const char* data, size_t size) {
  // The limits are checked here rather than left to the protocol library,
  // whose defaults differ between its versions.
  if (size > kMaxDecodedPayload) throwDeserializeFailed();
  alignas(8) char initial_block[kInitialArenaBlock];
  google::protobuf::Arena arena(arenaOptions(initial_block));
  auto* message = google::protobuf::Arena::CreateMessage<PbMessage>(&arena);
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(data), static_cast<int>(size));
  // The parser's own limit only guards its stack; the exact depth rule is
  // applied while decoding.
  input.SetRecursionLimit(kMaxNestingDepth + 2);
  if (!message->ParseFromCodedStream(&input) || !input.ConsumedEntireMessage()) throwDeserializeFailed();
  return decodeOwned(*message, kMaxNestingDepth);
}

RecursiveAttribute decodePbMessage(const PbMessage& message) {
  switch (message.type()) {
    case PbMessage::LIST: {
      std::vector<RecursiveAttribute> children;
      children.reserve(message.list_size());
      for (const PbMessage& child : message.list()) children.push_back(decodePbMessage(child));
      return makeListAttribute(std::move(children));
    }
    case PbMessage::INT32:
      return makeIntAttribute(std::vector<int>(message.int32value().begin(), message.int32value().end()));
    case PbMessage::INT64:
      return makeInt64Attribute(
          std::vector<int64_t>(message.int64value().begin(), message.int64value().end()));
    case PbMessage::DOUBLE:
      return makeDoubleAttribute(
          std::vector<double>(message.doublevalue().begin(), message.doublevalue().end()));
    case PbMessage::STRING:
      return makeStringAttribute(
          std::vector<std::string>(message.stringvalue().begin(), message.stringvalue().end()));
  }
  throw std::logic_error("Invalid PbMessage type.");
}

}  // namespace RPC
}  // namespace Quorvane
