/*
 * Holds the two checks that the stream-level size modifiers run before they push values into
 * frames.
 */
#include "api/tx/size_modifier.h"

#include <limits>
#include <string>
#include <utility>

#include "api/base/private_exceptions.h"
#include "api/tx/frame_size_modifier.h"
#include "api/tx/stream.h"

namespace API {

SizeModifier::SizeModifier(Stream* stream, std::string name, ModifierType type)
    : AbstractModifier(stream, std::move(name), type) {}

SizeModifier::~SizeModifier() noexcept(false) = default;

void SizeModifier::CheckFrameSize(int64_t size) const {
  // The comparison is unsigned, so a negative size counts as above the port's maximum.
  Detail::CheckFrameSize(*GetTrellimondStream()->PortGet(), size, Detail::SizeComparison::kUnsigned);
}

int32_t SizeModifier::FrameValue(int64_t value) {
  // For example, 2147483647 passes, while 2147483648 and -2147483649 throw.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw PrivateExceptions::OutOfRange(std::to_string(value));
  }
  return static_cast<int32_t>(value);
}

}  // namespace API
