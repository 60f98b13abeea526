#ifndef TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_RANDOM_H_
#define TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_RANDOM_H_

// The field modifier that gives a field of a frame random values between a
// minimum and a maximum. Created with "FrameModifier.AddRandomFieldModifier",
// then its offset, length, minimum and maximum are read, in this order.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/frame_field_modifier.h"

namespace API {
class FrameFieldModifierRandom;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameFieldModifierRandom, "class API::FrameFieldModifierRandom")

namespace API {

/// The field modifier of a frame that gives the field random values from
/// MinimumGet to MaximumGet. Its values are read from the server when it is
/// created; the server may adjust the bounds when one is set, so each of
/// these setters reads both back and keeps what the server reports.
class FrameFieldModifierRandom : public FrameFieldModifier, public proxy::Proxiable<FrameFieldModifierRandom> {
  TRELLIMOND_OBJECT_TYPE(FrameFieldModifierRandom)

 public:
  // Creates the server's modifier of `frame` (its parent) and reads its
  // values. Throws UnsupportedFeature "Frame Field Modifiers" (nothing sent)
  // when the server offers no such modifiers, and what the commands throw;
  // a modifier the server created is destroyed again then. Only frames
  // construct it.
  explicit FrameFieldModifierRandom(Frame* frame);
  ~FrameFieldModifierRandom() noexcept(false) override;

  /// The lowest value of the field, as the server reported it last.
  ///
  /// :return: the value
  /// :rtype: int
  int64_t MinimumGet() const;
  /// Sets the lowest value ("FrameModifier.SetFieldModifierMinimumValue"),
  /// then reads back and keeps the minimum and the maximum.
  ///
  /// :param minimum: the value
  /// :raises ConfigError: the server refused the value; the kept values stay.
  void MinimumSet(int64_t minimum);
  /// The highest value of the field, as the server reported it last.
  ///
  /// :return: the value
  /// :rtype: int
  int64_t MaximumGet() const;
  /// Sets the highest value ("FrameModifier.SetFieldModifierMaximumValue"),
  /// then reads back and keeps the minimum and the maximum.
  ///
  /// :param maximum: the value
  /// :raises ConfigError: the server refused the value; the kept values stay.
  void MaximumSet(int64_t maximum);

 protected:
  // Registers "Offset", "Length", "Minimum value" and "Maximum value".
  // Returns true.
  bool Initialize() override;

 private:
  // Reads the minimum and the maximum, then keeps them.
  void ValuesReadBack();

  int64_t minimum_ = 0;
  int64_t maximum_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_RANDOM_H_
