#ifndef TRELLIMOND_SIM_CONNECTION_H_
#define TRELLIMOND_SIM_CONNECTION_H_

// One client connection of the stand-in server: cuts the byte stream into
// requests, hands each to the dispatcher and writes what replies send.
//
// Thread-safety: runs on the server's thread; write() and close() may be
// called from any thread.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <string>

#include "rpc/frame_reader.h"
#include "rpc/frame_writer.h"
#include "sim/reply.h"
#include "sim/request.h"

namespace sim {

// What a connection reports to its server.
class Dispatcher {
 public:
  virtual ~Dispatcher() = default;
  // A request arrived; answer it through `reply` (or not).
  virtual void dispatch(const Request& request, Reply& reply) = 0;
  // Bytes that are not a request arrived; the connection closes after this.
  virtual void malformed(size_t connection, const std::string& reason) = 0;
  virtual void closed(size_t connection) = 0;
  virtual bool compressReplies() const = 0;
  // Whether requests are kept (their text form is only made then).
  virtual bool recording() const = 0;
};

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(boost::asio::ip::tcp::socket socket, size_t number, Dispatcher& dispatcher);

  void start();
  size_t number() const { return number_; }
  bool compressReplies() const { return dispatcher_.compressReplies(); }

  // Queues `frame` for writing. Any thread.
  void write(std::string frame);
  // Closes once everything queued before has been written. Any thread.
  void close();
  // Closes at once. REQUIRES: server thread.
  void closeNow();
  // Runs `task` on the server thread: at once when called there.
  template <class Task>
  void run(Task task) {
    if (io_.get_executor().running_in_this_thread()) {
      task();
    } else {
      boost::asio::post(io_, std::move(task));
    }
  }
  boost::asio::io_context& io() { return io_; }

 private:
  friend class Quorvane::RPC::MessageProtocol::FrameWriter;  // calls the two hooks below
  void onWriteError() { closeNow(); }
  void onWritesDone() {
    if (close_when_written_) closeNow();
  }

  void startRead();
  bool handleFrames();
  void handleFrame(const char* frame, uint32_t length);

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::socket socket_;
  const size_t number_;
  Dispatcher& dispatcher_;
  Quorvane::RPC::MessageProtocol::FrameReader reader_;
  Quorvane::RPC::MessageProtocol::FrameWriter writer_;
  bool close_when_written_ = false;
  bool closed_ = false;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_CONNECTION_H_
