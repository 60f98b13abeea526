#ifndef TRELLIMOND_API_BASE_CAPABILITY_VALUE_H_
#define TRELLIMOND_API_BASE_CAPABILITY_VALUE_H_

// The typed value of a Capability: a boolean, an integer or a text. Built
// locally from a capability record; it stands for no remote object and
// sends no command. Its object name is "Capability.Value".
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <ostream>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace API {
class CapabilityValue;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::CapabilityValue, "class API::CapabilityValue")

namespace API {

class CapabilityValue : public AbstractObject, public proxy::Proxiable<CapabilityValue> {
  TRELLIMOND_OBJECT_TYPE(CapabilityValue)

 public:
  enum Type : int { Boolean = 0, Integer = 1, String = 2 };

  // A value of type Boolean, Integer or String, child of `parent` (as a
  // rule the Capability).
  CapabilityValue(MetaData* parent, bool value);
  CapabilityValue(MetaData* parent, int64_t value);
  CapabilityValue(MetaData* parent, std::string value);
  // A text literal is a String, never a Boolean.
  CapabilityValue(MetaData* parent, const char* value) : CapabilityValue(parent, std::string(value)) {}

  // The value's type as its number (0, 1 or 2).
  Type TypeGet() const { return valueType; }

  // The boolean. Throws BadCastException (a TechnicalError) with the info
  // "Capability value is not a boolean!" for any other type.
  bool BooleanGet() const;
  // The integer; a Boolean gives 1 or 0. Throws BadCastException with the
  // info "Capability value is not an integer!" for a String.
  int64_t IntegerGet() const;
  // A copy of the text. Throws BadCastException with the info "Capability
  // value is not a string!" for any other type.
  std::string StringGet() const;

 protected:
  // Registers "Value" and "Type"; returns true.
  bool Initialize() override;
  // Nothing to undo; returns true.
  bool Finalize() override;

 private:
  // "yes" or "no", the integer in decimal, or the text itself.
  std::string ValueText() const;

  Type valueType;
  bool booleanValue = false;
  int64_t integerValue = 0;
  std::string textValue;
};

// "Boolean", "Integer" or "String"; any other number as "Unknown capability
// value type " and the number in decimal.
std::ostream& operator<<(std::ostream& out, CapabilityValue::Type type);

}  // namespace API

#endif  // TRELLIMOND_API_BASE_CAPABILITY_VALUE_H_
