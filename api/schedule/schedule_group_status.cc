/*
 * Turns a ScheduleGroupStatus into the name its description prints, by indexing a table with the
 * enum's number.
 */
#include "api/schedule/schedule_group_status.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "api/base/invalid_enum_exception.h"

namespace API {

namespace {

// Indexed by value.
constexpr std::array<std::string_view, 5> kStatusNames = {"configure", "prepared", "started", "stopped", "error"};

}  // namespace

std::string ConvertScheduleGroupStatusToString(ScheduleGroupStatus status) {
  const int number = static_cast<int>(status);
  // Both bounds are checked: 2 gives "started", while -1 or 5 throw InvalidEnumException.
  if (number < 0 || static_cast<size_t>(number) >= kStatusNames.size()) {
    throw InvalidEnumException<ScheduleGroupStatus>(status);
  }
  return std::string(kStatusNames[static_cast<size_t>(number)]);
}

}  // namespace API
