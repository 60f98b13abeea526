/*
 * Keeps a bounded log of received requests: connection, command and argument text per entry. The
 * oldest entries are dropped to stay within both an entry count and a byte budget. A mutex guards
 * the deque, the byte total and the position counter.
 */
#include "sim/request_log.h"

#include <utility>

namespace sim {

namespace rpc = Quorvane::RPC;

RequestLog::RequestLog(size_t maximum_entries, size_t maximum_bytes)
    : maximum_entries_(maximum_entries), maximum_bytes_(maximum_bytes) {}

void RequestLog::add(const Request& request) {
  Entry entry;
  entry.connection = request.connection;
  entry.command = request.command;
  // Uses the text computed at receipt when there is one, and describes the arguments only
  // otherwise.
  entry.arguments = request.argumentsText.empty() ? rpc::describeAttribute(request.arguments) : request.argumentsText;
  // An entry too large for the whole budget keeps a size note in place of its arguments, so it can
  // still be logged.
  if (bytesOf(entry) > maximum_bytes_) {
    entry.arguments = "(" + std::to_string(entry.arguments.size()) + " bytes of arguments, more than the log keeps)";
  }
  std::lock_guard<std::mutex> lock(mutex_);
  entry.position = next_position_++;
  // Evicts from the front until the new entry fits both limits. Positions keep rising across
  // evictions and restart at 0 only on clear.
  while (!entries_.empty() && (entries_.size() == maximum_entries_ || bytes_ + bytesOf(entry) > maximum_bytes_)) {
    bytes_ -= bytesOf(entries_.front());
    entries_.pop_front();
  }
  bytes_ += bytesOf(entry);
  entries_.push_back(std::move(entry));
}

std::vector<RequestLog::Entry> RequestLog::entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::vector<Entry>(entries_.begin(), entries_.end());
}

void RequestLog::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
  bytes_ = 0;
  next_position_ = 0;
}

rpc::RecursiveAttribute RequestLog::pack() const {
  std::vector<rpc::RecursiveAttribute> list;
  // Iterates a copy returned by entries(), so moving strings out does not touch the log.
  for (Entry& entry : entries()) {
    list.push_back(rpc::makeListAttribute({rpc::makeInt64Attribute({static_cast<int64_t>(entry.position)}),
                                           rpc::makeInt64Attribute({static_cast<int64_t>(entry.connection)}),
                                           rpc::makeStringAttribute(rpc::makeStringAttributeVector(std::move(entry.command))),
                                           rpc::makeStringAttribute(rpc::makeStringAttributeVector(std::move(entry.arguments)))}));
  }
  return rpc::makeListAttribute(std::move(list));
}

}  // namespace sim
