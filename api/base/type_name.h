#ifndef TRELLIMOND_API_BASE_TYPE_NAME_H_
#define TRELLIMOND_API_BASE_TYPE_NAME_H_

// The names by which the system prints its types in messages and log
// records: the run-time form "class API::TrellimondPort", "enum
// API::LinkType", "struct ...", of which the texts keep what follows the
// first blank. They are written out once per type rather than taken from
// the compiler's type information, whose form differs between compilers.
//
// Thread-safety: compile-time constants.

#include <string>
#include <string_view>

namespace API {
namespace Detail {

// Specialised for every type whose name the library prints, through
// TRELLIMOND_TYPE_NAME.
template <class T>
struct TypeName;

// The qualified name: the run-time form without its first word.
template <class T>
std::string_view QualifiedTypeName() {
  const std::string_view full = TypeName<T>::kRunTime;
  const size_t blank = full.find(' ');
  return blank == std::string_view::npos ? full : full.substr(blank + 1);
}

}  // namespace Detail
}  // namespace API

// Declares the run-time form of a type, e.g.
// TRELLIMOND_TYPE_NAME(API::TrellimondPort, "class API::TrellimondPort").
// Use at global scope, after the type has been declared.
#define TRELLIMOND_TYPE_NAME(Type, RunTimeName)           \
  template <>                                             \
  struct API::Detail::TypeName<Type> {                    \
    static constexpr const char* kRunTime = RunTimeName; \
  };

#endif  // TRELLIMOND_API_BASE_TYPE_NAME_H_
