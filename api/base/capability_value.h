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

/// The typed value of a Capability: a boolean, an integer or a text. Its
/// capability creates and owns it; scripts only borrow it.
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

  /// The type of the value, which says which getter reads it.
  ///
  /// :return: CapabilityValue_Type_BOOLEAN (0), CapabilityValue_Type_INTEGER
  ///     (1) or CapabilityValue_Type_STRING (2)
  /// :rtype: int
  Type TypeGet() const { return valueType; }

  /// The value of a boolean capability.
  ///
  /// :return: the boolean
  /// :rtype: bool
  /// :raises TechnicalError: "BadCastException: Capability value is not a
  ///     boolean!" for a value of another type
  bool BooleanGet() const;
  /// The value of an integer capability; a boolean one reads as 1 or 0.
  ///
  /// :return: the integer
  /// :rtype: int
  /// :raises TechnicalError: "BadCastException: Capability value is not an
  ///     integer!" for a text value
  int64_t IntegerGet() const;
  /// The value of a text capability.
  ///
  /// :return: a copy of the text
  /// :rtype: str
  /// :raises TechnicalError: "BadCastException: Capability value is not a
  ///     string!" for a value of another type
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

/// Writes the name of a capability value type to a C++ output stream:
/// "Boolean", "Integer" or "String", any other number as "Unknown capability
/// value type " and the number. Descriptions print the type this way. No
/// Python object converts to a C++ stream, so from Python the call answers
/// NotImplemented.
///
/// :param out: the C++ stream to write to
/// :param type: the type, a CapabilityValue_Type_* constant
/// :return: `out` in C++; NotImplemented from Python
/// :rtype: std::ostream
std::ostream& operator<<(std::ostream& out, CapabilityValue::Type type);

}  // namespace API

#endif  // TRELLIMOND_API_BASE_CAPABILITY_VALUE_H_
