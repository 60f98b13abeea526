#ifndef QUORVANE_RPC_FRAME_READER_H_
#define QUORVANE_RPC_FRAME_READER_H_

// Cuts a received byte stream into frames. Bytes are read straight into the
// reader's buffer, which is reused for every frame. A header only claims a
// length: the buffer grows toward it as that frame's bytes arrive, and only
// when they fill it, so that it never holds more than twice what has
// arrived plus one read's room (beyond the kDefaultCapacity it starts
// with). Memory is not initialised before bytes are read into it, so what
// is not yet filled need not be resident. The buffer shrinks back once a
// large frame is handled.
//
// Thread-safety: one owner (a connection's network thread).

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

class FrameReader {
 public:
  static constexpr size_t kDefaultCapacity = 64 * 1024;
  // Below this much free room the buffer is compacted or grown, so that
  // reads stay large.
  static constexpr size_t kMinReadSpace = 4096;

  FrameReader();

  // Room for the next read. REQUIRES: the last next() gave kNeedMore, which
  // makes sure there is some.
  char* space() { return buffer_.get() + end_; }
  size_t spaceSize() const { return capacity_ - end_; }
  // Records that `n` bytes were read into space().
  void commit(size_t n) { end_ += n; }

  // Bytes received and not yet handed out as a frame: the start of a frame
  // that is still arriving.
  size_t pending() const { return end_ - begin_; }
  // The size of the buffer: at most max(kDefaultCapacity, the length of the
  // frame arriving, 2 * (pending() + kMinReadSpace)).
  size_t capacity() const { return capacity_; }

  enum class Result { kFrame, kNeedMore, kBadHeader };

  // The next complete frame, if any: `frame` points at its header and stays
  // valid until the next call. Each header is checked once with `check`,
  // a function (const char* header, uint32_t& length) -> bool.
  template <class CheckHeader>
  Result next(CheckHeader check, const char*& frame, uint32_t& length);

 private:
  // Makes room to read more of a frame of `wanted` bytes, of which fewer
  // have arrived.
  void makeRoom(size_t wanted);
  // Moves the pending bytes into a fresh buffer of `capacity` bytes.
  void reallocate(size_t capacity);

  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t begin_ = 0;  // unhandled bytes are [begin_, end_)
  size_t end_ = 0;
  uint32_t frame_length_ = 0;  // length of the checked header at begin_, 0 before the check
};

template <class CheckHeader>
FrameReader::Result FrameReader::next(CheckHeader check, const char*& frame, uint32_t& length) {
  constexpr size_t kHeader = 12;
  const size_t available = end_ - begin_;
  if (available < kHeader) {
    makeRoom(kHeader);
    return Result::kNeedMore;
  }
  if (frame_length_ == 0) {
    uint32_t checked = 0;
    if (!check(buffer_.get() + begin_, checked)) return Result::kBadHeader;
    frame_length_ = checked;
  }
  if (available < frame_length_) {
    makeRoom(frame_length_);
    return Result::kNeedMore;
  }
  frame = buffer_.get() + begin_;
  length = frame_length_;
  begin_ += frame_length_;
  frame_length_ = 0;
  return Result::kFrame;
}

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_FRAME_READER_H_
