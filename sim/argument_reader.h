#ifndef TRELLIMOND_SIM_ARGUMENT_READER_H_
#define TRELLIMOND_SIM_ARGUMENT_READER_H_

// Reads the arguments of one request as a server must: every element is
// checked for its kind and size before it is used, and anything malformed
// becomes the server's InvalidConfig error (DomainError, ConfigError,
// InvalidConfig) whose message names the command and the argument.
//
// Thread-safety: none needed; one reader serves one request.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"

namespace sim {

class ArgumentReader {
 public:
  // The most ids one request may carry: more than any server can hold, few
  // enough that the reply to a batch stays small.
  static constexpr size_t kMaximumIds = 4096;
  // The longest text argument accepted.
  static constexpr size_t kMaximumTextLength = 4096;

  // `arguments` must outlive the reader.
  ArgumentReader(std::string command, const Quorvane::RPC::RecursiveAttribute& arguments);

  const std::string& command() const { return command_; }

  // The argument at `index` as one remote id: an INT64 or STRING node of one
  // element.
  Quorvane::RPC::RemoteId id(size_t index) const;
  // Ids packed into one INT64 or STRING node; an empty INT32 node is no ids.
  std::vector<Quorvane::RPC::RemoteId> ids(size_t index) const;
  // One-element INT32, INT64 and STRING nodes. Texts longer than
  // `maximum_length` are refused.
  int32_t int32(size_t index) const;
  int64_t int64(size_t index) const;
  std::string text(size_t index, size_t maximum_length = kMaximumTextLength) const;
  // A STRING node of at most `maximum_count` texts, each at most
  // `maximum_length` bytes.
  std::vector<std::string> texts(size_t index, size_t maximum_count,
                                 size_t maximum_length = kMaximumTextLength) const;
  // A LIST of exactly two one-element INT32 nodes (a tag format, tag metrics).
  std::pair<int32_t, int32_t> int32Pair(size_t index) const;
  // An INT64 node of at most `maximum_count` values.
  std::vector<int64_t> int64s(size_t index, size_t maximum_count) const;
  // The argument at `index` as it is, of any kind.
  const Quorvane::RPC::RecursiveAttribute& node(size_t index) const { return element(index); }
  // The number of arguments (0 when they are not a list).
  size_t size() const;
  // Refuses a request with another number of arguments than `count`.
  void expectCount(size_t count) const;
  // A one-element INT32 node holding 0 or 1: a flag.
  bool flag(size_t index) const;

  // Throws InvalidConfig "<command>: <message>".
  [[noreturn]] void fail(const std::string& message) const;

 private:
  const Quorvane::RPC::RecursiveAttribute& element(size_t index) const;
  template <class T>
  const T& single(size_t index, const char* kind) const;

  std::string command_;
  const Quorvane::RPC::RecursiveAttribute& arguments_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_ARGUMENT_READER_H_
