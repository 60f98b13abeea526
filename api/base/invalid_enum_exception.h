#ifndef TRELLIMOND_API_BASE_INVALID_ENUM_EXCEPTION_H_
#define TRELLIMOND_API_BASE_INVALID_ENUM_EXCEPTION_H_

// InvalidEnumException<E>: a number that is no value of the enumeration E.
// It stands beside the API::Exception family (it derives from
// RemoteException directly): no public name, no catalogue message. Its
// what() is "localhost", TAB, "InvalidEnumException", TAB and the info, the
// info being E's qualified name, ": " and the number in decimal, for example
// "API::LinkType: 7". E's name comes from its TRELLIMOND_TYPE_NAME
// declaration.
//
// Thread-safety: a value type.

#include <cstdint>
#include <string>
#include <type_traits>

#include "api/base/type_name.h"
#include "rpc/remote_exception.h"

namespace API {

template <class E>
class InvalidEnumException : public RemoteException {
  static_assert(std::is_enum_v<E>, "InvalidEnumException is raised for enumerations");

 public:
  static constexpr const char* kName = "InvalidEnumException";

  // `value` is the offending number (the enumeration's underlying integer).
  explicit InvalidEnumException(int64_t value) : RemoteException("localhost", kName, InfoText(value)) {}
  // The same for a value held in the enumeration's own type.
  explicit InvalidEnumException(E value)
      : InvalidEnumException(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value))) {}

 private:
  static std::string InfoText(int64_t value) {
    std::string text(Detail::QualifiedTypeName<E>());
    return text.append(": ").append(std::to_string(value));
  }
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_INVALID_ENUM_EXCEPTION_H_
