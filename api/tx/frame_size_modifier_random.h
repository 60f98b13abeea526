#ifndef TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_RANDOM_H_
#define TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_RANDOM_H_

// The size modifier that gives a frame random sizes between a minimum and a
// maximum ("Frame.SetRandomSizeModifier" [frame id, INT64 minimum, INT64
// maximum]). The values are kept as 64 bits; the interface takes and
// returns 32 bits.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/frame_size_modifier.h"

namespace API {
class FrameSizeModifierRandom;
class Stream;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameSizeModifierRandom, "class API::FrameSizeModifierRandom")

namespace API {

/// The size modifier of a frame that sends it with random sizes from
/// MinimumGet to MaximumGet bytes. A new one starts with 60 and 1514, which
/// it sends to the server at once. Every setter sends both values after
/// checking each against 60 bytes and the maximum MDL of the frame's port
/// (asked of the server at each check), and keeps them once the server
/// accepted them; the minimum is not compared with the maximum. Destroying
/// or replacing the modifier sends nothing: no command undoes it.
class FrameSizeModifierRandom : public FrameSizeModifier, public proxy::Proxiable<FrameSizeModifierRandom> {
  TRELLIMOND_OBJECT_TYPE(FrameSizeModifierRandom)

 public:
  // The modifier of `frame` (its parent); checks and sends the defaults.
  // Throws what the checks and the command throw. Only frames construct it.
  explicit FrameSizeModifierRandom(Frame* frame);
  ~FrameSizeModifierRandom() noexcept(false) override;

  /// The smallest frame size, bytes, as last accepted by the server.
  ///
  /// :return: the size
  /// :rtype: int
  int32_t MinimumGet() const;
  /// Sets the smallest frame size, at least 60 bytes and at most the port's
  /// maximum MDL.
  ///
  /// :param minimum: the size, bytes
  /// :raises ConfigError: a minimum or maximum below 60 (FrameTooSmall, "Frame
  ///     too small: <size>") or above the maximum MDL (FrameSizeExceedsMDL,
  ///     "Frame size exceeds MDL of <maximum MDL>"); nothing is sent or kept.
  void MinimumSet(int32_t minimum);
  /// The largest frame size, bytes, as last accepted by the server.
  ///
  /// :return: the size
  /// :rtype: int
  int32_t MaximumGet() const;
  /// Sets the largest frame size, at most the port's maximum MDL.
  ///
  /// :param maximum: the size, bytes
  /// :raises ConfigError: as MinimumSet.
  void MaximumSet(int32_t maximum);
  /// The stream of the frame that owns the modifier.
  ///
  /// :return: the stream
  /// :rtype: Stream
  Stream* StreamGet() const;

 protected:
  // Registers "Minimum" and "Maximum". Returns true.
  bool Initialize() override;

 private:
  // Checks the minimum, then the maximum; sends both; keeps them.
  void Set(int64_t minimum, int64_t maximum);

  int64_t minimum_ = 0;
  int64_t maximum_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_RANDOM_H_
