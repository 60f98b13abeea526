/*
 * Stores one capability value under a type tag that the matching constructor sets, and reads it
 * back through getters that check the tag. Descriptions print the value and the type's name.
 */
#include "api/base/capability_value.h"

#include <utility>

#include "api/base/private_exceptions.h"

namespace API {

namespace {
constexpr const char kObjectName[] = "Capability.Value";
}  // namespace

CapabilityValue::CapabilityValue(MetaData* parent, bool value)
    : AbstractObject(parent, kObjectName), valueType(Boolean), booleanValue(value) {}

CapabilityValue::CapabilityValue(MetaData* parent, int64_t value)
    : AbstractObject(parent, kObjectName), valueType(Integer), integerValue(value) {}

CapabilityValue::CapabilityValue(MetaData* parent, std::string value)
    : AbstractObject(parent, kObjectName), valueType(String), textValue(std::move(value)) {}

bool CapabilityValue::BooleanGet() const {
  if (valueType != Boolean) throw PrivateExceptions::BadCastException(std::string("Capability value is not a boolean!"));
  return booleanValue;
}

int64_t CapabilityValue::IntegerGet() const {
  if (valueType == Integer) return integerValue;
  // Only a boolean widens: true reads as 1 and false as 0. Text never converts.
  if (valueType == Boolean) return booleanValue ? 1 : 0;
  throw PrivateExceptions::BadCastException(std::string("Capability value is not an integer!"));
}

std::string CapabilityValue::StringGet() const {
  if (valueType != String) throw PrivateExceptions::BadCastException(std::string("Capability value is not a string!"));
  return textValue;
}

bool CapabilityValue::Initialize() {
  // The lambda captures this object, so "Value" prints ValueText's form: Integer 42 prints "42"
  // and Boolean true prints "yes".
  AttributeRegister("Value", [this] { return ValueText(); });
  // "Type" goes through ToString's stream path and the operator below, so Integer prints
  // "Integer", not 1.
  AttributeRegister("Type", &CapabilityValue::TypeGet);
  return true;
}

bool CapabilityValue::Finalize() { return true; }

std::string CapabilityValue::ValueText() const {
  switch (valueType) {
    case Boolean:
      return booleanValue ? "yes" : "no";
    case Integer:
      return std::to_string(integerValue);
    case String:
      return textValue;
  }
  // Reached only when `valueType` holds a number outside the three tags.
  return "Unsupported type";
}

std::ostream& operator<<(std::ostream& out, CapabilityValue::Type type) {
  switch (type) {
    case CapabilityValue::Boolean:
      return out << "Boolean";
    case CapabilityValue::Integer:
      return out << "Integer";
    case CapabilityValue::String:
      return out << "String";
  }
  return out << "Unknown capability value type " << static_cast<int>(type);
}

}  // namespace API
