#ifndef QUORVANE_RPC_COMMUNICATION_EXCEPTION_H_
#define QUORVANE_RPC_COMMUNICATION_EXCEPTION_H_

// Root of the remote error classes of the server's error vocabulary. It
// starts with an empty message and an empty name list; each concrete class
// appends its own name after its base's, so the names run from the most
// general to the most specific.
//
// Thread-safety: a value type.

#include <string>
#include <utility>

#include "rpc/rpc_exception.h"

namespace Quorvane {
namespace Communication {

class Exception : public RPC::Exception {
 public:
  Exception() : RPC::Exception(std::string()) {}
  // The same with `message`, for an error the library raises itself in the
  // server's terms (the offending value as the message).
  explicit Exception(std::string message) : RPC::Exception(std::move(message)) {}
};

}  // namespace Communication
}  // namespace Quorvane

#endif  // QUORVANE_RPC_COMMUNICATION_EXCEPTION_H_
