#ifndef TRELLIMOND_API_SERVER_PACKET_DUMP_DOWNLOAD_H_
#define TRELLIMOND_API_SERVER_PACKET_DUMP_DOWNLOAD_H_

// The running download of a packet dump: a thread that asks the server for
// the captured bytes part by part ("PacketDump.DownloadPart", by offset, at
// most kPartSize bytes each) and appends them, unchanged, to a local file. A
// part that is not empty is followed at once by the next request, so a
// backlog is fetched at full speed; after an empty part the file is flushed
// and the thread waits kIdleWait before it asks again, a wait that a stop
// request ends at once.
//
// The thread ends on a stop request, or on the first error: a failed
// request (remote error, lost connection), a part longer than asked for, or
// a failed write or flush of the file. It keeps that error for the owner
// (Error) instead of letting it escape the thread, and the byte count stops
// at the bytes that were written.
//
// Only PacketDump uses this class; it owns one download from a successful
// Start to Stop.
//
// Thread-safety: the owner's thread calls every member; the download thread
// shares only the byte count, the stop request and the error with it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "rpc/client.h"
#include "rpc/remote_id.h"

namespace API {

class PacketDumpDownload {
 public:
  // The largest part asked for in one request (1 MiB).
  static constexpr int32_t kPartSize = 1048576;
  // The wait between an empty part and the next request.
  static constexpr std::chrono::seconds kIdleWait{1};

  // Starts a thread that runs `body`; throws std::system_error when the
  // thread cannot be started.
  using ThreadLauncher = std::function<std::thread(std::function<void()> body)>;

  // A download of the dump `id` through `client` (borrowed; it must outlive
  // the download). Opens nothing and starts nothing.
  PacketDumpDownload(Quorvane::RPC::Client& client, Quorvane::RPC::RemoteId id);
  // Stops and joins a thread still running (without telling the server),
  // then closes the file.
  ~PacketDumpDownload();
  PacketDumpDownload(const PacketDumpDownload&) = delete;
  PacketDumpDownload& operator=(const PacketDumpDownload&) = delete;

  // Opens `file_name` for binary writing, creating or truncating it. False
  // when it cannot be opened.
  bool Open(const std::string& file_name);
  // REQUIRES: Open succeeded, not launched yet. Starts the download thread.
  // Throws std::system_error when the thread cannot be started.
  void Launch();

  // Asks the thread to end and wakes it from an idle wait. True for the call
  // that made the request, false for later ones.
  bool RequestStop();
  // REQUIRES: RequestStop was called. Waits for the thread (at most the
  // request in flight), then closes the file; a close that fails to write
  // out the buffered bytes becomes the error when there was none.
  void Finish();

  // The bytes written to the file so far; from any thread.
  int64_t Downloaded() const;
  // The error that ended the thread, or null while there is none.
  std::exception_ptr Error() const;

  // Replaces how download threads are started (tests make it fail) and
  // returns the launcher used before. Caller's thread only.
  static ThreadLauncher SetThreadLauncher(ThreadLauncher launcher);

 private:
  // The thread's body: the request loop, with every error kept.
  void Run() noexcept;
  // Appends `part` and counts it; throws TechnicalError when writing fails.
  void Append(const std::string& part);
  // Flushes the file; throws TechnicalError when that fails.
  void Flush();
  // Waits kIdleWait, or less when a stop is requested.
  void WaitIdle();
  void Fail(std::exception_ptr error);
  [[noreturn]] void ThrowWriteError() const;

  Quorvane::RPC::Client& client_;
  const Quorvane::RPC::RemoteId id_;
  std::string file_name_;
  std::ofstream file_;  // the thread's alone until Finish has joined it
  std::atomic<int64_t> downloaded_{0};
  std::atomic<bool> stop_requested_{false};

  mutable std::mutex mutex_;     // guards error_; pairs with stop_wake_
  std::condition_variable stop_wake_;
  std::exception_ptr error_;     // guarded by mutex_

  std::thread thread_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_PACKET_DUMP_DOWNLOAD_H_
