#ifndef TRELLIMOND_API_BASE_ADAPTOR_H_
#define TRELLIMOND_API_BASE_ADAPTOR_H_

// The function stored for one printable attribute: it calls a getter and
// turns the getter's result into text with ToString.
//
// Thread-safety: as the object whose attribute it prints (caller's thread).

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "api/base/meta_data.h"

namespace API {
namespace Detail {

// True for value types with a text form of their own, a `toString()` member
// (DataSize, Duration and DataRate print "1.50 KiB", "1.50ms", ...).
template <class T, class = void>
struct HasOwnTextForm : std::false_type {};
template <class T>
struct HasOwnTextForm<T, std::void_t<decltype(std::declval<const T&>().toString())>> : std::true_type {};

// The text of `value`: texts unchanged; a type's own text form where it has
// one; otherwise what the value writes into a text stream with the stream's
// default formatting, so integers of every width (8-bit ones too) print in
// decimal and enumerations through their stream operators (ResultDataType
// prints "Cumulative").
template <class T>
std::string ToString(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (HasOwnTextForm<T>::value) {
    return value.toString();
  } else if constexpr (std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) {
    return std::to_string(static_cast<int>(value));
  } else {
    std::ostringstream text;
    text << value;
    return text.str();
  }
}

// The class of a member function pointer.
template <class F>
struct MemberClass {};
template <class R, class C>
struct MemberClass<R (C::*)()> {
  using type = C;
};
template <class R, class C>
struct MemberClass<R (C::*)() const> {
  using type = C;
};
template <class R, class C>
struct MemberClass<R (C::*)() noexcept> {
  using type = C;
};
template <class R, class C>
struct MemberClass<R (C::*)() const noexcept> {
  using type = C;
};

// Wraps a getter F: either a member function without arguments of the
// object's class, called on `object` reached through a checked downcast
// (std::bad_cast when the object is not of that class), or any callable
// without arguments, which captures what it needs and ignores `object`.
template <class F>
class Adaptor {
 public:
  Adaptor(MetaData* object, F getter) : object_(object), getter_(std::move(getter)) {}

  // The getter's result as text; throws what the getter throws.
  std::string operator()() const {
    if constexpr (std::is_member_function_pointer_v<F>) {
      using Class = typename MemberClass<F>::type;
      auto* target = dynamic_cast<Class*>(object_);
      if (target == nullptr) throw std::bad_cast();
      return Text((target->*getter_)());
    } else {
      return Text(getter_());
    }
  }

 private:
  template <class R>
  static std::string Text(const R& result) {
    return ToString<std::decay_t<R>>(result);
  }

  MetaData* object_;
  F getter_;
};

}  // namespace Detail
}  // namespace API

#endif  // TRELLIMOND_API_BASE_ADAPTOR_H_
