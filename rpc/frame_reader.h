#ifndef QUORVANE_RPC_FRAME_READER_H_
#define QUORVANE_RPC_FRAME_READER_H_

// Cuts a received byte stream into frames. Bytes are read straight into the
// reader's buffer, which is reused for every frame; it grows toward a large
// frame's length only as that frame's bytes arrive: never past its default
// size or twice the most bytes it has held, so that a header alone cannot
// claim the maximum however many small reads follow it. It shrinks back once
// the frame is handled.
//
// Thread-safety: one owner (a connection's network thread).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

class FrameReader {
 public:
  static constexpr size_t kDefaultCapacity = 64 * 1024;

  FrameReader();

  // Room for the next read. REQUIRES: the last next() gave kNeedMore, which
  // makes sure there is some.
  char* space() { return buffer_.data() + end_; }
  size_t spaceSize() const { return buffer_.size() - end_; }
  // Records that `n` bytes were read into space().
  void commit(size_t n) { end_ += n; }

  enum class Result { kFrame, kNeedMore, kBadHeader };

  // The next complete frame, if any: `frame` points at its header and stays
  // valid until the next call. Each header is checked once with `check`,
  // a function (const char* header, uint32_t& length) -> bool.
  template <class CheckHeader>
  Result next(CheckHeader check, const char*& frame, uint32_t& length);

 private:
  void makeRoom(size_t wanted);

  std::vector<char> buffer_;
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
    if (!check(buffer_.data() + begin_, checked)) return Result::kBadHeader;
    frame_length_ = checked;
  }
  if (available < frame_length_) {
    makeRoom(frame_length_);
    return Result::kNeedMore;
  }
  frame = buffer_.data() + begin_;
  length = frame_length_;
  begin_ += frame_length_;
  frame_length_ = 0;
  return Result::kFrame;
}

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_FRAME_READER_H_
