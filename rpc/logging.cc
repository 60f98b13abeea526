#include "rpc/logging.h"

#include <cstdio>
#include <exception>

namespace Quorvane {
namespace RPC {

LogSink LoggerConfig::setSink(LogSink sink) {
  auto next = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
  std::lock_guard<std::mutex> lock(sink_mutex_);
  std::swap(sink_, next);
  return next ? *next : LogSink();
}

void LoggerConfig::deliver(const LogEntry& entry) const {
  std::shared_ptr<const LogSink> sink;
  {
    std::lock_guard<std::mutex> lock(sink_mutex_);
    sink = sink_;
  }
  if (!sink) return;
  // A sink may not end the process, whichever thread logs.
  try {
    (*sink)(entry);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "log sink failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "log sink failed: unknown exception\n");
  }
}

LoggerConfig& loggerConfig() {
  static LoggerConfig* const config = new LoggerConfig;
  return *config;
}

LogRecord::~LogRecord() {
  try {
    loggerConfig().deliver(LogEntry{level_, stream_.str()});
  } catch (...) {
    // Only a failed allocation of the text can land here; a record is not
    // worth ending the process for.
  }
}

}  // namespace RPC
}  // namespace Quorvane
