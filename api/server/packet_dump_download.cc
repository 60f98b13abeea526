#include "api/server/packet_dump_download.h"

#include <ios>
#include <utility>

#include "api/base/exception.h"
#include "api/commands/packet_dump.h"
#include "rpc/client_object.h"
#include "rpc/interruption.h"
#include "rpc/recursive_attribute.h"

namespace API {

namespace Command = Quorvane::Communication::PacketDump;
using Quorvane::RPC::AbstractClientObject;

namespace {

std::thread LaunchThread(std::function<void()> body) { return std::thread(std::move(body)); }

PacketDumpDownload::ThreadLauncher& Launcher() {
  static PacketDumpDownload::ThreadLauncher launcher = &LaunchThread;
  return launcher;
}

// LIST[dump id, INT64 offset, INT32 maximum length].
Quorvane::RPC::RecursiveAttribute PartArguments(const Quorvane::RPC::RemoteId& id, int64_t offset) {
  return Quorvane::RPC::makeListAttribute({id.pack(), Quorvane::RPC::makeInt64Attribute({offset}),
                                           Quorvane::RPC::makeIntAttribute({PacketDumpDownload::kPartSize})});
}

}  // namespace

PacketDumpDownload::PacketDumpDownload(Quorvane::RPC::Client& client, Quorvane::RPC::RemoteId id)
    : client_(client), id_(std::move(id)) {}

PacketDumpDownload::~PacketDumpDownload() {
  if (thread_.joinable()) {
    RequestStop();
    thread_.join();
  }
}

bool PacketDumpDownload::Open(const std::string& file_name) {
  file_name_ = file_name;
  file_.open(file_name, std::ios::binary | std::ios::out | std::ios::trunc);
  return file_.is_open();
}

void PacketDumpDownload::Launch() {
  thread_ = Launcher()([this] { Run(); });
}

bool PacketDumpDownload::RequestStop() {
  // Set under the mutex, so that the thread cannot miss the wake-up between
  // testing the flag and starting its idle wait.
  std::lock_guard<std::mutex> lock(mutex_);
  const bool first = !stop_requested_.exchange(true);
  stop_wake_.notify_all();
  return first;
}

void PacketDumpDownload::Finish() {
  if (thread_.joinable()) thread_.join();
  if (!file_.is_open()) return;
  file_.close();
  // Closing writes out what the stream still buffers; losing those bytes
  // silently would report a short file as complete.
  if (file_.fail() && Error() == nullptr) {
    try {
      ThrowWriteError();
    } catch (...) {
      Fail(std::current_exception());
    }
  }
}

int64_t PacketDumpDownload::Downloaded() const { return downloaded_.load(); }

std::exception_ptr PacketDumpDownload::Error() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

PacketDumpDownload::ThreadLauncher PacketDumpDownload::SetThreadLauncher(ThreadLauncher launcher) {
  return std::exchange(Launcher(), std::move(launcher));
}

void PacketDumpDownload::Run() noexcept {
  // A server that stops answering must not hold Stop() up: a stop request
  // also ends the wait for a part.
  Quorvane::RPC::ScopedInterruptCheck stop_check([this] {
    if (stop_requested_.load()) throw Quorvane::RPC::WaitInterrupted();
  });
  try {
    while (!stop_requested_.load()) {
      const std::string part = Quorvane::RPC::perform<Command::DownloadPart>(
          client_, PartArguments(id_, downloaded_.load()), &AbstractClientObject::CheckReplyString);
      if (part.size() > static_cast<size_t>(kPartSize)) {
        // Bytes beyond what was asked for do not belong at this offset.
        TechnicalError error("PacketDump.DownloadPart: a part of " + std::to_string(part.size()) +
                             " bytes, more than the " + std::to_string(kPartSize) + " asked for");
        error.setServer(client_.host());
        throw error;
      }
      if (part.empty()) {
        Flush();
        WaitIdle();
      } else {
        Append(part);
      }
    }
  } catch (const Quorvane::RPC::WaitInterrupted&) {
    // Stopped while waiting for a part: nothing went wrong.
  } catch (...) {
    // An exception escaping the thread would end the process: the owner
    // reports it instead.
    Fail(std::current_exception());
  }
}

void PacketDumpDownload::Append(const std::string& part) {
  file_.write(part.data(), static_cast<std::streamsize>(part.size()));
  if (!file_) ThrowWriteError();
  downloaded_.fetch_add(static_cast<int64_t>(part.size()));
}

void PacketDumpDownload::Flush() {
  file_.flush();
  if (!file_) ThrowWriteError();
}

void PacketDumpDownload::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  stop_wake_.wait_for(lock, kIdleWait, [this] { return stop_requested_.load(); });
}

void PacketDumpDownload::Fail(std::exception_ptr error) {
  std::lock_guard<std::mutex> lock(mutex_);
  error_ = std::move(error);
}

void PacketDumpDownload::ThrowWriteError() const { throw TechnicalError("Could not write " + file_name_); }

}  // namespace API
