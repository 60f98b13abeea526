/*
 * Builds what a server sends. A reply is the list [INT32 code, value] serialised with the protobuf
 * codec. replyFrame() serialises it after room left for the header, so the plain case is framed
 * without copying the payload, and it hands over to frame() when compression may apply. frame()
 * picks a compressed or plain body, and rawFrame() writes whatever header fields it is given.
 */
#include "sim/frames.h"

#include "rpc/pb_codec.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace mp = Quorvane::RPC::MessageProtocol;

namespace {

// Shared by replyPayload and replyFrame, so both serialise the same tree.
RecursiveAttribute replyTree(int32_t code, const RecursiveAttribute& value) {
  std::vector<RecursiveAttribute> reply;
  reply.reserve(2);
  reply.push_back(rpc::makeIntAttribute(rpc::makeIntAttributeVector(code)));
  reply.push_back(value);
  return rpc::makeListAttribute(std::move(reply));
}

}  // namespace

std::string replyPayload(int32_t code, const RecursiveAttribute& value) {
  return rpc::encodePbMessage(replyTree(code, value));
}

std::string replyFrame(uint32_t message_id, int32_t code, const RecursiveAttribute& value, bool compress) {
  std::string buffer;
  // Leaves kHeaderSize bytes at the front, filled in place later by header.write.
  rpc::encodePbMessageInto(replyTree(code, value), mp::kHeaderSize, buffer);
  // The threshold applies to the payload alone. Passing through frame() means a payload that does
  // not shrink is still sent plain, at the cost of copying it out with substr.
  if (compress && buffer.size() - mp::kHeaderSize >= mp::kCompressionThreshold) {
    return frame(message_id, buffer.substr(mp::kHeaderSize), true);
  }
  mp::MessageHeader header;
  header.messageId = message_id;
  // The length counts the header as well as the payload, matching what frame() passes to rawFrame.
  header.length = static_cast<uint32_t>(buffer.size());
  header.write(&buffer[0]);
  return buffer;
}

RecursiveAttribute errorRecord(const std::vector<std::string>& type_names, const std::string& message) {
  // Copied so it can be moved into the attribute while the caller's vector stays as it was.
  std::vector<std::string> names = type_names;
  return rpc::makeListAttribute({rpc::makeStringAttribute(std::move(names)),
                                 rpc::makeStringAttribute(rpc::makeStringAttributeVector(message))});
}

std::string frame(uint32_t message_id, const std::string& payload, bool compress) {
  if (compress && payload.size() >= mp::kCompressionThreshold) {
    std::string compressed = mp::compressPayload(payload);
    // Kept only when strictly smaller; otherwise the code falls through to the plain frame.
    if (compressed.size() < payload.size()) {
      return rawFrame(mp::kProtocolVersion, mp::kFlagCompressed, 0, message_id,
                      static_cast<uint32_t>(mp::kHeaderSize + compressed.size()), compressed);
    }
  }
  return rawFrame(mp::kProtocolVersion, 0, 0, message_id, static_cast<uint32_t>(mp::kHeaderSize + payload.size()),
                  payload);
}

// Nothing is checked: `length`, version and flags are written as given even when they disagree
// with `body`.
std::string rawFrame(uint8_t version, uint8_t flags, uint16_t options, uint32_t message_id, uint32_t length,
                     const std::string& body) {
  std::string out(mp::kHeaderSize, '\0');
  mp::MessageHeader header;
  header.version = version;
  header.flags = flags;
  header.options = options;
  header.messageId = message_id;
  header.length = length;
  header.write(&out[0]);
  out += body;
  return out;
}

}  // namespace sim
