#include "rpc/frame_reader.h"

#include <algorithm>
#include <cstring>

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

namespace {
// Below this much free room, unhandled bytes move to the front first, so
// that reads stay large.
constexpr size_t kMinReadSpace = 4096;
}  // namespace

FrameReader::FrameReader() : buffer_(kDefaultCapacity) {}

void FrameReader::makeRoom(size_t wanted) {
  const size_t available = end_ - begin_;
  if (available == 0) {
    begin_ = end_ = 0;
    // A large frame has been handled: give its memory back.
    if (buffer_.size() > kDefaultCapacity) std::vector<char>(kDefaultCapacity).swap(buffer_);
  }
  if (buffer_.size() - end_ >= kMinReadSpace && begin_ + wanted <= buffer_.size()) return;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, available);
    begin_ = 0;
    end_ = available;
  }
  // Grow toward the frame's length, never past it, and only as its bytes
  // arrive: to twice what is held, so that a header claiming a large frame
  // gets no more memory than the bytes that came with it, however many
  // small reads follow. `wanted` exceeds what has arrived, so there is room
  // for at least one more byte.
  if (wanted > buffer_.size()) {
    const size_t grown = std::min(std::max(2 * available, kDefaultCapacity), wanted);
    if (grown > buffer_.size()) buffer_.resize(grown);
  }
}

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
