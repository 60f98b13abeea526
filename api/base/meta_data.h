#ifndef TRELLIMOND_API_BASE_META_DATA_H_
#define TRELLIMOND_API_BASE_META_DATA_H_

// An object's place in the object tree: its name, its parent, its children
// (in the order they were constructed) and its printable attributes, each a
// function that yields the attribute's current value as text. A child enters
// its parent's list when it is constructed and leaves it when it is
// destroyed; the lists do not own (ownership lies in ChildObject holders).
//
// Thread-safety: not thread-safe; the tree belongs to the caller's thread.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api/base/type_name.h"

namespace API {

class MetaData {
 public:
  // Computes one attribute's text when a description is printed.
  using AttributeGetter = std::function<std::string()>;
  // Ordered by name, byte-wise.
  using Attributes = std::map<std::string, AttributeGetter>;

  // Stores `parent` (not owned; null for the root of a tree) and `name`, and
  // appends this object to the parent's children. Throws std::runtime_error
  // "RegisterChild: object already registered." when the parent already
  // lists this address.
  MetaData(MetaData* parent, std::string name);
  MetaData(const MetaData&) = delete;
  MetaData& operator=(const MetaData&) = delete;
  // Removes the first occurrence of this object from its parent's children
  // (the others keep their order). Children still listed (owned elsewhere)
  // lose their parent link, so that their own end does not touch this
  // object. May be overridden by destructors that throw (see
  // AbstractObject).
  virtual ~MetaData() noexcept(false);

  MetaData* MetaParentGet() const { return parent_; }
  const std::vector<MetaData*>& MetaChildrenGet() const { return children_; }
  // The display name given at construction.
  const std::string& MetaNameGet() const { return name_; }
  const Attributes& MetaAttributesGet() const { return attributes_; }

  // Stores `getter` under `name`, replacing an entry of the same name. The
  // getter is called only when a description is printed.
  void MetaAttributeSet(const std::string& name, AttributeGetter getter);

 protected:
  // Leaves the parent's list of children while keeping the parent link, for
  // objects that another list owns and that descriptions and refreshes of
  // the parent must not visit. Does nothing when the parent does not list
  // this object.
  void MetaChildListLeave();

  // Leaves the parent's list of children and forgets the parent, for an
  // object that outlives its parent (one that a script owns): its
  // destruction then touches no parent. Does nothing without a parent.
  void MetaParentForget();

 private:
  void RegisterChild(MetaData* child);
  void UnregisterChild(const MetaData* child);

  MetaData* parent_;
  std::vector<MetaData*> children_;
  std::string name_;
  Attributes attributes_;
};

}  // namespace API

TRELLIMOND_TYPE_NAME(API::MetaData, "class API::MetaData")

#endif  // TRELLIMOND_API_BASE_META_DATA_H_
