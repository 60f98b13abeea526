/*
 * Checks the arguments of one request before they are handed out. Every accessor starts with
 * element, which requires the arguments to be a LIST holding a non-empty node at the index. The
 * typed accessors then check the node's kind and element count, most of them through single. Any
 * mismatch reaches fail, which throws InvalidConfig with the command name in front. The reader
 * keeps only a reference to the arguments, and each returned reference points into them.
 */
#include "sim/argument_reader.h"

#include "rpc/remote_errors.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using rpc::AttributeKind;

ArgumentReader::ArgumentReader(std::string command, const rpc::RecursiveAttribute& arguments)
    : command_(std::move(command)), arguments_(arguments) {}

// For command "open" and message "argument 2 is missing", the error text is "open: argument 2 is
// missing".
void ArgumentReader::fail(const std::string& message) const {
  throw remote::InvalidConfig(command_ + ": " + message);
}

// The list check runs on every call, so arguments that are empty or not a LIST fail this way for
// any index. An index past the end fails the same as an empty element: both are reported as
// missing.
const rpc::RecursiveAttribute& ArgumentReader::element(size_t index) const {
  if (arguments_.empty() || arguments_.kind() != AttributeKind::List) fail("the arguments are not a list");
  const auto& elements = arguments_.elements<rpc::RecursiveAttribute>();
  if (index >= elements.size() || elements[index].empty()) {
    fail("argument " + std::to_string(index) + " is missing");
  }
  return elements[index];
}

template <class T>
const T& ArgumentReader::single(size_t index, const char* kind) const {
  const rpc::RecursiveAttribute& node = element(index);
  // The kind must match T and there must be exactly one element, so an INT64 node holding two
  // values fails with "must be one INT64".
  if (node.kind() != rpc::AttributeKindOf<T>::value || node.elements<T>().size() != 1) {
    fail("argument " + std::to_string(index) + " must be one " + kind);
  }
  return node.elements<T>()[0];
}

rpc::RemoteId ArgumentReader::id(size_t index) const {
  const rpc::RecursiveAttribute& node = element(index);
  // The kind is already known here, and single checks it again along with the count of one.
  if (node.kind() == AttributeKind::Int64) return rpc::RemoteId(single<int64_t>(index, "id"));
  if (node.kind() == AttributeKind::String) return rpc::RemoteId(single<std::string>(index, "id"));
  // fail never returns, so the function needs no return after it.
  fail("argument " + std::to_string(index) + " must be one id (INT64 or STRING)");
}

std::vector<rpc::RemoteId> ArgumentReader::ids(size_t index) const {
  const rpc::RecursiveAttribute& node = element(index);
  // The count is taken from whichever element type the kind names, so that the size limit can be
  // checked before anything is unpacked.
  size_t count = 0;
  switch (node.kind()) {
    case AttributeKind::Int64: count = node.elements<int64_t>().size(); break;
    case AttributeKind::String: count = node.elements<std::string>().size(); break;
    case AttributeKind::Int32: count = node.elements<int>().size(); break;
    default: fail("argument " + std::to_string(index) + " must be a list of ids (INT64 or STRING)");
  }
  // An INT32 node is accepted only when it is empty, which stands for no ids; one that holds
  // values is refused with the same message as a wrong kind.
  if (node.kind() == AttributeKind::Int32 && count != 0) {
    fail("argument " + std::to_string(index) + " must be a list of ids (INT64 or STRING)");
  }
  // An INT64 node of 5000 values fails with "holds 5000 ids, more than 4096". Exactly 4096 ids are
  // accepted.
  if (count > kMaximumIds) {
    fail("argument " + std::to_string(index) + " holds " + std::to_string(count) + " ids, more than " +
         std::to_string(kMaximumIds));
  }
  std::vector<rpc::RemoteId> out;
  out.reserve(count);
  rpc::unpackRemoteIds(node, out);
  return out;
}

int32_t ArgumentReader::int32(size_t index) const { return single<int>(index, "INT32"); }

int64_t ArgumentReader::int64(size_t index) const { return single<int64_t>(index, "INT64"); }

std::pair<int32_t, int32_t> ArgumentReader::int32Pair(size_t index) const {
  const rpc::RecursiveAttribute& node = element(index);
  // Emptiness is tested before kind because the two items do not go through element, which is
  // where other arguments are checked for that.
  const auto one = [](const rpc::RecursiveAttribute& item) {
    return !item.empty() && item.kind() == AttributeKind::Int32 && item.elements<int>().size() == 1;
  };
  if (node.kind() != AttributeKind::List || node.elements<rpc::RecursiveAttribute>().size() != 2 ||
      !one(node.elements<rpc::RecursiveAttribute>()[0]) || !one(node.elements<rpc::RecursiveAttribute>()[1])) {
    fail("argument " + std::to_string(index) + " must be a LIST of two INT32 values");
  }
  const auto& items = node.elements<rpc::RecursiveAttribute>();
  return {items[0].elements<int>()[0], items[1].elements<int>()[0]};
}

std::vector<int64_t> ArgumentReader::int64s(size_t index, size_t maximum_count) const {
  const rpc::RecursiveAttribute& node = element(index);
  if (node.kind() != AttributeKind::Int64) fail("argument " + std::to_string(index) + " must be an INT64 node");
  const auto& values = node.elements<int64_t>();
  // Any count from zero up to maximum_count passes; the values are returned as a copy.
  if (values.size() > maximum_count) {
    fail("argument " + std::to_string(index) + " holds more than " + std::to_string(maximum_count) + " values");
  }
  return values;
}

std::string ArgumentReader::text(size_t index, size_t maximum_length) const {
  const std::string& value = single<std::string>(index, "STRING");
  // Length is counted in bytes and a length equal to the maximum passes: with the default, 4096
  // bytes are accepted and 4097 are refused.
  if (value.size() > maximum_length) {
    fail("argument " + std::to_string(index) + " is longer than " + std::to_string(maximum_length) + " bytes");
  }
  return value;
}

std::vector<std::string> ArgumentReader::texts(size_t index, size_t maximum_count, size_t maximum_length) const {
  const rpc::RecursiveAttribute& node = element(index);
  if (node.kind() != AttributeKind::String) fail("argument " + std::to_string(index) + " must be a STRING node");
  const auto& values = node.elements<std::string>();
  // The count is checked before any length. The first text that is too long fails the whole
  // argument.
  if (values.size() > maximum_count) {
    fail("argument " + std::to_string(index) + " holds more than " + std::to_string(maximum_count) + " texts");
  }
  for (const std::string& value : values) {
    if (value.size() > maximum_length) {
      fail("argument " + std::to_string(index) + " holds a text longer than " + std::to_string(maximum_length) +
           " bytes");
    }
  }
  return values;
}

void ArgumentReader::expectCount(size_t count) const {
  if (size() != count) {
    // The plural follows count: expecting 1 with 3 given reads "takes 1 argument, not 3".
    // Arguments that are not a LIST count as 0 here.
    fail("takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", not " + std::to_string(size()));
  }
}

bool ArgumentReader::flag(size_t index) const {
  // Going through int32 means the kind and count checks run first; only then is the value limited,
  // so 2 or -1 fails.
  const int32_t value = int32(index);
  if (value != 0 && value != 1) fail("argument " + std::to_string(index) + " must be 0 or 1");
  return value == 1;
}

size_t ArgumentReader::size() const {
  // Unlike element, this never fails: arguments that are empty or not a LIST simply count as zero.
  if (arguments_.empty() || arguments_.kind() != AttributeKind::List) return 0;
  return arguments_.elements<rpc::RecursiveAttribute>().size();
}

}  // namespace sim
