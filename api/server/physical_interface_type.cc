/*
 * Converts between PhysicalInterfaceType values and their texts through one name table whose
 * positions are the enumeration's values, so both directions stay in step.
 */
#include "api/server/physical_interface_type.h"

#include <array>

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "rpc/util.h"

namespace API {

namespace {

// Indexed by the enumeration's value.
constexpr std::array<const char*, 3> kTypeNames = {"trunk", "nontrunk", "usb"};

}  // namespace

std::string ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType type) {
  const auto index = static_cast<size_t>(type);
  // Negative values are refused before the table is indexed; a value of 3 fails the size check,
  // because the table holds three names.
  if (type < 0 || index >= kTypeNames.size()) throw InvalidEnumException<PhysicalInterfaceType>(type);
  return kTypeNames[index];
}

PhysicalInterfaceType ParsePhysicalInterfaceType(const std::string& text) {
  const std::string lowered = Quorvane::Util::ToLower(text);
  for (size_t i = 0; i < kTypeNames.size(); ++i) {
    // The lowered text is compared, but the error keeps the text as given.
    if (lowered == kTypeNames[i]) return static_cast<PhysicalInterfaceType>(i);
  }
  throw PrivateExceptions::ParseEnumException("PhysicalInterfaceType: " + text);
}

}  // namespace API
