#ifndef TRELLIMOND_API_BASE_ABSTRACT_OBJECT_H_
#define TRELLIMOND_API_BASE_ABSTRACT_OBJECT_H_

// Base of every API object: a named node of the object tree with printable
// attributes (MetaData), an owner link (WithBackReference) and an entry in
// the registry of live objects (CountedInstance), plus the life cycle that
// the ChildObject holders drive: a parent constructs a child, holds it,
// initialises it, and finalises it before deleting it (see child_object.h).
//
// Every concrete class names itself for the leak report and the holders'
// texts: declare its run-time form with TRELLIMOND_TYPE_NAME before the class
// (a forward declaration suffices) and put TRELLIMOND_OBJECT_TYPE(Class) in
// the class body.
//
// Destructors may throw (the bases' destructors are noexcept(false)): the
// holders log and swallow what a destructor throws, and the object's memory
// is released all the same.
//
// Thread-safety: not thread-safe; the tree belongs to the caller's thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "api/base/adaptor.h"
#include "api/base/counted_instance.h"
#include "api/base/description_format.h"
#include "api/base/meta_data.h"
#include "api/base/type_name.h"
#include "api/base/with_back_reference.h"

namespace API {

namespace Detail {
class ChildFinalizer;
}  // namespace Detail

/// Base of every object of the tree: a server, an interface, a port and
/// everything under it, a capability, a result, a schedule group. Each
/// object but the root has a parent that created it and owns it; scripts
/// never create or destroy one themselves. Its functions accept an object of
/// any derived class.
class AbstractObject : public MetaData, public WithBackReference, public CountedInstance {
 public:
  // Builds MetaData(parent, name), which appends the object to the parent's
  // children, then the owner link, then the registry entry. Throws
  // std::runtime_error "RegisterChild: object already registered." as
  // MetaData does; parts already built are destroyed again.
  AbstractObject(MetaData* parent, std::string name);
  AbstractObject(const AbstractObject&) = delete;
  AbstractObject& operator=(const AbstractObject&) = delete;
  // Unregisters from the registry, then from the parent.
  ~AbstractObject() noexcept(false) override;

  /// The object's parent in the tree, the object that created it and owns
  /// it, as an AbstractObject.
  ///
  /// :return: the parent (borrowed: it lives as long as its own owner keeps
  ///     it), or None for the root and for an object whose parent is no
  ///     AbstractObject
  /// :rtype: AbstractObject
  AbstractObject* ParentGet() const;

  /// Fetches the latest values of the object, then of each of its children
  /// in order, down the whole subtree. Only result objects fetch anything
  /// (each with one remote command to its server); for other objects it
  /// sends nothing.
  ///
  /// :raises TrellimondAPIException: what a fetch raises (a remote error as
  ///     its API class, TrellimondServerUnreachable for a lost connection);
  ///     the walk stops there
  void Refresh();

  /// Refreshes the subtree (see Refresh), then describes it as plain text:
  /// for each object a line "Name: {", its attributes one per line as
  /// "Attribute: value" in name order, its children likewise, indented by
  /// two blanks a level, and "}". An attribute whose value cannot be read
  /// shows "(Error: message)" or "(unavailable)" instead of failing; the
  /// values of some attributes are asked from the server as they print.
  ///
  /// :param format: the layout; DescriptionFormat_PlainText (0) is the only
  ///     one and any value is accepted (default plain text)
  /// :return: the description, every line ending in a line feed
  /// :rtype: str
  /// :raises TrellimondAPIException: what the refresh raises
  std::string DescriptionGet();
  std::string DescriptionGet(DescriptionFormat format);

 protected:
  // Called once by the code that created the object, after it has been put
  // into its holder and before the holder is added to the parent's list.
  // Registers the attributes and performs the first remote set-up. The
  // result is not consulted; an exception makes the creation fail after the
  // object has been finalised and deleted.
  virtual bool Initialize() = 0;

  // Called only by the holder's deleter (ChildObject::Finalize), right
  // before the object is deleted: undoes the object on the server. The
  // result is not consulted; exceptions are logged and swallowed there.
  virtual bool Finalize() = 0;

  // Fetches the object's latest values; does nothing by default. Result
  // objects override it.
  virtual void RefreshImpl();

  // Prints `name` in descriptions with the text of `getter`'s result (see
  // Detail::ToString): a member function without arguments of the object's
  // own class, such as &Capability::NameGet, or a callable without arguments
  // that captures the object. Replaces an attribute of the same name. The
  // getter runs only when a description is printed.
  template <class Getter>
  void AttributeRegister(const std::string& name, Getter getter) {
    MetaAttributeSet(name, Detail::Adaptor<Getter>(this, std::move(getter)));
  }

 private:
  // Runs the initialise and finalise steps for the holders.
  friend class Detail::ChildFinalizer;
};

}  // namespace API

TRELLIMOND_TYPE_NAME(API::AbstractObject, "class API::AbstractObject")

// Names the class `Type` for the leak report and marks it as naming itself,
// which the creation helpers check. Use in the class body of every concrete
// API class, after TRELLIMOND_TYPE_NAME(API::Type, ...) has been declared.
// It leaves the following members public.
#define TRELLIMOND_OBJECT_TYPE(Type)                                             \
 public:                                                                         \
  using TrellimondObjectType = Type;                                             \
  std::string_view InstanceTypeNameGet() const override {                        \
    return ::API::Detail::QualifiedTypeName<Type>();                             \
  }

#endif  // TRELLIMOND_API_BASE_ABSTRACT_OBJECT_H_
