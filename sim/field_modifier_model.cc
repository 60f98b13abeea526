#include "sim/field_modifier_model.h"

#include <algorithm>
#include <limits>
#include <string>

#include "rpc/remote_errors.h"
#include "sim/seeded_random.h"

namespace sim {

namespace remote = Quorvane::Communication;

// Holds the generator kind and seed; the field bounds and the step are set afterwards through the
// setters.
FieldModifierModel::FieldModifierModel(Kind kind, uint64_t seed) : kind_(kind), seed_(seed) {}

int64_t FieldModifierModel::fieldMaximum(int32_t length) const {
  // Values travel as INT64, so an 8-byte field holds what INT64 holds.
  if (length >= kMaximumLength) return std::numeric_limits<int64_t>::max();
  // For example, length 2 gives (1 << 16) - 1 = 65535.
  return (int64_t{1} << (8 * length)) - 1;
}

void FieldModifierModel::checkValue(int64_t value, const char* what) const {
  if (value < 0 || value > fieldMaximum(length_)) {
    throw remote::InvalidConfig(std::string(what) + " " + std::to_string(value) + " does not fit a field of " +
                                std::to_string(length_) + " bytes");
  }
}

void FieldModifierModel::setOffset(int32_t offset) {
  // Offsets from 0 up to kFirstOffset are refused with UnsupportedConfig, before the general range
  // check runs.
  if (offset >= 0 && offset < kFirstOffset) {
    throw remote::UnsupportedConfig("Offset " + std::to_string(offset) +
                                    ": a field modifier cannot change the destination address");
  }
  // The upper bound depends on the current length, so the field must end within kLastByte.
  if (offset < 0 || offset > kLastByte - length_) {
    throw remote::InvalidConfig("Offset " + std::to_string(offset) + " is outside [" + std::to_string(kFirstOffset) +
                                ", " + std::to_string(kLastByte - length_) + "]");
  }
  offset_ = offset;
}

void FieldModifierModel::setLength(int32_t length) {
  if (length < 1 || length > kMaximumLength || offset_ + length > kLastByte) {
    throw remote::InvalidConfig("Field length " + std::to_string(length) + " is outside [1, " +
                                std::to_string(std::min(kMaximumLength, kLastByte - offset_)) + "]");
  }
  length_ = length;
  // Lowering each bound to the new field maximum keeps minimum ≤ initial ≤ maximum, because taking
  // the minimum with the same top preserves their order.
  const int64_t top = fieldMaximum(length);
  minimum_ = std::min(minimum_, top);
  maximum_ = std::min(maximum_, top);
  initial_ = std::min(initial_, top);
}

void FieldModifierModel::setInitial(int64_t value) {
  checkValue(value, "Initial value");
  // An initial value outside the bounds is clamped into them instead of being refused.
  initial_ = std::clamp(value, minimum_, maximum_);
}

void FieldModifierModel::setMinimum(int64_t value) {
  checkValue(value, "Minimum value");
  minimum_ = value;
  // A minimum above the maximum pulls the maximum up. For example, with min 0, max 10 and initial
  // 5, setMinimum(20) leaves min, max and initial all at 20.
  maximum_ = std::max(maximum_, value);
  initial_ = std::clamp(initial_, minimum_, maximum_);
}

void FieldModifierModel::setMaximum(int64_t value) {
  checkValue(value, "Maximum value");
  maximum_ = value;
  minimum_ = std::min(minimum_, value);
  initial_ = std::clamp(initial_, minimum_, maximum_);
}

// Any step is accepted, including 0 and negative values; valueOf and period handle both.
void FieldModifierModel::setStep(int64_t step) { step_ = step; }

uint64_t FieldModifierModel::valueOf(int64_t k) const {
  // 128-bit arithmetic keeps maximum - minimum + 1 and k * step from overflowing.
  const __int128 range = static_cast<__int128>(maximum_) - minimum_ + 1;
  if (kind_ == Kind::Random) {
    const uint64_t draw = SeededRandom::at(seed_, static_cast<uint64_t>(k % kRandomCycle));
    return static_cast<uint64_t>(minimum_ + static_cast<__int128>(draw) % range);
  }
  // For example, min 10, max 19, initial 12, step -3 and k 2 give range 10 and (2 - 6) % 10 = -4.
  // That becomes 6, so the value is 16.
  __int128 position = (static_cast<__int128>(initial_) - minimum_ + static_cast<__int128>(k) * step_) % range;
  if (position < 0) position += range;
  return static_cast<uint64_t>(minimum_ + position);
}

int64_t FieldModifierModel::period() const {
  // A random field of a single value repeats every time; any other random field repeats after
  // kRandomCycle values.
  if (kind_ == Kind::Random) return minimum_ == maximum_ ? 1 : kRandomCycle;
  // The values run through range / gcd(range, |step|) positions.
  const auto range = static_cast<unsigned __int128>(static_cast<__int128>(maximum_) - minimum_ + 1);
  const auto step = static_cast<unsigned __int128>(step_ < 0 ? -static_cast<__int128>(step_) : step_) % range;
  unsigned __int128 a = range;
  unsigned __int128 b = step;
  while (b != 0) {
    const unsigned __int128 rest = a % b;
    a = b;
    b = rest;
  }
  // For example, range 10 and step 4 give gcd 2 and a period of 5. A step of 0 gives gcd 10 and a
  // period of 1.
  const unsigned __int128 period = range / a;
  constexpr auto kMaximum = static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max());
  return static_cast<int64_t>(period > kMaximum ? kMaximum : period);
}

}  // namespace sim
