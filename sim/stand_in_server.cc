/*
 * Runs a TCP server with one io_context per thread; the first also holds the acceptor, which hands
 * accepted sockets to the contexts in turn and resets any beyond the cap. Admitted connections
 * call back through the Dispatcher interface: dispatch records each request, runs the interceptor
 * and then the command's handler, while the other callbacks count malformed input, overloads,
 * expiries and closes. One mutex guards handlers, the record, the counters and the map of open
 * connections, and a condition variable wakes waiting queries after each change. Construction
 * binds, start() begins accepting, and the destructor closes the acceptor and connections before
 * stopping the threads.
 */
#include "sim/stand_in_server.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <stdexcept>

#include "rpc/logging.h"
#include "rpc/message_framing.h"

namespace sim {

namespace asio = boost::asio;
namespace mp = Quorvane::RPC::MessageProtocol;
namespace rpc = Quorvane::RPC;

namespace {

constexpr const char* kGetCommands = "RPC.Server.GetCommands";
// How long the destructor lets connections close before it stops the loop.
constexpr std::chrono::milliseconds kCloseWait{2000};
// Refusals, expiries and failed accepts are warnings.
constexpr int kWarning = 3;

// Runs in the constructor's initializer list before any io_context exists or the address is bound,
// so bad options throw with nothing to undo.
int checkedThreads(const StandInServer::Options& options) {
  if (options.threads < 1 || options.threads > StandInServer::kMaximumThreads) {
    throw std::invalid_argument("StandInServer: threads must be 1 to " +
                                std::to_string(StandInServer::kMaximumThreads));
  }
  if (options.limits.maxRequestBytes < mp::kHeaderSize || options.limits.maxRequestBytes > mp::kMaxFrame ||
      options.limits.maxQueuedBytes < mp::kHeaderSize || options.limits.frameTimeout.count() < 0 ||
      options.limits.idleTimeout.count() < 0) {
    throw std::invalid_argument("StandInServer: connection limits out of range");
  }
  return static_cast<int>(options.threads);
}

std::vector<std::unique_ptr<asio::io_context>> makeContexts(size_t count) {
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  for (size_t i = 0; i < count; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
  return contexts;
}

}  // namespace

ConnectionLimits StandInServer::defaultLimits() {
  ConnectionLimits limits;
  limits.maxRequestBytes = mp::kMaxFrame;
  limits.maxQueuedBytes = kDefaultMaxQueuedBytes;
  return limits;
}

StandInServer::StandInServer() : StandInServer(Options()) {}

StandInServer::StandInServer(const Options& options)
    : limits_(options.limits),
      max_connections_(options.maxConnections),
      thread_count_(static_cast<size_t>(checkedThreads(options))),
      contexts_(makeContexts(thread_count_)),
      acceptor_(*contexts_[0], asio::ip::tcp::endpoint(options.address, options.port)),
      address_(acceptor_.local_endpoint().address()),
      port_(acceptor_.local_endpoint().port()),
      accept_timer_(*contexts_[0]) {
  // With deferStart the socket is already listening, so early clients wait in the listen backlog
  // until start().
  if (!options.deferStart) start();
}

void StandInServer::start() {
  if (!threads_.empty()) return;
  // Armed before the threads run, so next_context_ is touched by one thread only from the start.
  startAccept();
  for (auto& context : contexts_) {
    // The work guard keeps run() from returning while a context has nothing pending, such as a
    // thread with no connection yet.
    work_.push_back(asio::make_work_guard(*context));
    threads_.emplace_back([&context = *context] { context.run(); });
  }
}

StandInServer::~StandInServer() {
  if (threads_.empty()) return;  // never started
  // The acceptor's thread orders the close after any accept in progress, so
  // every connection that will ever open is in open_ when it is closed.
  asio::post(acceptor_.get_executor(), [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    accept_timer_.cancel();
    for (auto& connection : openConnections()) connection->closeSoon();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      acceptor_closed_ = true;
    }
    changed_.notify_all();
  });
  // The wait's result is ignored: after kCloseWait the contexts are stopped whether or not every
  // connection has reported its close.
  waitFor(kCloseWait, [&] { return acceptor_closed_ && open_.empty(); });
  for (auto& context : contexts_) context->stop();
  for (std::thread& thread : threads_) thread.join();
}

void StandInServer::startAccept() {
  // Connections go to the threads in turn.
  asio::io_context& context = *contexts_[next_context_];
  // With 3 threads connections go to contexts 0, 1, 2, 0 and so on; the acceptor stays on context
  // 0 whichever context receives the socket.
  next_context_ = (next_context_ + 1) % contexts_.size();
  acceptor_.async_accept(context, [this](const boost::system::error_code& ec, asio::ip::tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
    // A peer gone before its accept is retried inside asio; what arrives
    // here is the process's or the system's own trouble (no descriptors or
    // memory left), which an immediate retry would only spin on.
    if (ec) {
      pauseAccepting(ec);
      return;
    }
    // A success restarts the back-off, so the next failure waits kFirstAcceptPause again.
    accept_pause_ = kFirstAcceptPause;
    accepted(std::move(socket));
    startAccept();
  });
}

void StandInServer::pauseAccepting(const boost::system::error_code& error) {
  QUORVANE_LOG(kWarning) << "StandInServer: accept failed (" << error.message() << "); accepting again in "
                         << accept_pause_.count() << " ms";
  accept_timer_.expires_after(accept_pause_);
  accept_timer_.async_wait([this](const boost::system::error_code& ec) {
    if (ec || !acceptor_.is_open()) return;
    startAccept();
  });
  // The logged pause is the one in effect; successive failures wait 100, 200, 400, 800, then 1000
  // ms each.
  accept_pause_ = std::min(accept_pause_ * 2, std::chrono::milliseconds(kLongestAcceptPause));
}

void StandInServer::accepted(asio::ip::tcp::socket socket) {
  std::shared_ptr<Connection> connection;
  size_t open = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    open = open_.size();
    // The cap counts connections still in open_, which leave only when they report closed; a cap
    // of 0 admits all.
    if (max_connections_ == 0 || open < max_connections_) {
      // Only admitted connections take a number from accepted_, which also keys open_, so refused
      // ones are not counted as accepted.
      connection =
          std::make_shared<Connection>(std::move(socket), accepted_++, static_cast<Dispatcher&>(*this), limits_);
      open_[connection->number()] = connection;
    } else {
      ++refused_;
    }
  }
  changed_.notify_all();
  if (connection) {
    // Started outside the lock, since the server callbacks it may reach take the same mutex.
    connection->start();
  } else {
    refuse(std::move(socket), open);
  }
}

void StandInServer::refuse(asio::ip::tcp::socket socket, size_t open) {
  // A reset rather than an orderly close: the peer learns at once, and no
  // TIME_WAIT is left behind for each refusal.
  boost::system::error_code ignored;
  socket.set_option(asio::socket_base::linger(true, 0), ignored);
  socket.close(ignored);
  ++refusals_unlogged_;
  const auto now = std::chrono::steady_clock::now();
  // next_refusal_log_ starts at the clock's epoch, so the first refusal is logged at once; later
  // ones within kRefusalLogInterval only add to the count the next log reports.
  if (now < next_refusal_log_) return;
  next_refusal_log_ = now + kRefusalLogInterval;
  QUORVANE_LOG(kWarning) << "StandInServer: refused " << refusals_unlogged_ << " connection(s): " << open
                         << " are open, the most allowed";
  refusals_unlogged_ = 0;
}

void StandInServer::handle(const std::string& command, Handler handler) {
  // Wrapped before the lock is taken; a later call for the same command replaces the handler,
  // while a dispatch already holding the old one finishes with it.
  auto shared = std::make_shared<const Handler>(std::move(handler));
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_[command] = std::move(shared);
}

void StandInServer::answer(const std::string& command, const rpc::RecursiveAttribute& value) {
  handle(command, [value](const Request&, Reply& reply) { reply.value(value); });
}

void StandInServer::setInterceptor(Interceptor interceptor) {
  auto shared = interceptor ? std::make_shared<const Interceptor>(std::move(interceptor)) : nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  interceptor_ = std::move(shared);
}

void StandInServer::setCommands(std::vector<std::string> names) {
  std::lock_guard<std::mutex> lock(mutex_);
  commands_ = std::move(names);
}

void StandInServer::resetCommands() {
  std::lock_guard<std::mutex> lock(mutex_);
  commands_.reset();
}

void StandInServer::setCompressReplies(bool compress) { compress_replies_ = compress; }

void StandInServer::setRecording(bool record) { recording_ = record; }

bool StandInServer::recording() const { return recording_; }

bool StandInServer::compressReplies() const { return compress_replies_; }

void StandInServer::dispatch(const Request& request, Reply& reply) {
  // Both pointers are copied under the lock and called after it is released, so a handler may
  // register handlers or read the record without deadlocking.
  std::shared_ptr<const Handler> handler;
  std::shared_ptr<const Interceptor> interceptor;
  // The request is recorded before its handler runs, so that a client that
  // has its reply finds it in the record; it is marked handled after, so
  // that a test that waited for it may touch what the handler touched.
  size_t index = kNotRecorded;
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (recording_) {
      index = requests_.size();
      generation = generation_;
      requests_.push_back(request);
      handled_.push_back(false);
    }
    interceptor = interceptor_;
    auto found = handlers_.find(request.command);
    if (found != handlers_.end()) handler = found->second;
  }
  if (index != kNotRecorded) changed_.notify_all();
  struct MarkHandled {
    StandInServer& server;
    size_t index;
    uint64_t generation;
    // Runs however dispatch leaves: after an interceptor, a handler, a built-in answer, or an
    // exception out of the handler.
    ~MarkHandled() {
      if (index == kNotRecorded) return;
      {
        std::lock_guard<std::mutex> lock(server.mutex_);
        // After clearRequests the generation differs and the index may name a newer request, so
        // the mark is dropped.
        if (server.generation_ == generation && index < server.handled_.size()) server.handled_[index] = true;
      }
      server.changed_.notify_all();
    }
  } mark{*this, index, generation};
  // An interceptor that returns true leaves the handler unrun, yet the request still counts as
  // handled.
  if (interceptor && (*interceptor)(request, reply)) return;
  if (handler) {
    (*handler)(request, reply);
  } else if (request.command == kGetCommands) {
    std::vector<std::string> commands;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (commands_) {
        commands = *commands_;
      } else {
        // handlers_ is a std::map, so the names come out sorted.
        for (const auto& entry : handlers_) commands.push_back(entry.first);
      }
    }
    reply.value(rpc::makeStringAttribute(std::move(commands)));
  } else {
    reply.error({"TechnicalError", "UnknownCommand"}, "Unknown command: " + request.command);
  }
}

void StandInServer::malformed(size_t connection, const std::string& reason, bool closing) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (malformed_.size() == kMaximumMalformedKept) malformed_.erase(malformed_.begin());
    malformed_.push_back(reason);
  }
  changed_.notify_all();
}

void StandInServer::overloaded(size_t connection) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++overloaded_;
  }
  changed_.notify_all();
}

void StandInServer::expired(size_t connection, const std::string& why) {
  QUORVANE_LOG(kWarning) << "StandInServer: connection " << connection << " closed: " << why;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++expired_;
  }
  changed_.notify_all();
}

void StandInServer::closed(size_t connection) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.erase(connection);
  }
  changed_.notify_all();
}

std::vector<Request> StandInServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::vector<Request> StandInServer::requestsFor(const std::string& command) const {
  std::vector<Request> out;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Request& r : requests_) {
    if (r.command == command) out.push_back(r);
  }
  return out;
}

bool StandInServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  return waitFor(timeout, [&] {
    // Evaluated under the mutex; handled_ grows with requests_, so the first count flags exist
    // once enough requests have arrived.
    if (requests_.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
      if (!handled_[i]) return false;
    }
    return true;
  });
}

void StandInServer::clearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
  handled_.clear();
  // Bumping the generation makes any dispatch still running drop its handled mark rather than flag
  // a request recorded after the clear.
  ++generation_;
}

std::vector<std::string> StandInServer::malformedInputs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return malformed_;
}

size_t StandInServer::connectionsOverloaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return overloaded_;
}

size_t StandInServer::connectionsExpired() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return expired_;
}

size_t StandInServer::connectionsRefused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return refused_;
}

size_t StandInServer::connectionsAccepted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return accepted_;
}

size_t StandInServer::connectionsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_.size();
}

bool StandInServer::waitForConnectionsOpen(size_t count, std::chrono::milliseconds timeout) const {
  // Waits for exactly count, so a wait for fewer than are open succeeds only once enough have
  // closed.
  return waitFor(timeout, [&] { return open_.size() == count; });
}

std::vector<std::shared_ptr<Connection>> StandInServer::openConnections() const {
  std::vector<std::shared_ptr<Connection>> open;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& entry : open_) {
    // Connections already destroyed fail to lock and are left out; callers act on the rest after
    // the lock is released.
    if (auto connection = entry.second.lock()) open.push_back(connection);
  }
  return open;
}

void StandInServer::closeConnections() {
  for (auto& connection : openConnections()) connection->closeSoon();
}

}  // namespace sim
