#include "rpc/frame_reader.h"

#include <algorithm>
#include <cstring>

namespace Quorvane {
namespace RPC {
namespace MessageProtocol {

// `new char[]` leaves the bytes uninitialised: pages that no read reaches
// are never touched.
FrameReader::FrameReader() : buffer_(new char[kDefaultCapacity]), capacity_(kDefaultCapacity) {}

void FrameReader::reallocate(size_t capacity) {
  std::unique_ptr<char[]> fresh(new char[capacity]);
  const size_t available = end_ - begin_;
  std::memcpy(fresh.get(), buffer_.get() + begin_, available);
  buffer_ = std::move(fresh);
  capacity_ = capacity;
  begin_ = 0;
  end_ = available;
}

void FrameReader::makeRoom(size_t wanted) {
  const size_t available = end_ - begin_;
  if (available == 0) {
    begin_ = end_ = 0;
    // A large frame has been handled: give its memory back.
    if (capacity_ > kDefaultCapacity) reallocate(kDefaultCapacity);
  }
  // A read needs some room, not the frame's whole length: growing toward
  // what a header claims before its bytes arrive would let a peer pin the
  // largest frame's memory with twelve bytes.
  if (capacity_ - end_ >= kMinReadSpace) return;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, available);
    begin_ = 0;
    end_ = available;
  }
  // Double toward the frame's length, never past it. The pending bytes fill
  // all but kMinReadSpace of the buffer before it grows, which bounds it by
  // twice what has arrived; and `wanted` exceeds what has arrived, so there
  // is room for at least one more byte.
  if (capacity_ - end_ < kMinReadSpace && wanted > capacity_) {
    reallocate(std::min(capacity_ * 2, size_t{wanted}));
  }
}

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Quorvane
