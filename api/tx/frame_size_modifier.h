#ifndef TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_H_
#define TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_H_

// Base of the size modifiers of a frame (growing or random sizes). A size
// modifier is no object of its own on the server: its values are settings
// of the frame, sent whole with one command on the frame's RemoteId
// ("Frame.SetGrowingSizeModifier", "Frame.SetRandomSizeModifier") at
// creation and at every change, after each size was checked against 60
// bytes and the maximum MDL of the frame's port, which is asked of the
// server at every check. The values are kept once the server accepted them.
// Releasing the modifier sends nothing.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/child_object.h"
#include "api/base/type_name.h"

namespace API {
class Frame;
class FrameSizeModifier;
class FrameSizeModifierResultSnapshot;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameSizeModifier, "class API::FrameSizeModifier")

namespace API {

namespace Detail {

// How a size is compared with the limits: as a signed number (a negative
// size is too small) or as an unsigned one (a negative size is too large).
enum class SizeComparison { kSigned, kUnsigned };

// Throws PrivateExceptions::FrameTooSmall (info: the size) for a size below
// 60 bytes, then asks `port` for its maximum MDL ("Port.GetMaximumMDL") and
// throws PrivateExceptions::FrameSizeExceedsMDL (info: that maximum) for a
// larger size. Throws what the query throws.
void CheckFrameSize(const TrellimondPort& port, int64_t size, SizeComparison comparison);

}  // namespace Detail

/// A size modifier of a frame, as the frame's ModifierSizeGet hands it out
/// (a FrameSizeModifierGrowing or a FrameSizeModifierRandom). The frame owns
/// it; a new size modifier replaces it, after which its handles raise
/// ReferenceError. Removing or replacing it sends nothing: no command undoes
/// it, so the server keeps applying its last settings.
class FrameSizeModifier : public AbstractObject {
 public:
  static constexpr int32_t DEFAULT_MIN_SIZE = 60;    // bytes
  static constexpr int32_t DEFAULT_MAX_SIZE = 1514;  // bytes

  ~FrameSizeModifier() noexcept(false) override;

  /// The frame that owns the modifier.
  ///
  /// :return: the frame
  /// :rtype: Frame
  Frame* FrameGet() const;
  /// The modifier's result: the frame's transmit counters with a count per
  /// frame size, created and fetched ("Frame.GetFrameSizeModifierResult") on
  /// the first call and kept as long as the modifier.
  ///
  /// :return: the result
  /// :rtype: FrameSizeModifierResultSnapshot
  /// :raises ConfigError: the server refused the request; nothing is kept.
  FrameSizeModifierResultSnapshot* ResultGet();

  // The result when ResultGet has created it, else null (borrowed).
  FrameSizeModifierResultSnapshot* ResultFind() const;

 protected:
  // A modifier named `name` under `frame`.
  FrameSizeModifier(Frame* frame, std::string name);

  // Detail::CheckFrameSize, signed, against the port of the frame's stream.
  void CheckFrameSize(int64_t size) const;

  // Releases the result. Sends nothing. Returns true.
  bool Finalize() override;

 private:
  Frame* frame_;
  ChildObject<FrameSizeModifierResultSnapshot> result_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_SIZE_MODIFIER_H_
