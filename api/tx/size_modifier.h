#ifndef TRELLIMOND_API_TX_SIZE_MODIFIER_H_
#define TRELLIMOND_API_TX_SIZE_MODIFIER_H_

// Base of the frame-size modifiers of a whole stream, which keep a range
// and push it into every frame of the stream as that frame's own size
// modifier. They send no command of their own: everything reaches the
// server through the frames' size modifiers and the size checks. A change
// is checked whole first (sizes against 60 bytes and the port's maximum MDL,
// compared as unsigned; step and iteration against the 32 bits that a
// frame's modifier takes), then pushed into the frames the stream holds at
// that moment, and kept only once every frame took it. A frame added later
// gets the values through ReCommitValues.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/tx/abstract_modifier.h"

namespace API {

class SizeModifier : public AbstractModifier {
 public:
  ~SizeModifier() noexcept(false) override;

 protected:
  SizeModifier(Stream* stream, std::string name, ModifierType type);

  // Throws PrivateExceptions::FrameTooSmall for a size below 60 and
  // PrivateExceptions::FrameSizeExceedsMDL (info: the maximum MDL of the
  // stream's port, asked of the server) for a larger one, both compared as
  // unsigned: a negative size is too large.
  void CheckFrameSize(int64_t size) const;

  // Throws PrivateExceptions::OutOfRange (info: the value) for a value that
  // a frame's size modifier cannot take (outside the signed 32 bits).
  static int32_t FrameValue(int64_t value);
};

}  // namespace API

TRELLIMOND_TYPE_NAME(API::SizeModifier, "class API::SizeModifier")

#endif  // TRELLIMOND_API_TX_SIZE_MODIFIER_H_
