#ifndef QUORVANE_RPC_FRAME_WRITER_H_
#define QUORVANE_RPC_FRAME_WRITER_H_

// Writes frames on a stream socket in the order they are queued, one write
// in flight at a time. Frames queued while a write is in flight go out
// together in the next (gathered) write, without being copied again.
//
// Thread-safety: one owner (a connection's network thread).

#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/error_code.hpp>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

class FrameWriter {
 public:
  static constexpr size_t kMaxFramesPerWrite = 64;
  static constexpr size_t kMaxBytesPerWrite = 1 << 20;

  // Queues `frame` and starts writing unless a write is in flight. The
  // handlers hold `owner`, which owns this writer and `socket`, and call its
  // onWritesDone() when the queue has been written and onWriteError() when
  // a write fails (the failed frames stay queued and are never written).
  template <class Socket, class Owner>
  void push(Socket& socket, std::string&& frame, const std::shared_ptr<Owner>& owner) {
    queued_bytes_ += frame.size();
    queue_.push_back(std::move(frame));
    if (frames_in_flight_ == 0) start(socket, owner);
  }

  bool idle() const { return queue_.empty(); }
  // The bytes of the frames queued and not yet written, the one in flight
  // included: what a peer that stops reading makes the writer hold.
  size_t queuedBytes() const { return queued_bytes_; }

 private:
  template <class Socket, class Owner>
  void start(Socket& socket, const std::shared_ptr<Owner>& owner) {
    buffers_.clear();
    size_t bytes = 0;
    for (const std::string& frame : queue_) {
      if (buffers_.size() == kMaxFramesPerWrite || (bytes > 0 && bytes + frame.size() > kMaxBytesPerWrite)) break;
      buffers_.emplace_back(frame.data(), frame.size());
      bytes += frame.size();
    }
    frames_in_flight_ = buffers_.size();
    boost::asio::async_write(socket, buffers_, [this, &socket, owner](const boost::system::error_code& ec, size_t) {
      if (ec) {
        owner->onWriteError();
        return;
      }
      for (size_t i = 0; i < frames_in_flight_; ++i) {
        queued_bytes_ -= queue_.front().size();
        queue_.pop_front();
      }
      frames_in_flight_ = 0;
      if (queue_.empty()) {
        owner->onWritesDone();
      } else {
        start(socket, owner);
      }
    });
  }

  std::deque<std::string> queue_;
  size_t frames_in_flight_ = 0;
  size_t queued_bytes_ = 0;
  std::vector<boost::asio::const_buffer> buffers_;
};

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_FRAME_WRITER_H_
