#ifndef TRELLIMOND_API_BASE_CHILD_OBJECT_H_
#define TRELLIMOND_API_BASE_CHILD_OBJECT_H_

// ChildObject<T>: the holder through which a parent owns one child, the
// object and its shared owner, whose deleter (ChildObject::Finalize) logs
// "Finalizing ", finalises the child on the server and deletes it, logging
// and swallowing every error. Parents keep a list of holders per kind of
// child, or a single holder for a child that exists at most once; the raw
// pointers they hand out are borrowed and valid until the holder goes.
//
// The helpers below are the patterns every parent follows:
//   CreateChild<Port>(ports_, this, ...)   construct, hold, initialise, append
//   RemoveChild(ports_, port)               erase the holder of `port`
//   ReleaseChildren(ports_)                 release all, front to back
//
// Thread-safety: not thread-safe; holders belong to the caller's thread.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"

namespace API {

template <class T>
class ChildObject;

// How a deleter names its holder in log records: "API::ChildObject<class
// API::Stream>", or with the pointer suffix " *", as the port's children do.
enum class ChildObjectLogName { kHolder, kHolderPointer };

namespace Detail {

// The run-time form "class API::ChildObject<" + T's run-time form + ">",
// composed at compile time so that it needs no storage that exit could
// destroy.
template <size_t N>
struct ComposedName {
  char text[N] = {};
};

template <class T>
constexpr auto ComposeChildObjectName() {
  constexpr std::string_view kPrefix = "class API::ChildObject<";
  constexpr std::string_view kInner = TypeName<T>::kRunTime;
  ComposedName<kPrefix.size() + kInner.size() + 2> name;
  size_t at = 0;
  for (char c : kPrefix) name.text[at++] = c;
  for (char c : kInner) name.text[at++] = c;
  name.text[at] = '>';
  return name;
}

template <class T>
inline constexpr auto kChildObjectName = ComposeChildObjectName<T>();

// The holders' texts, the deleter's steps and the ": value not set." error,
// shared by all holder types.
class ChildFinalizer {
 public:
  // The deleter's steps for `object` (may be null), named `holder_name`
  // (the holder's qualified type name), with " *" appended when
  // `log_name` asks for it: log "Finalizing " at level 0, finalise, delete;
  // every exception is logged and swallowed.
  static void Finalize(AbstractObject* object, std::string_view holder_name, ChildObjectLogName log_name) noexcept;

  // REQUIRES: `object` not yet initialised. Calls its initialise step.
  static void Initialize(AbstractObject* object) { object->Initialize(); }
};

// Throws std::runtime_error `type_name` + ": value not set.".
[[noreturn]] void ThrowValueNotSet(std::string_view type_name);

}  // namespace Detail

template <class T>
struct Detail::TypeName<ChildObject<T>> {
  static constexpr const char* kRunTime = kChildObjectName<T>.text;
};

template <class T>
class ChildObject {
 public:
  ChildObject() = default;

  // Takes ownership of `object`, newly constructed and not yet initialised,
  // under a new shared owner whose deleter is Finalize (named as `log_name`
  // says); calls its initialise step; then holds it, releasing what the
  // holder held before. When initialising throws, the new owner is released
  // at once (the object is finalised and deleted), the holder keeps what it
  // held, and the error propagates.
  void reset(T* object, ChildObjectLogName log_name = ChildObjectLogName::kHolder) {
    std::shared_ptr<T> owner(object, log_name == ChildObjectLogName::kHolder ? &Finalize : &FinalizeAsPointer);
    if (object != nullptr) Detail::ChildFinalizer::Initialize(object);
    std::shared_ptr<T> previous = std::exchange(owner_, std::move(owner));
    object_ = object;
    // Released last, so that its deleter sees the holder in its new state.
    previous.reset();
  }

  // Empties the holder; the object is finalised and deleted when this was
  // its last owner.
  void reset() {
    std::shared_ptr<T> previous = std::move(owner_);
    owner_.reset();
    object_ = nullptr;
    previous.reset();
  }

  // The held object (borrowed). An empty holder throws std::runtime_error
  // "API::ChildObject<class API::T> *: value not set.".
  T* get() const {
    if (object_ == nullptr) {
      Detail::ThrowValueNotSet(std::string(Detail::QualifiedTypeName<ChildObject<T>>()) + " *");
    }
    return object_;
  }

  bool empty() const { return object_ == nullptr; }

  // The shared owner (empty for an empty holder).
  const std::shared_ptr<T>& owner() const { return owner_; }

  // The deleter: logs "Finalizing API::ChildObject<class API::T>" at level 0,
  // finalises and deletes `object`; errors are logged and swallowed. Does
  // nothing for null.
  static void Finalize(T* object) noexcept {
    Detail::ChildFinalizer::Finalize(object, Detail::QualifiedTypeName<ChildObject<T>>(), ChildObjectLogName::kHolder);
  }
  // The same, naming the holder "API::ChildObject<class API::T> *".
  static void FinalizeAsPointer(T* object) noexcept {
    Detail::ChildFinalizer::Finalize(object, Detail::QualifiedTypeName<ChildObject<T>>(),
                                     ChildObjectLogName::kHolderPointer);
  }

 private:
  T* object_ = nullptr;
  std::shared_ptr<T> owner_;
};

// Constructs Concrete(args...) (its constructor registers it with its
// parent), holds it in a new ChildObject<Held> with the finalise deleter,
// initialises it, appends the holder to `list` and returns the object
// (borrowed). When a step throws, nothing is appended and the error
// propagates; an object that was constructed has then been finalised and
// deleted.
template <class Concrete, ChildObjectLogName kLogName = ChildObjectLogName::kHolder, class Held, class... Args>
Concrete* CreateChild(std::vector<ChildObject<Held>>& list, Args&&... args) {
  static_assert(std::is_base_of_v<Held, Concrete>, "the list must hold a base of the new child");
  static_assert(std::is_same_v<typename Concrete::TrellimondObjectType, Concrete>,
                "the child's class must name itself with TRELLIMOND_OBJECT_TYPE");
  ChildObject<Held> holder;
  holder.reset(new Concrete(std::forward<Args>(args)...), kLogName);
  list.push_back(std::move(holder));
  return static_cast<Concrete*>(list.back().get());
}

// The same for a single holder: the new child replaces the one `slot` held,
// which is released (finalised and deleted) after the new one has been
// initialised. When a step throws, `slot` keeps its child.
template <class Concrete, ChildObjectLogName kLogName = ChildObjectLogName::kHolder, class Held, class... Args>
Concrete* CreateChild(ChildObject<Held>& slot, Args&&... args) {
  static_assert(std::is_base_of_v<Held, Concrete>, "the holder must hold a base of the new child");
  static_assert(std::is_same_v<typename Concrete::TrellimondObjectType, Concrete>,
                "the child's class must name itself with TRELLIMOND_OBJECT_TYPE");
  slot.reset(new Concrete(std::forward<Args>(args)...), kLogName);
  return static_cast<Concrete*>(slot.get());
}

// Walks `list` in order, reading each holder with get() (an empty holder met
// before the match throws its ": value not set." error), and erases the
// first holder that holds `object`; the rest keep their order. The holder is
// released after it has left the list, so the child's finalisation sees the
// list without it. An object that is not in the list is ignored.
template <class Held, class U>
void RemoveChild(std::vector<ChildObject<Held>>& list, const U* object) {
  const Held* target = object;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() != target) continue;
    ChildObject<Held> removed = std::move(*it);
    list.erase(it);
    removed.reset();
    return;
  }
}

// Empties `list`, then releases its holders front to back (each child whose
// holder was its last owner is finalised and deleted).
template <class Held>
void ReleaseChildren(std::vector<ChildObject<Held>>& list) {
  std::vector<ChildObject<Held>> released = std::move(list);
  list.clear();
  for (ChildObject<Held>& holder : released) holder.reset();
}

}  // namespace API

#endif  // TRELLIMOND_API_BASE_CHILD_OBJECT_H_
