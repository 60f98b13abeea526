#ifndef TRELLIMOND_API_BASE_COUNTED_INSTANCE_H_
#define TRELLIMOND_API_BASE_COUNTED_INSTANCE_H_

// An object's entry in the process-wide registry of live objects. Every
// instance gets a sequential id at construction; the registry maps the
// address of each live instance to its id, so that a handle holding (address,
// id) can tell cheaply whether its object still lives, even when the address
// has since been reused by another object.
//
// At process exit the registry reports the objects still alive on the error
// stream: a line break, "*** Leaks detected! ***", one line per object in
// ascending address order (address, one blank, qualified type name), and a
// line break; nothing when no object is left.
//
// Lifetime at exit: the registry is never destroyed. The report is written
// by the destructor of a function-local static guard that is created when
// the library is loaded (and touched again by every constructor and
// destructor before they change the registry), so it is created after the
// registry and destroyed before it. Function-local statics created later,
// such as the holder of the root object, are destroyed before the guard:
// the tree they own is finalised before the report is written, and only
// objects that nothing released appear in it.
//
// Thread-safety: not thread-safe; objects are created and destroyed, and
// IsAlive is asked, in the caller's thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace API {

class CountedInstance {
 public:
  // Registers this instance under the next sequential id (the first is 1).
  CountedInstance();
  CountedInstance(const CountedInstance&) = delete;
  CountedInstance& operator=(const CountedInstance&) = delete;
  // Removes this instance from the registry. May be overridden by
  // destructors that throw (see AbstractObject).
  virtual ~CountedInstance() noexcept(false);

  // The id given at construction; no two instances of one process share it.
  uint64_t InstanceIdGet() const { return instance_id_; }

  // The qualified name of the object's class, without the run-time form's
  // first word (API::TrellimondPort), as the leak report prints it.
  virtual std::string_view InstanceTypeNameGet() const = 0;

  // True when `instance` is registered under `id`: the object constructed
  // with that id has not been destroyed. No member of `instance` is read, so
  // the address of a destroyed object may be passed (converted to this base
  // along non-virtual bases, which reads no memory either).
  static bool IsAlive(const CountedInstance* instance, uint64_t id);

  // True when a live instance is registered at `instance`, whatever its id:
  // for a caller that kept only the address (the Python binding's handles),
  // which must then confirm the dynamic type before it trusts the object.
  static bool IsRegistered(const CountedInstance* instance);

  // The number of live instances.
  static size_t LiveCountGet();

 private:
  const uint64_t instance_id_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_COUNTED_INSTANCE_H_
