#ifndef TRELLIMOND_SIM_CONNECTION_H_
#define TRELLIMOND_SIM_CONNECTION_H_

// One client connection of the stand-in server: cuts the byte stream into
// requests, hands each to the dispatcher and writes what replies send.
//
// Bytes that are not a frame (a header of another version, a length out of
// bounds) close the connection; a well-framed request that does not decode
// gets a TechnicalError record under its message id and the connection goes
// on. A peer that stops reading while its replies pile up past the write
// limit is closed rather than buffered for without bound, and so is one
// that leaves a frame unfinished or the connection idle past its time
// limit (real time, whatever the model's clock says).
//
// The time limits share one timer, armed for the nearest deadline and not
// re-armed on the request path: a read notes the time only, and the timer,
// when it fires early, re-arms itself for the deadline that time gives.
//
// Thread-safety: its handlers run on the socket's io_context, whose one
// thread serialises them; write(), close(),
// writeAfter() and run() may be called from any thread.

#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "rpc/frame_reader.h"
#include "rpc/frame_writer.h"
#include "sim/reply.h"
#include "sim/request.h"

namespace sim {

// What a connection reports to its server. Called on the connection's
// executor; connections of one server may call it concurrently.
class Dispatcher {
 public:
  virtual ~Dispatcher() = default;
  // A request arrived; answer it through `reply` (or not).
  virtual void dispatch(const Request& request, Reply& reply) = 0;
  // Bytes that are not a request arrived. `closing`: they were not a frame,
  // and the connection closes after this; otherwise the request was answered
  // with an error record.
  virtual void malformed(size_t connection, const std::string& reason, bool closing) = 0;
  // The peer left more than the write limit unread; the connection closes.
  virtual void overloaded(size_t connection) = 0;
  // A time limit passed (`why` says which); the connection closes.
  virtual void expired(size_t connection, const std::string& why) = 0;
  virtual void closed(size_t connection) = 0;
  virtual bool compressReplies() const = 0;
  // Whether requests are kept (their text form is only made then).
  virtual bool recording() const = 0;
};

// The bounds that a connection holds its peer to.
struct ConnectionLimits {
  // The largest frame (header included) a request may arrive in, and the
  // largest payload it may inflate to.
  size_t maxRequestBytes = 0;
  // The most reply bytes kept unwritten while the peer does not read; a
  // reply that would pass it closes the connection. A single reply is
  // written whatever its size when nothing else is queued.
  size_t maxQueuedBytes = 0;
  // How long a frame may take to arrive in full once its first byte has;
  // zero: no limit.
  std::chrono::milliseconds frameTimeout{0};
  // How long the connection may be idle (nothing received, no request in
  // progress, nothing left to write) before it is closed; zero: no limit.
  std::chrono::milliseconds idleTimeout{0};
};

class ConnectionWork;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // The most specific type name of the error record that refuses a
  // well-framed request that does not decode (after "TechnicalError").
  static constexpr const char* kMalformedRequest = "MalformedRequest";

  // Every handler runs on the io_context of `socket`, which must be run by
  // one thread: that thread is what serialises the connection.
  Connection(boost::asio::ip::tcp::socket socket, size_t number, Dispatcher& dispatcher,
             const ConnectionLimits& limits);

  // Starts reading. Call once, from any thread.
  void start();
  size_t number() const { return number_; }
  bool compressReplies() const { return dispatcher_.compressReplies(); }

  // Queues `frame` for writing. Any thread.
  void write(std::string frame);
  // Queues `frame` for writing once `delay` has passed. Any thread.
  void writeAfter(std::chrono::milliseconds delay, std::string frame);
  // Closes once everything queued before has been written. Any thread.
  void close();
  // Closes at once. Any thread.
  void closeSoon();
  // Closes at once. REQUIRES: the connection's executor.
  void closeNow();
  // Runs `task` on the connection's executor: at once when called there.
  template <class Task>
  void run(Task task) {
    // The concrete executor, as a type-erased dispatch costs an allocation
    // on the path of every reply.
    boost::asio::dispatch(io_executor_, std::move(task));
  }

 private:
  using Clock = std::chrono::steady_clock;

  friend class Quorvane::RPC::MessageProtocol::FrameWriter;  // calls the two hooks below
  void onWriteError() { closeNow(); }
  void onWritesDone() {
    if (close_when_written_) {
      closeNow();
    } else if (timed_) {
      last_activity_ = Clock::now();
    }
  }
  friend class ConnectionWork;  // counts work through the two below
  void addWork() { work_.fetch_add(1, std::memory_order_relaxed); }
  void dropWork() { work_.fetch_sub(1, std::memory_order_release); }

  void startRead();
  void received(size_t n);
  bool handleFrames();
  void handleFrame(const char* frame, uint32_t length);
  // REQUIRES: the connection's executor.
  void push(std::string frame);
  // Closes the connection when a time limit has passed, else arms the timer
  // for the next deadline. REQUIRES: the connection's executor.
  void checkTimes();
  // Makes the timer fire at `due` unless it fires sooner. REQUIRES: the
  // connection's executor.
  void armTimer(Clock::time_point due);

  boost::asio::io_context::executor_type io_executor_;
  boost::asio::ip::tcp::socket socket_;
  const size_t number_;
  Dispatcher& dispatcher_;
  const ConnectionLimits limits_;
  Quorvane::RPC::MessageProtocol::FrameReader reader_;
  Quorvane::RPC::MessageProtocol::FrameWriter writer_;
  bool close_when_written_ = false;
  bool closed_ = false;
  // The time limits; only the executor touches these.
  const bool timed_;  // either limit is set
  boost::asio::steady_timer timer_;
  Clock::time_point timer_due_ = Clock::time_point::max();  // max: not armed
  Clock::time_point last_activity_;  // the latest read, or the end of the latest write
  Clock::time_point frame_began_;    // the read that brought the pending frame's first byte
  // Replies alive and writes not yet queued (ConnectionWork); any thread.
  std::atomic<size_t> work_{0};
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_CONNECTION_H_
