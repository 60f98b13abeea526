#ifndef TRELLIMOND_API_SCHEDULE_SCHEDULE_TYPE_H_
#define TRELLIMOND_API_SCHEDULE_SCHEDULE_TYPE_H_

// The identity of a schedule class, as SchedulableObject::ScheduleAdd<T>
// hands it to the owner's factory: two identities are equal exactly when
// they name the same class, and each prints as its class's qualified name
// ("API::IGMPJoin"), taken from the class's TRELLIMOND_TYPE_NAME
// declaration. Neither needs the compiler's run-time type information.
//
// Thread-safety: a value type of compile-time constants.

#include <string_view>

#include "api/base/type_name.h"

namespace API {

class ScheduleType {
 public:
  // The identity of class T, which must have a TRELLIMOND_TYPE_NAME.
  template <class T>
  static ScheduleType Of() {
    return ScheduleType(&kKey<T>, Detail::QualifiedTypeName<T>());
  }

  // True when this identity names class T.
  template <class T>
  bool Is() const {
    return key_ == &kKey<T>;
  }

  // The class's qualified name, valid for the whole run.
  std::string_view NameGet() const { return name_; }

  friend bool operator==(const ScheduleType& a, const ScheduleType& b) { return a.key_ == b.key_; }
  friend bool operator!=(const ScheduleType& a, const ScheduleType& b) { return a.key_ != b.key_; }

 private:
  // One object per class; its address is the identity. Inline, so every
  // translation unit sees the same one.
  template <class T>
  static constexpr char kKey = 0;

  ScheduleType(const char* key, std::string_view name) : key_(key), name_(name) {}

  const char* key_;
  std::string_view name_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SCHEDULE_SCHEDULE_TYPE_H_
