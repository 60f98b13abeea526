#ifndef QUORVANE_RPC_RPC_EXCEPTION_H_
#define QUORVANE_RPC_RPC_EXCEPTION_H_

// Errors of the RPC layer: a message and the error's type names, most
// general first. what() is the most derived name.
//
// Thread-safety: value types.

#include <exception>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"

namespace Quorvane {
namespace RPC {

class Exception : public virtual std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  Exception(std::string message, std::vector<std::string> type_names)
      : message_(std::move(message)), type_names_(std::move(type_names)) {}

  // The last type name, or "" when there is none.
  const char* what() const noexcept override {
    return type_names_.empty() ? "" : type_names_.back().c_str();
  }
  const std::string& message() const { return message_; }
  const std::vector<std::string>& typeNames() const { return type_names_; }

 protected:
  // Each derived class appends its own name after its base's.
  void appendTypeName(std::string name) { type_names_.push_back(std::move(name)); }

 private:
  std::string message_;
  std::vector<std::string> type_names_;
};

// A command that the peer did not list; the message is the command name.
class UnknownCommand : public Exception {
 public:
  explicit UnknownCommand(std::string name) : Exception(std::move(name)) { appendTypeName("UnknownCommand"); }
};

// The error that a code-101 reply reports: `value` is LIST[STRING[type
// names], STRING[message]]. A malformed record throws the readers' errors
// (std::out_of_range, std::bad_cast, std::runtime_error).
Exception buildRemoteError(const RecursiveAttribute& value);

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_RPC_EXCEPTION_H_
