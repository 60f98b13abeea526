#ifndef TRELLIMOND_API_TX_STREAM_GROWING_SIZE_MODIFIER_H_
#define TRELLIMOND_API_TX_STREAM_GROWING_SIZE_MODIFIER_H_

// The stream-level growing frame size (see SizeModifier): its values are
// pushed into every frame's FrameSizeModifierGrowing, which sends them.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/size_modifier.h"

namespace API {
class Frame;
class StreamGrowingSizeModifier;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::StreamGrowingSizeModifier, "class API::StreamGrowingSizeModifier")

namespace API {

/// The frame-size modifier of a whole stream that gives its frames growing
/// sizes: it keeps a minimum, a maximum, a step and an iteration and pushes
/// them into every frame of the stream as the frame's own
/// FrameSizeModifierGrowing (replacing a random one). A new one starts with
/// 60, 1514, 1 and 1. Every setter checks the minimum and the maximum
/// against 60 bytes and the port's maximum MDL (asked of the server; a
/// negative size counts as too large), the step and the iteration against
/// the signed 32 bits a frame takes, then sets the new values on every frame
/// the stream holds (each frame sends its values four times, one changed at
/// a time) and keeps them once all frames took them. A frame added later
/// gets them through ReCommitValues. Destroying or replacing the modifier
/// sends nothing and leaves the frames' modifiers as they are.
class StreamGrowingSizeModifier : public SizeModifier, public proxy::Proxiable<StreamGrowingSizeModifier> {
  TRELLIMOND_OBJECT_TYPE(StreamGrowingSizeModifier)

 public:
  // The modifier of `stream` (its parent); pushes the defaults into its
  // frames. Throws what the checks and the frames throw. Only streams
  // construct it.
  explicit StreamGrowingSizeModifier(Stream* stream);
  ~StreamGrowingSizeModifier() noexcept(false) override;

  /// The smallest frame size, bytes, as last pushed into every frame.
  ///
  /// :return: the size
  /// :rtype: int
  int64_t MinimumGet() const;
  /// Sets the smallest frame size of every frame of the stream.
  ///
  /// :param minimum: the size, bytes, at least 60
  /// :raises ConfigError: a size below 60 (FrameTooSmall) or above the
  ///     port's maximum MDL (FrameSizeExceedsMDL, also for a negative one), a
  ///     step or iteration outside the signed 32 bits (OutOfRange): nothing
  ///     is sent or kept. A frame that refused: the values are not kept, the
  ///     frames before it keep theirs.
  void MinimumSet(int64_t minimum);
  /// The largest frame size, bytes, as last pushed into every frame.
  ///
  /// :return: the size
  /// :rtype: int
  int64_t MaximumGet() const;
  /// Sets the largest frame size of every frame of the stream.
  ///
  /// :param maximum: the size, bytes, at most the port's maximum MDL
  /// :raises ConfigError: as MinimumSet.
  void MaximumSet(int64_t maximum);
  /// The bytes added at each size change, as last pushed.
  ///
  /// :return: the step, bytes
  /// :rtype: int
  int64_t StepGet() const;
  /// Sets the bytes added at each size change of every frame.
  ///
  /// :param step: the step, bytes, within the signed 32 bits
  /// :raises ConfigError: as MinimumSet.
  void StepSet(int64_t step);
  /// The frames sent with one size before the next change, as last pushed.
  ///
  /// :return: the iteration, frames
  /// :rtype: int
  int64_t IterationGet() const;
  /// Sets the frames sent with one size before the next change, for every
  /// frame.
  ///
  /// :param iteration: the iteration, frames, within the signed 32 bits
  /// :raises ConfigError: as MinimumSet.
  void IterationSet(int64_t iteration);
  /// Pushes the kept values into `frame` (of this stream or another), as a
  /// setter pushes them into the stream's frames: the frame's growing size
  /// modifier takes them, or a new one that replaces its random one.
  ///
  /// :param frame: the frame
  /// :raises ConfigError: a check or the server refused.
  void ReCommitValues(Frame& frame);

 protected:
  // Registers "Minimum", "Maximum", "Step" and "Iteration". Returns true.
  bool Initialize() override;

 private:
  struct Values {
    int64_t minimum;
    int64_t maximum;
    int64_t step;
    int64_t iteration;
  };
  // Checks `values`, pushes them into every frame, then keeps them.
  void Set(const Values& values);
  // Sets `values` (checked) on the growing size modifier of `frame`.
  static void ApplyToFrame(Frame& frame, const Values& values);

  Values values_{};
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_STREAM_GROWING_SIZE_MODIFIER_H_
