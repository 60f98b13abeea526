/*
 * Holds a server-made id either as a 64-bit integer or as a text, behind one shared, type-erased
 * Impl<T>. Comparison, printing and packing go through the ImplBase virtuals, and the form of an
 * id is found by dynamic_cast to Impl<int64_t> or Impl<std::string>. Reading works the other way:
 * the visitors receive the element vector of a reply node and build new ids from it, one id or one
 * per element.
 */
#include "rpc/remote_id.h"

#include <stdexcept>
#include <typeinfo>

namespace Quorvane {
namespace RPC {

// Only int64_t and std::string are instantiated here, so every if constexpr has exactly these two
// branches.
template <class T>
class RemoteId::Impl final : public RemoteId::ImplBase {
 public:
  explicit Impl(T value) : value_(std::move(value)) {}

  const T& value() const { return value_; }

  std::string toString() const override {
    if constexpr (std::is_same_v<T, std::string>) {
      return value_;
    } else {
      return std::to_string(value_);
    }
  }
  // Two ids of the same form compare by value. Across forms the result depends only on this id's
  // form: RemoteId("a") < RemoteId(5) is true, and RemoteId(5) < RemoteId("a") is false.
  bool less(const ImplBase& other) const override {
    if (const auto* same = dynamic_cast<const Impl*>(&other)) return value_ < same->value_;
    // Every text id comes before every integer id.
    return std::is_same_v<T, std::string>;
  }
  bool equals(const ImplBase& other) const override {
    const auto* same = dynamic_cast<const Impl*>(&other);
    return same != nullptr && value_ == same->value_;
  }
  void unpack(const RecursiveAttribute& node) override { value_ = elementAt(node.elements<T>(), 0); }
  RecursiveAttribute pack() const override {
    if constexpr (std::is_same_v<T, std::string>) {
      return makeStringAttribute(makeStringAttributeVector(value_));
    } else {
      return makeInt64Attribute(makeInt64AttributeVector(value_));
    }
  }
  // All ids must share the form of the id this is called on. An empty id gives a null impl(), so
  // the cast fails and it throws std::bad_cast as well.
  RecursiveAttribute packMany(const std::vector<RemoteId>& ids) const override {
    std::vector<T> values;
    values.reserve(ids.size());
    for (const RemoteId& id : ids) {
      const auto* same = dynamic_cast<const Impl*>(id.impl());
      if (same == nullptr) throw std::bad_cast();
      values.push_back(same->value_);
    }
    if constexpr (std::is_same_v<T, std::string>) {
      return makeStringAttribute(std::move(values));
    } else {
      return makeInt64Attribute(std::move(values));
    }
  }

 private:
  T value_;
};

RemoteId::RemoteId(int64_t value) : impl_(std::make_shared<Impl<int64_t>>(value)) {}
RemoteId::RemoteId(std::string value) : impl_(std::make_shared<Impl<std::string>>(std::move(value))) {}

// Both isInteger() and isText() are false for an empty id, because dynamic_cast of a null pointer
// yields null.
bool RemoteId::isInteger() const { return dynamic_cast<const Impl<int64_t>*>(impl_.get()) != nullptr; }
bool RemoteId::isText() const { return dynamic_cast<const Impl<std::string>*>(impl_.get()) != nullptr; }

std::string RemoteId::toString() const { return impl_ ? impl_->toString() : "RemoteId()"; }

RecursiveAttribute RemoteId::pack() const {
  if (!impl_) throw std::logic_error("Cannot pack an empty RemoteId.");
  return impl_->pack();
}

bool operator==(const RemoteId& a, const RemoteId& b) {
  // Two empty ids are equal, and an empty id equals no filled one.
  if (!a.impl_ || !b.impl_) return !a.impl_ && !b.impl_;
  return a.impl_->equals(*b.impl_);
}

bool operator<(const RemoteId& a, const RemoteId& b) {
  // An empty id is less than any filled id, and nothing is less than an empty id, so empty ids
  // sort first.
  if (!a.impl_ || !b.impl_) return !a.impl_ && b.impl_;
  return a.impl_->less(*b.impl_);
}

void RemoteId::UnpackVisitor::operator()(const std::vector<std::string>& elements) const {
  *target = RemoteId(elementAt(elements, 0));
}
void RemoteId::UnpackVisitor::operator()(const std::vector<int64_t>& elements) const {
  *target = RemoteId(elementAt(elements, 0));
}

void RemoteId::UnpackVisitor_Multi::operator()(const std::vector<std::string>& elements) const {
  // Reserving once for all elements avoids repeated growth. Ids already in `target` are kept.
  target->reserve(target->size() + elements.size());
  for (const std::string& e : elements) target->emplace_back(e);
}
void RemoteId::UnpackVisitor_Multi::operator()(const std::vector<int64_t>& elements) const {
  target->reserve(target->size() + elements.size());
  for (int64_t e : elements) target->emplace_back(e);
}

RecursiveAttribute packRemoteIds(const std::vector<RemoteId>& ids) {
  if (ids.empty()) return RecursiveAttribute();
  // This check comes first because front().impl() would be null. Later empty ids are caught by
  // packMany.
  if (ids.front().empty()) throw std::logic_error("Cannot pack an empty RemoteId.");
  return ids.front().impl()->packMany(ids);
}

RemoteId unpackRemoteId(const RecursiveAttribute& node) {
  // The id starts empty and stays empty when the node holds neither STRING nor INT64 elements,
  // because no visitor overload runs.
  RemoteId id;
  GenericVisitorWrapper<RemoteId::UnpackVisitor> visitor(RemoteId::UnpackVisitor{&id});
  node.accept(visitor);
  return id;
}

void unpackRemoteIds(const RecursiveAttribute& node, std::vector<RemoteId>& out) {
  GenericVisitorWrapper<RemoteId::UnpackVisitor_Multi> visitor(RemoteId::UnpackVisitor_Multi{&out});
  node.accept(visitor);
}

}  // namespace RPC
}  // namespace Quorvane
