#ifndef TRELLIMOND_API_BASE_LIVE_REFERENCE_H_
#define TRELLIMOND_API_BASE_LIVE_REFERENCE_H_

// A borrowed reference to a tree object that knows whether the object still
// lives: it keeps the object's address and instance id and asks the registry
// of live objects, so a destroyed object, or another object later built at
// the same address, is never taken for the referenced one. For holders that
// do not own what they point to (script handles, members of a group).
//
// Thread-safety: as CountedInstance (caller's thread only).

#include <cstdint>

#include "api/base/counted_instance.h"

namespace API {

template <class T>
class LiveReference {
 public:
  LiveReference() = default;
  // Refers to `object` (may be null), which must be alive now.
  explicit LiveReference(T* object) : object_(object), id_(object != nullptr ? object->InstanceIdGet() : 0) {}

  // The object while it lives, null once it has been destroyed (or for an
  // empty reference).
  T* get() const { return alive() ? object_ : nullptr; }

  // True while the referenced object lives.
  bool alive() const { return object_ != nullptr && CountedInstance::IsAlive(object_, id_); }

  // The address held, alive or not: for comparisons only, never to be
  // dereferenced without alive().
  const T* address() const { return object_; }

 private:
  T* object_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_LIVE_REFERENCE_H_
