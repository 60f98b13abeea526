#ifndef TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_INCREMENTAL_H_
#define TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_INCREMENTAL_H_

// The field modifier that counts a field of a frame from an initial value
// between a minimum and a maximum in steps. Created with
// "FrameModifier.AddIncrementalFieldModifier", then its offset, length,
// initial value, minimum, maximum and step are read, in this order.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/frame_field_modifier.h"

namespace API {
class FrameFieldModifierIncremental;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameFieldModifierIncremental, "class API::FrameFieldModifierIncremental")

namespace API {

/// The field modifier of a frame that counts the field from InitialValueGet
/// in steps of StepGet (negative steps count down) between MinimumGet and
/// MaximumGet. Its values are read from the server when it is created; the
/// server may adjust the initial value, the minimum and the maximum when
/// one of them is set, so each of these setters reads all three back and
/// keeps what the server reports.
class FrameFieldModifierIncremental : public FrameFieldModifier,
                                      public proxy::Proxiable<FrameFieldModifierIncremental> {
  TRELLIMOND_OBJECT_TYPE(FrameFieldModifierIncremental)

 public:
  // Creates the server's modifier of `frame` (its parent) and reads its
  // values. Throws UnsupportedFeature "Frame Field Modifiers" (nothing sent)
  // when the server offers no such modifiers, and what the commands throw;
  // a modifier the server created is destroyed again then. Only frames
  // construct it.
  explicit FrameFieldModifierIncremental(Frame* frame);
  ~FrameFieldModifierIncremental() noexcept(false) override;

  /// The value the field starts with when the stream starts, as the server
  /// reported it last.
  ///
  /// :return: the value
  /// :rtype: int
  int64_t InitialValueGet() const;
  /// Sets the initial value ("FrameModifier.SetFieldModifierInitialValue"),
  /// then reads back the initial value, the minimum and the maximum and
  /// keeps them. At the stream's start the server uses the nearer bound for
  /// an initial value outside [minimum, maximum].
  ///
  /// :param initial: the value
  /// :raises ConfigError: the server refused the value; the kept values stay.
  void InitialValueSet(int64_t initial);
  /// The lowest value of the field, as the server reported it last.
  ///
  /// :return: the value
  /// :rtype: int
  int64_t MinimumGet() const;
  /// Sets the lowest value ("FrameModifier.SetFieldModifierMinimumValue"),
  /// then reads back and keeps the initial value, the minimum and the
  /// maximum.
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
  /// then reads back and keeps the initial value, the minimum and the
  /// maximum.
  ///
  /// :param maximum: the value
  /// :raises ConfigError: the server refused the value; the kept values stay.
  void MaximumSet(int64_t maximum);
  /// The amount added at each change of the field, as last accepted.
  ///
  /// :return: the step
  /// :rtype: int
  int64_t StepGet() const;
  /// Sets the amount added at each change, negative to count down
  /// ("FrameModifier.SetFieldModifierValueStep"); kept once the server
  /// accepted it (the server refuses 0).
  ///
  /// :param step: the step
  /// :raises ConfigError: the server refused the value; the kept one stays.
  void StepSet(int64_t step);

 protected:
  // Registers "Offset", "Length", "Initial value", "Minimum value",
  // "Maximum value" and "Step". Returns true.
  bool Initialize() override;

 private:
  // Reads the initial value, the minimum and the maximum, then keeps them.
  void ValuesReadBack();

  int64_t initial_ = 0;
  int64_t minimum_ = 0;
  int64_t maximum_ = 0;
  int64_t step_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_INCREMENTAL_H_
