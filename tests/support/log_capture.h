/*
 * Installs a sink on the process-wide logger configuration for the object's lifetime, appending
 * every entry under a mutex and waking waiters; the destructor puts back the earlier sink and
 * threshold. Readers take a copy of the entries or wait on the condition variable for a matching
 * record.
 */
#ifndef TRELLIMOND_TESTS_SUPPORT_LOG_CAPTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_LOG_CAPTURE_H_

// Collects the log records formed while it lives (from any thread).

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "rpc/logging.h"

namespace testing_support {

class LogCapture {
 public:
  explicit LogCapture(int threshold = Quorvane::RPC::LoggerConfig::kDefaultThreshold)
      : previous_threshold_(Quorvane::RPC::loggerConfig().threshold()) {
    Quorvane::RPC::loggerConfig().setThreshold(threshold);
    // setSink hands back the sink it replaces, kept here so the destructor can reinstate it.
    previous_sink_ = Quorvane::RPC::loggerConfig().setSink([this](const Quorvane::RPC::LogEntry& entry) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(entry);
      }
      // Notified after the lock is released, so a woken waiter can take the mutex at once.
      changed_.notify_all();
    });
  }
  ~LogCapture() {
    Quorvane::RPC::loggerConfig().setSink(std::move(previous_sink_));
    Quorvane::RPC::loggerConfig().setThreshold(previous_threshold_);
  }

  std::vector<Quorvane::RPC::LogEntry> entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
  }

  // Entries of `level` whose text starts with `prefix`.
  std::vector<std::string> texts(int level, const std::string& prefix = "") const {
    std::vector<std::string> out;
    for (const auto& entry : entries()) {
      // compare returns zero only when the text begins with the prefix: an empty prefix matches
      // every text, and "con" rejects "co".
      if (entry.level == level && entry.text.compare(0, prefix.size(), prefix) == 0) out.push_back(entry.text);
    }
    return out;
  }

  // Waits until a record with exactly this level and text has been formed.
  bool waitFor(int level, const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked before waiting, so a record already collected returns true at once.
    return changed_.wait_for(lock, timeout, [&] {
      return std::any_of(entries_.begin(), entries_.end(),
                         [&](const Quorvane::RPC::LogEntry& e) { return e.level == level && e.text == text; });
    });
  }

 private:
  int previous_threshold_;
  Quorvane::RPC::LogSink previous_sink_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Quorvane::RPC::LogEntry> entries_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_LOG_CAPTURE_H_
