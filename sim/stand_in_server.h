#ifndef TRELLIMOND_SIM_STAND_IN_SERVER_H_
#define TRELLIMOND_SIM_STAND_IN_SERVER_H_

// A server that speaks the wire protocol on 127.0.0.1, for tests and
// benchmarks: it reports the command set a test chooses, dispatches each
// request to the handler registered for its command name, and records every
// request it receives.
//
// Thread-safety: configuration and inspection from any thread; handlers run
// on the server's own thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sim/connection.h"
#include "sim/reply.h"
#include "sim/request.h"

namespace sim {

class StandInServer : private Dispatcher {
 public:
  using Handler = std::function<void(const Request&, Reply&)>;

  static constexpr std::chrono::milliseconds kDefaultWait{5000};

  // Listens on 127.0.0.1 on a free port and starts the server's thread.
  StandInServer();
  // Closes every connection and joins the thread.
  ~StandInServer() override;
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  uint16_t port() const { return port_; }

  // Handles `command` with `handler` from now on.
  void handle(const std::string& command, Handler handler);
  // Answers `command` with code 100 and `value`.
  void answer(const std::string& command, const Quorvane::RPC::RecursiveAttribute& value);
  // The names that "RPC.Server.GetCommands" reports. Unless set, every
  // command with a handler.
  void setCommands(std::vector<std::string> names);
  // Compress replies of the compression threshold or more when that makes
  // them smaller (on by default).
  void setCompressReplies(bool compress);
  // Keep a record of every request (on by default; benchmarks turn it off).
  void setRecording(bool record);

  std::vector<Request> requests() const;
  std::vector<Request> requestsFor(const std::string& command) const;
  // Waits until `count` requests have been received in all; false on time-out.
  bool waitForRequests(size_t count, std::chrono::milliseconds timeout = kDefaultWait) const;
  void clearRequests();
  // What arrived that was not a request ("bad header", decoding errors).
  std::vector<std::string> malformedInputs() const;

  size_t connectionsAccepted() const;
  size_t connectionsOpen() const;
  bool waitForConnectionsOpen(size_t count, std::chrono::milliseconds timeout = kDefaultWait) const;
  // Closes every open connection.
  void closeConnections();

 private:
  void startAccept();
  void dispatch(const Request& request, Reply& reply) override;
  void malformed(size_t connection, const std::string& reason) override;
  void closed(size_t connection) override;
  bool compressReplies() const override;
  bool recording() const override;

  template <class Predicate>
  bool waitFor(std::chrono::milliseconds timeout, Predicate ready) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, ready);
  }

  // Read for every request, so kept outside the mutex.
  std::atomic<bool> compress_replies_{true};
  std::atomic<bool> recording_{true};

  boost::asio::io_context io_{1};
  boost::asio::ip::tcp::acceptor acceptor_;
  uint16_t port_ = 0;

  mutable std::mutex mutex_;  // guards everything below
  mutable std::condition_variable changed_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::optional<std::vector<std::string>> commands_;
  std::vector<Request> requests_;
  std::vector<std::string> malformed_;
  std::map<size_t, std::weak_ptr<Connection>> open_;
  size_t accepted_ = 0;

  std::thread thread_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_STAND_IN_SERVER_H_
