#ifndef QUORVANE_RPC_PB_CODEC_H_
#define QUORVANE_RPC_PB_CODEC_H_

// The payload codec: a value tree travels as one `PbMessage` that mirrors it
// node for node.
//
// Thread-safety: the functions keep no state and may run in any thread.

#include <cstddef>
#include <string>
#include <string_view>

#include "rpc/recursive_attribute.h"

class PbMessage;

namespace Quorvane {
namespace RPC {

// Largest payload that deserializeAttribute accepts (64 MiB), and the deepest
// nesting of lists below the top message.
constexpr size_t kMaxDecodedPayload = 67108864;
constexpr int kMaxNestingDepth = 100;

// Fills a PbMessage from one node: the visitor behind encodePbMessage.
struct Composer {
  PbMessage* message;

  void operator()(const std::vector<RecursiveAttribute>& children) const;
  void operator()(const std::vector<std::string>& elements) const;
  void operator()(const std::vector<double>& elements) const;
  void operator()(const std::vector<int64_t>& elements) const;
  void operator()(const std::vector<int>& elements) const;
};

// The serialized PbMessage of `attribute`: the same bytes as the protocol
// library's serialization of composePbMessage(attribute), written straight
// from the tree. Throws std::runtime_error "Tried to read from empty
// RecursiveAttribute." when the tree holds an empty handle.
std::string encodePbMessage(const RecursiveAttribute& attribute);

// Fills `message` from `attribute` node for node (the Composer's work).
void composePbMessage(const RecursiveAttribute& attribute, PbMessage& message);

// Like encodePbMessage, but writes the serialized bytes behind `prefix` bytes
// of room at the front of `out` (the framing layer puts its header there).
void encodePbMessageInto(const RecursiveAttribute& attribute, size_t prefix, std::string& out);

// Like encodePbMessageInto for the request LIST[STRING[name], arguments],
// without building the request's own nodes.
void encodeRequestInto(std::string_view name, const RecursiveAttribute& arguments, size_t prefix,
                       std::string& out);

// The tree of a received payload. Throws std::runtime_error "Failed to
// deserialize message." for bytes that do not parse, a missing or unknown
// type at any level, nesting deeper than kMaxNestingDepth or a payload longer
// than kMaxDecodedPayload.
RecursiveAttribute deserializeAttribute(const std::string& payload);
RecursiveAttribute deserializeAttribute(const char* data, size_t size);

// The tree of a parsed message; throws std::logic_error "Invalid PbMessage
// type." for a type outside the five kinds.
RecursiveAttribute decodePbMessage(const PbMessage& message);

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_PB_CODEC_H_
