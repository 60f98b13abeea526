#ifndef TRELLIMOND_SIM_STAND_IN_SERVER_H_
#define TRELLIMOND_SIM_STAND_IN_SERVER_H_

// A server that speaks the wire protocol, for tests, benchmarks and the
// virtual test server: it reports the command set a test chooses, dispatches
// each request to the handler registered for its command name, and records
// every request it receives.
//
// By default it listens on 127.0.0.1 on a free port and runs one thread;
// Options choose the address, the port and more threads. Each thread runs
// an io_context of its own and each connection lives on one of them, taken
// in turn: the handlers of different connections run at once while each
// connection's handlers stay serialised, and no lock or hand-off between
// threads sits on a connection's path.
//
// Under abuse it holds: Options may cap the connections open at once (one
// more is accepted and reset at once, so the listener stays responsive), and
// the limits may close connections that leave a frame unfinished or stay
// idle. An accept that fails (no descriptors or memory left) pauses
// accepting for kFirstAcceptPause, doubling up to kLongestAcceptPause while
// failures go on, instead of retrying at once. Each of these is logged.
//
// Thread-safety: configuration and inspection from any thread; handlers run
// on the server's threads, one at a time per connection.

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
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
  // Sees every well-formed request before its handler. Returns true when it
  // has dealt with the request (answered it or chosen not to); false lets
  // the handler run, with whatever it did to `reply` (such as a delay).
  using Interceptor = std::function<bool(const Request&, Reply&)>;

  static constexpr std::chrono::milliseconds kDefaultWait{5000};
  static constexpr size_t kDefaultMaxQueuedBytes = 64 * 1024 * 1024;
  // The most malformed-input reasons kept; older ones are dropped.
  static constexpr size_t kMaximumMalformedKept = 1000;
  static constexpr size_t kMaximumThreads = 256;
  static constexpr std::chrono::milliseconds kFirstAcceptPause{100};
  static constexpr std::chrono::milliseconds kLongestAcceptPause{1000};
  // At most one log record a second for connections refused beyond the cap.
  static constexpr std::chrono::seconds kRefusalLogInterval{1};

  struct Options {
    boost::asio::ip::address address = boost::asio::ip::address_v4::loopback();
    uint16_t port = 0;  // 0: a free port
    size_t threads = 1;
    // The most connections open at once; 0: no cap.
    size_t maxConnections = 0;
    ConnectionLimits limits = defaultLimits();
    // Bind at construction but accept nothing until start(): for a server
    // whose handlers must all be in place before its first client.
    bool deferStart = false;
  };
  // The protocol's own frame bound and kDefaultMaxQueuedBytes.
  static ConnectionLimits defaultLimits();

  // Listens on 127.0.0.1 on a free port and starts the server's thread.
  StandInServer();
  // Listens as `options` say and starts its threads. Throws
  // std::invalid_argument for a thread count outside 1..kMaximumThreads or
  // limits below a header's size, boost::system::system_error when the
  // address cannot be bound.
  explicit StandInServer(const Options& options);
  // Closes every connection and joins the threads.
  ~StandInServer() override;
  // Starts accepting and the threads, when the options deferred that. Call
  // once, from the thread that constructed the server.
  void start();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  uint16_t port() const { return port_; }
  const boost::asio::ip::address& address() const { return address_; }
  size_t threads() const { return thread_count_; }

  // Handles `command` with `handler` from now on.
  void handle(const std::string& command, Handler handler);
  // Answers `command` with code 100 and `value`.
  void answer(const std::string& command, const Quorvane::RPC::RecursiveAttribute& value);
  // Runs `interceptor` before every handler from now on; an empty one
  // removes it.
  void setInterceptor(Interceptor interceptor);
  // The names that "RPC.Server.GetCommands" reports. Unless set, every
  // command with a handler.
  void setCommands(std::vector<std::string> names);
  // Back to reporting every command with a handler.
  void resetCommands();
  // Compress replies of the compression threshold or more when that makes
  // them smaller (on by default).
  void setCompressReplies(bool compress);
  // Keep a record of every request (on by default; benchmarks and long
  // running servers turn it off, as the record is not bounded).
  void setRecording(bool record);

  std::vector<Request> requests() const;
  std::vector<Request> requestsFor(const std::string& command) const;
  // Waits until `count` requests have been received in all and the handlers
  // of the first `count` have returned; false on time-out.
  bool waitForRequests(size_t count, std::chrono::milliseconds timeout = kDefaultWait) const;
  void clearRequests();
  // What arrived that was not a request ("bad header", decoding errors), the
  // latest kMaximumMalformedKept.
  std::vector<std::string> malformedInputs() const;
  // Connections closed because their peer left too much unread.
  size_t connectionsOverloaded() const;
  // Connections closed by a time limit of ConnectionLimits.
  size_t connectionsExpired() const;
  // Connections refused because maxConnections were open.
  size_t connectionsRefused() const;

  size_t connectionsAccepted() const;
  size_t connectionsOpen() const;
  bool waitForConnectionsOpen(size_t count, std::chrono::milliseconds timeout = kDefaultWait) const;
  // Closes every open connection.
  void closeConnections();

 private:
  void startAccept();
  // Accepts again after a pause that grows while accepts keep failing.
  void pauseAccepting(const boost::system::error_code& error);
  void accepted(boost::asio::ip::tcp::socket socket);
  // Resets a connection beyond the cap. REQUIRES: the acceptor's thread.
  void refuse(boost::asio::ip::tcp::socket socket, size_t open);
  void dispatch(const Request& request, Reply& reply) override;
  void malformed(size_t connection, const std::string& reason, bool closing) override;
  void overloaded(size_t connection) override;
  void expired(size_t connection, const std::string& why) override;
  void closed(size_t connection) override;
  bool compressReplies() const override;
  bool recording() const override;
  std::vector<std::shared_ptr<Connection>> openConnections() const;

  template <class Predicate>
  bool waitFor(std::chrono::milliseconds timeout, Predicate ready) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, ready);
  }

  const ConnectionLimits limits_;
  const size_t max_connections_;
  const size_t thread_count_;
  // Read for every request, so kept outside the mutex.
  std::atomic<bool> compress_replies_{true};
  std::atomic<bool> recording_{true};

  // One io_context per thread, each kept running until the destructor stops
  // it; the acceptor lives on the first.
  std::vector<std::unique_ptr<boost::asio::io_context>> contexts_;
  std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
  size_t next_context_ = 0;  // the acceptor's thread only
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::ip::address address_;
  uint16_t port_ = 0;
  // The acceptor's thread only: the pause after a failed accept, and the
  // refusals not yet logged.
  boost::asio::steady_timer accept_timer_;
  std::chrono::milliseconds accept_pause_ = kFirstAcceptPause;
  std::chrono::steady_clock::time_point next_refusal_log_;
  size_t refusals_unlogged_ = 0;

  mutable std::mutex mutex_;  // guards everything below
  mutable std::condition_variable changed_;
  // Shared so that a dispatch copies a pointer, not the function.
  std::map<std::string, std::shared_ptr<const Handler>, std::less<>> handlers_;
  std::shared_ptr<const Interceptor> interceptor_;
  std::optional<std::vector<std::string>> commands_;
  std::vector<Request> requests_;
  static constexpr size_t kNotRecorded = static_cast<size_t>(-1);
  std::vector<bool> handled_;  // one per request: its handler has returned
  uint64_t generation_ = 0;    // counts clearRequests, so a late mark misses no entry
  std::vector<std::string> malformed_;
  size_t overloaded_ = 0;
  size_t expired_ = 0;
  size_t refused_ = 0;
  std::map<size_t, std::weak_ptr<Connection>> open_;
  size_t accepted_ = 0;
  bool acceptor_closed_ = false;

  std::vector<std::thread> threads_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_STAND_IN_SERVER_H_
