#include "rpc/pb_codec.h"

#include <google/protobuf/arena.h>
#include <google/protobuf/io/coded_stream.h>

#include <cstring>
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

// Writes the canonical serialization of a tree straight from its nodes,
// byte for byte what the protocol library makes of the composed PbMessage
// (fields in number order, numbers packed, empty fields left out), without
// building that message first. A first pass sizes every node, since a list
// entry is preceded by its length.
class WireWriter {
 public:
  explicit WireWriter(const RecursiveAttribute& root) { size(root); }

  size_t total() const { return sizes_[0]; }

  // Writes a request LIST[STRING[name], arguments] without building its
  // tree: `writer` holds the sizes of `arguments`.
  static void writeRequest(std::string_view name, const RecursiveAttribute& arguments, size_t prefix,
                           std::string& out) {
    WireWriter writer(arguments);
    const size_t name_entry = 2 + field(name.size());
    const size_t total = 2 + field(name_entry) + field(writer.total());
    out.resize(prefix + total);
    writer.out_ = reinterpret_cast<uint8_t*>(&out[prefix]);
    writer.byte(kTypeTag);
    writer.byte(static_cast<uint8_t>(AttributeKind::List));
    writer.byte(kListTag);
    writer.varint(name_entry);
    writer.byte(kTypeTag);
    writer.byte(static_cast<uint8_t>(AttributeKind::String));
    writer.byte(kStringTag);
    writer.varint(name.size());
    writer.bytes(name.data(), name.size());
    writer.byte(kListTag);
    writer.varint(writer.total());
    writer.emit(arguments);
  }

  void write(const RecursiveAttribute& root, char* out) {
    cursor_ = 0;
    out_ = reinterpret_cast<uint8_t*>(out);
    emit(root);
  }

 private:
  static constexpr uint8_t kTypeTag = 0x08;
  static constexpr uint8_t kListTag = 0x12;
  static constexpr uint8_t kInt32Tag = 0x1a;
  static constexpr uint8_t kInt64Tag = 0x22;
  static constexpr uint8_t kDoubleTag = 0x2a;
  static constexpr uint8_t kStringTag = 0x32;

  static size_t varintSize(uint64_t v) {
    size_t n = 1;
    while (v >= 0x80) {
      v >>= 7;
      ++n;
    }
    return n;
  }

  template <class T>
  static size_t packedSize(const std::vector<T>& values) {
    size_t n = 0;
    // Negative 32-bit values are sign-extended to ten bytes, as the format says.
    for (T v : values) n += varintSize(static_cast<uint64_t>(static_cast<int64_t>(v)));
    return n;
  }

  static size_t field(size_t payload) { return 1 + varintSize(payload) + payload; }

  // Sizes of all nodes in pre-order; returns the size of `node`.
  size_t size(const RecursiveAttribute& node) {
    const size_t index = sizes_.push_back(0);
    size_t n = 2;  // the type field
    switch (node.kind()) {
      case AttributeKind::List:
        for (const RecursiveAttribute& child : node.elements<RecursiveAttribute>()) n += field(size(child));
        break;
      case AttributeKind::Int32: {
        const auto& v = node.elements<int>();
        if (!v.empty()) n += field(packedSize(v));
        break;
      }
      case AttributeKind::Int64: {
        const auto& v = node.elements<int64_t>();
        if (!v.empty()) n += field(packedSize(v));
        break;
      }
      case AttributeKind::Double: {
        const auto& v = node.elements<double>();
        if (!v.empty()) n += field(8 * v.size());
        break;
      }
      case AttributeKind::String:
        for (const std::string& e : node.elements<std::string>()) n += field(e.size());
        break;
    }
    sizes_[index] = n;
    return n;
  }

  void byte(uint8_t b) { *out_++ = b; }
  void varint(uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<uint8_t>(v));
  }
  void bytes(const void* data, size_t n) {
    std::memcpy(out_, data, n);
    out_ += n;
  }
  // The payload length of a field whose whole encoding (tag, length,
  // payload) takes `field_size` bytes.
  static size_t payloadOf(size_t field_size) {
    for (size_t length_size = 1;; ++length_size) {
      const size_t payload = field_size - 1 - length_size;
      if (varintSize(payload) == length_size) return payload;
    }
  }

  template <class T>
  void packed(uint8_t tag, const std::vector<T>& values, size_t node_size) {
    if (values.empty()) return;
    byte(tag);
    varint(payloadOf(node_size - 2));
    uint8_t* out = out_;
    for (T value : values) {
      uint64_t v = static_cast<uint64_t>(static_cast<int64_t>(value));
      while (v >= 0x80) {
        *out++ = static_cast<uint8_t>(v | 0x80);
        v >>= 7;
      }
      *out++ = static_cast<uint8_t>(v);
    }
    out_ = out;
  }

  void emit(const RecursiveAttribute& node) {
    const size_t node_size = sizes_[cursor_++];
    byte(kTypeTag);
    byte(static_cast<uint8_t>(node.kind()));
    switch (node.kind()) {
      case AttributeKind::List:
        for (const RecursiveAttribute& child : node.elements<RecursiveAttribute>()) {
          byte(kListTag);
          varint(sizes_[cursor_]);
          emit(child);
        }
        break;
      case AttributeKind::Int32:
        packed(kInt32Tag, node.elements<int>(), node_size);
        break;
      case AttributeKind::Int64:
        packed(kInt64Tag, node.elements<int64_t>(), node_size);
        break;
      case AttributeKind::Double: {
        const auto& v = node.elements<double>();
        if (v.empty()) break;
        byte(kDoubleTag);
        varint(8 * v.size());
        static_assert(sizeof(double) == 8 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                      "doubles travel as 8 little-endian bytes, as they lie in memory here");
        bytes(v.data(), 8 * v.size());
        break;
      }
      case AttributeKind::String:
        for (const std::string& e : node.elements<std::string>()) {
          byte(kStringTag);
          varint(e.size());
          bytes(e.data(), e.size());
        }
        break;
    }
  }

  // Node sizes in pre-order; a typical request fits the inline part.
  class Sizes {
   public:
    size_t push_back(size_t v) {
      if (count_ < kInline) {
        inline_[count_] = v;
      } else {
        overflow_.push_back(v);
      }
      return count_++;
    }
    size_t& operator[](size_t i) { return i < kInline ? inline_[i] : overflow_[i - kInline]; }
    size_t operator[](size_t i) const { return i < kInline ? inline_[i] : overflow_[i - kInline]; }
    size_t size() const { return count_; }

   private:
    static constexpr size_t kInline = 32;
    size_t inline_[kInline];
    std::vector<size_t> overflow_;
    size_t count_ = 0;
  };

  Sizes sizes_;
  size_t cursor_ = 0;
  uint8_t* out_ = nullptr;
};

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

void encodeRequestInto(std::string_view name, const RecursiveAttribute& arguments, size_t prefix,
                       std::string& out) {
  WireWriter::writeRequest(name, arguments, prefix, out);
}

void encodePbMessageInto(const RecursiveAttribute& attribute, size_t prefix, std::string& out) {
  WireWriter writer(attribute);
  out.resize(prefix + writer.total());
  writer.write(attribute, &out[prefix]);
}

void composePbMessage(const RecursiveAttribute& attribute, PbMessage& message) {
  GenericVisitorWrapper<Composer> composer(Composer{&message});
  attribute.accept(composer);
}

RecursiveAttribute deserializeAttribute(const std::string& payload) {
  return deserializeAttribute(payload.data(), payload.size());
}

// Parses `size` bytes into `message` with the library's limits.
static void parse(const char* data, size_t size, PbMessage& message) {
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(data), static_cast<int>(size));
  // The parser's own limit only guards its stack; the exact depth rule is
  // applied while decoding.
  input.SetRecursionLimit(kMaxNestingDepth + 2);
  // The partial parse and the own check of required fields keep the
  // protocol library from printing its complaint about a peer's bytes.
  if (!message.ParsePartialFromCodedStream(&input) || !input.ConsumedEntireMessage() || !message.IsInitialized()) {
    throwDeserializeFailed();
  }
}

RecursiveAttribute deserializeAttribute(const char* data, size_t size) {
  // The limits are checked here rather than left to the protocol library,
  // whose defaults differ between its versions.
  if (size > kMaxDecodedPayload) throwDeserializeFailed();

  // A typical reply is small: each thread parses those into one message
  // that it keeps, which, cleared, keeps its nested messages for the next
  // reply and so spares their allocation.
  constexpr size_t kSmallPayload = 16 * 1024;
  if (size <= kSmallPayload) {
    thread_local PbMessage kept;
    struct Clear {
      PbMessage& message;
      ~Clear() { message.Clear(); }
    } clear{kept};
    parse(data, size, kept);
    return decodeOwned(kept, kMaxNestingDepth);
  }
  // A large one goes to an arena, which frees its many messages at once.
  alignas(8) char initial_block[kInitialArenaBlock];
  google::protobuf::Arena arena(arenaOptions(initial_block));
  auto* message = google::protobuf::Arena::CreateMessage<PbMessage>(&arena);
  parse(data, size, *message);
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
