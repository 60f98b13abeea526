#ifndef QUORVANE_RPC_LOGGING_H_
#define QUORVANE_RPC_LOGGING_H_

// The process-wide logger shared by the RPC library and the API.
//
// A record is formed only when its level reaches the threshold (lower levels
// are more detailed); a formed record goes to the sink when one is installed
// and nowhere otherwise. The library itself installs no sink and keeps the
// threshold at 2; tests install both through the setters.
//
// Thread-safety: all functions may be called from any thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

namespace Quorvane {
namespace RPC {

struct LogEntry {
  int level;
  std::string text;
};

using LogSink = std::function<void(const LogEntry&)>;

class LoggerConfig {
 public:
  static constexpr int kDefaultThreshold = 2;

  int threshold() const { return threshold_.load(std::memory_order_relaxed); }
  void setThreshold(int level) { threshold_.store(level, std::memory_order_relaxed); }

  // Installs `sink` (empty: none) and returns the previous one. The sink is
  // called in the logging thread and must be safe for concurrent calls.
  LogSink setSink(LogSink sink);

  // Hands `entry` to the sink, if any. Never throws: a failing sink is
  // reported on the error stream and otherwise ignored.
  void deliver(const LogEntry& entry) const;

 private:
  std::atomic<int> threshold_{kDefaultThreshold};
  mutable std::mutex sink_mutex_;  // guards sink_
  std::shared_ptr<const LogSink> sink_;
};

// The process-wide configuration. It is created on first use and never
// destroyed, so that code running at process exit can still log.
LoggerConfig& loggerConfig();

inline bool isLogEnabled(int level) { return level >= loggerConfig().threshold(); }

// One log statement under construction; its text goes to the sink when the
// record ends.
class LogRecord {
 public:
  explicit LogRecord(int level) : level_(level) {}
  LogRecord(const LogRecord&) = delete;
  LogRecord& operator=(const LogRecord&) = delete;
  ~LogRecord();

  std::ostream& stream() { return stream_; }

 private:
  int level_;
  std::ostringstream stream_;
};

}  // namespace RPC
}  // namespace Quorvane

// Writes one record: QUORVANE_LOG(3) << "text " << value;
// Nothing after the macro is evaluated when the level is below the threshold.
#define QUORVANE_LOG(level)                          \
  if (!::Quorvane::RPC::isLogEnabled(level)) {       \
  } else                                             \
    ::Quorvane::RPC::LogRecord(level).stream()

#endif  // QUORVANE_RPC_LOGGING_H_
