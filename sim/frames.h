#ifndef TRELLIMOND_SIM_FRAMES_H_
#define TRELLIMOND_SIM_FRAMES_H_

// Building blocks of what a server sends: reply payloads, remote error
// records and frames, including deliberately malformed ones for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "rpc/message_framing.h"
#include "rpc/recursive_attribute.h"

namespace sim {

using Quorvane::RPC::RecursiveAttribute;

constexpr int32_t kCodeSuccess = 100;
constexpr int32_t kCodeRemoteError = 101;

// LIST[INT32[code], value], serialized.
std::string replyPayload(int32_t code, const RecursiveAttribute& value);

// LIST[STRING[type names...], STRING[message]]: the value of a code-101 reply,
// type names most general first.
RecursiveAttribute errorRecord(const std::vector<std::string>& type_names, const std::string& message);

// The frame of the reply LIST[INT32[code], value] to `message_id`, built in
// place; compressed as frame() does when `compress` is set.
std::string replyFrame(uint32_t message_id, int32_t code, const RecursiveAttribute& value, bool compress);

// A frame around `payload`. With `compress`, a payload of the compression
// threshold or more is sent compressed when that makes it smaller, as the
// client does.
std::string frame(uint32_t message_id, const std::string& payload, bool compress = false);

// A frame with every header field given: for headers a client must refuse.
std::string rawFrame(uint8_t version, uint8_t flags, uint16_t options, uint32_t message_id, uint32_t length,
                     const std::string& body);

}  // namespace sim

#endif  // TRELLIMOND_SIM_FRAMES_H_
