#ifndef TRELLIMOND_SIM_REQUEST_H_
#define TRELLIMOND_SIM_REQUEST_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "rpc/recursive_attribute.h"

namespace sim {

// One request as the server received it, kept for tests to assert on.
struct Request {
  size_t connection = 0;  // connections are numbered from 0 in accept order
  uint32_t messageId = 0;
  uint8_t flags = 0;      // header flags as received (bit 0: compressed)
  std::string command;    // empty when the payload was not a request
  Quorvane::RPC::RecursiveAttribute arguments;
  std::string argumentsText;  // describeAttribute(arguments): kinds and values
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_REQUEST_H_
