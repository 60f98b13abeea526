#ifndef TRELLIMOND_API_TX_STREAM_RANDOM_SIZE_MODIFIER_H_
#define TRELLIMOND_API_TX_STREAM_RANDOM_SIZE_MODIFIER_H_

// The stream-level random frame size (see SizeModifier): its values are
// pushed into every frame's FrameSizeModifierRandom, which sends them.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/size_modifier.h"

namespace API {
class Frame;
class StreamRandomSizeModifier;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::StreamRandomSizeModifier, "class API::StreamRandomSizeModifier")

namespace API {

/// The frame-size modifier of a whole stream that gives its frames random
/// sizes: it keeps a minimum and a maximum and pushes them into every frame
/// of the stream as the frame's own FrameSizeModifierRandom (replacing a
/// growing one). A new one starts with 60 and 1514. Every setter checks both
/// sizes against 60 bytes and the port's maximum MDL (asked of the server; a
/// negative size counts as too large), sets them on every frame the stream
/// holds (each frame sends its values twice, one changed at a time) and
/// keeps them once all frames took them. A frame added later gets them
/// through ReCommitValues. Destroying or replacing the modifier sends
/// nothing and leaves the frames' modifiers as they are.
class StreamRandomSizeModifier : public SizeModifier, public proxy::Proxiable<StreamRandomSizeModifier> {
  TRELLIMOND_OBJECT_TYPE(StreamRandomSizeModifier)

 public:
  // The modifier of `stream` (its parent); pushes the defaults into its
  // frames. Throws what the checks and the frames throw. Only streams
  // construct it.
  explicit StreamRandomSizeModifier(Stream* stream);
  ~StreamRandomSizeModifier() noexcept(false) override;

  /// The smallest frame size, bytes, as last pushed into every frame.
  ///
  /// :return: the size
  /// :rtype: int
  int64_t MinimumGet() const;
  /// Sets the smallest frame size of every frame of the stream.
  ///
  /// :param minimum: the size, bytes, at least 60
  /// :raises ConfigError: a size below 60 (FrameTooSmall) or above the
  ///     port's maximum MDL (FrameSizeExceedsMDL, also for a negative one):
  ///     nothing is sent or kept. A frame that refused: the values are not
  ///     kept, the frames before it keep theirs.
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
  /// Pushes the kept values into `frame` (of this stream or another), as a
  /// setter pushes them into the stream's frames: the frame's random size
  /// modifier takes them, or a new one that replaces its growing one.
  ///
  /// :param frame: the frame
  /// :raises ConfigError: a check or the server refused.
  void ReCommitValues(Frame& frame);

 protected:
  // Registers "Minimum" and "Maximum". Returns true.
  bool Initialize() override;

 private:
  // Checks both sizes, pushes them into every frame, then keeps them.
  void Set(int64_t minimum, int64_t maximum);
  // Sets the sizes (checked) on the random size modifier of `frame`.
  static void ApplyToFrame(Frame& frame, int64_t minimum, int64_t maximum);

  int64_t minimum_ = 0;
  int64_t maximum_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_STREAM_RANDOM_SIZE_MODIFIER_H_
