#ifndef TRELLIMOND_SIM_REQUEST_LOG_H_
#define TRELLIMOND_SIM_REQUEST_LOG_H_

// The requests a server received, in the order they arrived, for tests to
// read back: each with its position since the log was last cleared, its
// connection, its command and the text form of its arguments (node kinds and
// values, as Quorvane::RPC::describeAttribute writes them).
//
// The log is bounded in entries and in bytes; when either bound would be
// passed the oldest entries go, which the first entry's position (above 0)
// then shows. An argument text longer than the byte bound is kept as a note
// of its size.
//
// Thread-safety: every member may be called from any thread.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "sim/request.h"

namespace sim {

class RequestLog {
 public:
  static constexpr size_t kDefaultMaximumEntries = 10000;
  static constexpr size_t kDefaultMaximumBytes = 32 * 1024 * 1024;

  struct Entry {
    uint64_t position = 0;  // from 0 after each clear()
    size_t connection = 0;
    std::string command;
    std::string arguments;
  };

  explicit RequestLog(size_t maximum_entries = kDefaultMaximumEntries, size_t maximum_bytes = kDefaultMaximumBytes);

  // Appends `request` (its text form is made here, outside the lock).
  void add(const Request& request);
  // A copy of the entries, oldest first.
  std::vector<Entry> entries() const;
  // Empties the log; positions count from 0 again.
  void clear();

  // The log as a reply value: LIST of LIST[INT64[position],
  // INT64[connection], STRING[command], STRING[arguments]], oldest first.
  Quorvane::RPC::RecursiveAttribute pack() const;

 private:
  static size_t bytesOf(const Entry& entry) { return entry.command.size() + entry.arguments.size(); }

  const size_t maximum_entries_;
  const size_t maximum_bytes_;

  mutable std::mutex mutex_;  // guards everything below
  std::deque<Entry> entries_;
  size_t bytes_ = 0;
  uint64_t next_position_ = 0;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_REQUEST_LOG_H_
