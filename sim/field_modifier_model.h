#ifndef TRELLIMOND_SIM_FIELD_MODIFIER_MODEL_H_
#define TRELLIMOND_SIM_FIELD_MODIFIER_MODEL_H_

// A field modifier of a modelled frame: a field of `length` bytes (1 to 8)
// at `offset` from the start of the frame, written big-endian into every
// transmission. Its values lie in [minimum, maximum], unsigned numbers that
// fit the field. An incremental modifier writes `initial` into transmission
// 0 and adds `step` (which may be negative) for each following one, wrapping
// around within [minimum, maximum]; a random modifier writes uniform values
// of [minimum, maximum] drawn from its seed as a cycle of kRandomCycle
// values that repeats. Transmission k counts from the start of the run.
//
// The server adjusts what a client sets so that the settings stay
// consistent, and a client reads them back: a new minimum above the maximum
// raises the maximum with it (and a new maximum below the minimum lowers the
// minimum), the initial value is kept within [minimum, maximum], and a
// shorter field brings every value within its range. Values that the field
// cannot hold, lengths outside [1, 8] and fields that would reach into the
// destination address (the switch forwards by each frame's own destination)
// are refused with the server's errors.
//
// Thread-safety: a value type.

#include <cstdint>

namespace sim {

class FieldModifierModel {
 public:
  enum class Kind { Incremental, Random };

  static constexpr int64_t kRandomCycle = 1024;
  // The destination address, which no modifier may change.
  static constexpr int32_t kFirstOffset = 6;
  static constexpr int32_t kLastByte = 8192;  // offset + length at most this
  static constexpr int32_t kMaximumLength = 8;

  // The defaults: the 16-bit field at offset 18 (the identification of an
  // IPv4 header after an Ethernet header) from 0 to 65535, step 1.
  FieldModifierModel(Kind kind, uint64_t seed);

  Kind kind() const { return kind_; }
  int32_t offset() const { return offset_; }
  int32_t length() const { return length_; }
  int64_t initial() const { return initial_; }
  int64_t minimum() const { return minimum_; }
  int64_t maximum() const { return maximum_; }
  int64_t step() const { return step_; }

  // Setters throw InvalidConfig (UnsupportedConfig for an offset into the
  // destination address) and leave the modifier unchanged then.
  void setOffset(int32_t offset);
  void setLength(int32_t length);
  void setInitial(int64_t value);
  void setMinimum(int64_t value);
  void setMaximum(int64_t value);
  void setStep(int64_t step);

  // The value written into transmission k (>= 0).
  uint64_t valueOf(int64_t k) const;
  // Transmissions after which the values repeat.
  int64_t period() const;

 private:
  // The largest value the field holds.
  int64_t fieldMaximum(int32_t length) const;
  void checkValue(int64_t value, const char* what) const;

  Kind kind_;
  uint64_t seed_;
  int32_t offset_ = 18;
  int32_t length_ = 2;
  int64_t initial_ = 0;
  int64_t minimum_ = 0;
  int64_t maximum_ = 65535;
  int64_t step_ = 1;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_FIELD_MODIFIER_MODEL_H_
