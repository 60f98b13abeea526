#ifndef TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_GROWING_H_
#define TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_GROWING_H_

// The size modifier that grows a frame from a minimum to a maximum size in
// steps ("Frame.SetGrowingSizeModifier" [frame id, INT64 minimum, maximum,
// step, iteration]). The values are kept as 64 bits; the interface takes and
// returns 32 bits.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/frame_size_modifier.h"

namespace API {
class FrameSizeModifierGrowing;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameSizeModifierGrowing, "class API::FrameSizeModifierGrowing")

namespace API {

/// The size modifier of a frame that sends it with growing sizes: from
/// MinimumGet to MaximumGet bytes, StepGet bytes larger every IterationGet
/// frames. A new one starts with 60, 1514, 1 and 1, which it sends to the
/// server at once. Every setter sends all four values (the new one and the
/// kept others) after checking the minimum and the maximum, each against 60
/// bytes and the maximum MDL of the frame's port (asked of the server at
/// each check), and keeps them once the server accepted them. The minimum
/// is not compared with the maximum, nor are step and iteration checked:
/// the server judges them. Destroying or replacing the modifier sends
/// nothing: no command undoes it.
class FrameSizeModifierGrowing : public FrameSizeModifier, public proxy::Proxiable<FrameSizeModifierGrowing> {
  TRELLIMOND_OBJECT_TYPE(FrameSizeModifierGrowing)

 public:
  static constexpr int32_t DEFAULT_ITERATION = 1;
  static constexpr int32_t DEFAULT_STEP_SIZE = 1;

  // The modifier of `frame` (its parent); checks and sends the defaults.
  // Throws what the checks and the command throw. Only frames construct it.
  explicit FrameSizeModifierGrowing(Frame* frame);
  ~FrameSizeModifierGrowing() noexcept(false) override;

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
  /// The bytes added at each size change, as last accepted by the server.
  ///
  /// :return: the step, bytes
  /// :rtype: int
  int32_t StepGet() const;
  /// Sets the bytes added at each size change (checked by the server only).
  ///
  /// :param step: the step, bytes
  /// :raises ConfigError: as MinimumSet (the kept sizes are checked again).
  void StepSet(int32_t step);
  /// The frames sent with one size before the next change, as last accepted
  /// by the server.
  ///
  /// :return: the iteration, frames
  /// :rtype: int
  int32_t IterationGet() const;
  /// Sets the frames sent with one size before the next change.
  ///
  /// :param iteration: the iteration, frames
  /// :raises ConfigError: as MinimumSet (the kept sizes are checked again).
  void IterationSet(int32_t iteration);

 protected:
  // Registers "Minimum", "Maximum", "Step" and "Iteration". Returns true.
  bool Initialize() override;

 private:
  // Checks the minimum, then the maximum; sends the four values; keeps them.
  void Set(int64_t minimum, int64_t maximum, int64_t step, int64_t iteration);

  int64_t minimum_ = 0;
  int64_t maximum_ = 0;
  int64_t step_ = 0;
  int64_t iteration_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_GROWING_H_
