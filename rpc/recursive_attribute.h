#ifndef QUORVANE_RPC_RECURSIVE_ATTRIBUTE_H_
#define QUORVANE_RPC_RECURSIVE_ATTRIBUTE_H_

// The value tree of every remote command: arguments going out and values
// coming back. A node is an immutable vector of one of five kinds; lists hold
// child handles, so trees nest and nodes may be shared.
//
// Thread-safety: nodes never change after construction and their reference
// count is atomic, so handles may be copied and released in any thread.

#include <atomic>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Quorvane {
namespace RPC {

class RecursiveAttribute;

// Looks at a node whose kind is not known in advance: `accept` calls exactly
// one of these with the node's elements.
class VisitorWrapper {
 public:
  virtual ~VisitorWrapper() = default;
  virtual void visit(const std::vector<RecursiveAttribute>& elements) = 0;
  virtual void visit(const std::vector<std::string>& elements) = 0;
  virtual void visit(const std::vector<double>& elements) = 0;
  virtual void visit(const std::vector<int64_t>& elements) = 0;
  virtual void visit(const std::vector<int>& elements) = 0;
};

// Forwards each visit to `V::operator()` when V accepts that element vector;
// kinds that V does not handle are ignored.
template <class V>
class GenericVisitorWrapper final : public VisitorWrapper {
 public:
  explicit GenericVisitorWrapper(V visitor) : visitor_(std::move(visitor)) {}

  void visit(const std::vector<RecursiveAttribute>& e) override { forward(e); }
  void visit(const std::vector<std::string>& e) override { forward(e); }
  void visit(const std::vector<double>& e) override { forward(e); }
  void visit(const std::vector<int64_t>& e) override { forward(e); }
  void visit(const std::vector<int>& e) override { forward(e); }

  V& visitor() { return visitor_; }

 private:
  template <class T>
  void forward(const std::vector<T>& elements) {
    if constexpr (std::is_invocable_v<V&, const std::vector<T>&>) visitor_(elements);
  }
  V visitor_;
};

// The kinds carry the numbers of the wire's `PbMessage.Type`.
enum class AttributeKind : uint8_t { List = 1, Int32 = 2, Int64 = 3, Double = 4, String = 5 };

template <class T>
struct AttributeKindOf;
template <>
struct AttributeKindOf<RecursiveAttribute> : std::integral_constant<AttributeKind, AttributeKind::List> {};
template <>
struct AttributeKindOf<int> : std::integral_constant<AttributeKind, AttributeKind::Int32> {};
template <>
struct AttributeKindOf<int64_t> : std::integral_constant<AttributeKind, AttributeKind::Int64> {};
template <>
struct AttributeKindOf<double> : std::integral_constant<AttributeKind, AttributeKind::Double> {};
template <>
struct AttributeKindOf<std::string> : std::integral_constant<AttributeKind, AttributeKind::String> {};

// Text of a kind as used in descriptions and test records: "LIST", "INT32",
// "INT64", "DOUBLE", "STRING".
const char* attributeKindName(AttributeKind kind);

class RecursiveAttribute {
 public:
  class ImplBase {
   public:
    virtual ~ImplBase() = default;
    // Deletes the node; called by the handle that drops the count to 0.
    virtual void destroy() { delete this; }
    virtual void accept(VisitorWrapper& visitor) const = 0;

    AttributeKind kind() const { return kind_; }

   protected:
    explicit ImplBase(AttributeKind kind) : kind_(kind) {}

   private:
    friend class RecursiveAttribute;
    std::atomic<uint32_t> references_{1};
    const AttributeKind kind_;
  };

  template <class T>
  class Impl final : public ImplBase {
   public:
    explicit Impl(std::vector<T>&& elements)
        : ImplBase(AttributeKindOf<T>::value), elements_(std::move(elements)) {}
    void accept(VisitorWrapper& visitor) const override { visitor.visit(elements_); }
    const std::vector<T>& elements() const { return elements_; }

   private:
    const std::vector<T> elements_;
  };

  // A fresh INT32 node without elements (not an empty handle).
  RecursiveAttribute();
  RecursiveAttribute(const RecursiveAttribute& other) noexcept : impl_(other.impl_) { retain(); }
  RecursiveAttribute(RecursiveAttribute&& other) noexcept : impl_(other.impl_) { other.impl_ = nullptr; }
  RecursiveAttribute& operator=(const RecursiveAttribute& other) noexcept;
  RecursiveAttribute& operator=(RecursiveAttribute&& other) noexcept;
  ~RecursiveAttribute() { release(); }

  // Takes ownership of a node whose count is 1.
  explicit RecursiveAttribute(ImplBase* impl) noexcept : impl_(impl) {}

  // True only for a handle that has been moved from.
  bool empty() const { return impl_ == nullptr; }

  // Throws std::runtime_error "Tried to read from empty RecursiveAttribute."
  // for an empty handle.
  AttributeKind kind() const;

  // Calls one visit of `visitor` with the node's elements. Throws like kind().
  void accept(VisitorWrapper& visitor) const;

  // The node's elements. Throws std::runtime_error for an empty handle and
  // std::bad_cast for a node of another kind.
  template <class T>
  const std::vector<T>& elements() const {
    if (impl_ == nullptr) throwEmpty();
    if (impl_->kind() != AttributeKindOf<T>::value) throw std::bad_cast();
    return static_cast<const Impl<T>*>(impl_)->elements();
  }

  // Number of handles sharing the node (tests and diagnostics only).
  uint32_t useCount() const { return impl_ ? impl_->references_.load(std::memory_order_relaxed) : 0; }

  [[noreturn]] static void throwEmpty();

 private:
  void retain() const noexcept {
    if (impl_) impl_->references_.fetch_add(1, std::memory_order_relaxed);
  }
  void release() noexcept {
    if (impl_ && impl_->references_.fetch_sub(1, std::memory_order_acq_rel) == 1) impl_->destroy();
  }

  ImplBase* impl_;
};

// Builders: each takes its vector by move and returns a new node.
RecursiveAttribute makeListAttribute(std::vector<RecursiveAttribute>&& elements);
RecursiveAttribute makeIntAttribute(std::vector<int>&& elements);
RecursiveAttribute makeInt64Attribute(std::vector<int64_t>&& elements);
RecursiveAttribute makeDoubleAttribute(std::vector<double>&& elements);
RecursiveAttribute makeStringAttribute(std::vector<std::string>&& elements);

inline std::vector<int> makeIntAttributeVector(int value) { return std::vector<int>{value}; }
inline std::vector<int64_t> makeInt64AttributeVector(int64_t value) { return std::vector<int64_t>{value}; }
inline std::vector<std::string> makeStringAttributeVector(std::string value) {
  std::vector<std::string> v;
  v.push_back(std::move(value));
  return v;
}

// Scalar readers: element 0 of a node of the expected kind. They throw
// std::runtime_error for an empty handle, std::bad_cast for another kind and
// std::out_of_range "invalid vector subscript" for a node without elements;
// the output is written last, so a failed read leaves it unchanged.
void readIntAttribute(const RecursiveAttribute& attribute, int& out);
void readInt64Attribute(const RecursiveAttribute& attribute, int64_t& out);
void readStringAttribute(const RecursiveAttribute& attribute, std::string& out);
void readBytesAttribute(const RecursiveAttribute& attribute, std::vector<char>& out);

// Vector readers: the whole element vector (possibly empty).
void readAttributeList(const RecursiveAttribute& attribute, std::vector<RecursiveAttribute>& out);
void readIntVectorAttribute(const RecursiveAttribute& attribute, std::vector<int>& out);
void readInt64VectorAttribute(const RecursiveAttribute& attribute, std::vector<int64_t>& out);
void readStringVectorAttribute(const RecursiveAttribute& attribute, std::vector<std::string>& out);

// std::out_of_range with the text the system prints for an index past the end.
[[noreturn]] void throwInvalidSubscript();

// Element `index` of `v`, or std::out_of_range "invalid vector subscript".
template <class T>
const T& elementAt(const std::vector<T>& v, size_t index) {
  if (index >= v.size()) throwInvalidSubscript();
  return v[index];
}

// A map travels as LIST[keys, values] with two vectors of equal length.
// Inserts all pairs (a repeated key keeps its last value) or none: keys and
// values of different lengths throw std::runtime_error "Deserialization failed
// for std::map: number of keys != number of values.".
template <class K, class V>
void readMapAttribute(const RecursiveAttribute& attribute, std::map<K, V>& out) {
  const auto& list = attribute.elements<RecursiveAttribute>();
  const auto& keys = elementAt(list, 0).template elements<K>();
  const auto& values = elementAt(list, 1).template elements<V>();
  if (keys.size() != values.size()) {
    throw std::runtime_error("Deserialization failed for std::map: number of keys != number of values.");
  }
  for (size_t i = 0; i < keys.size(); ++i) out[keys[i]] = values[i];
}

// A readable form of a tree with its node kinds, for logs and tests:
// LIST[STRING["Port.SetMDL"], LIST[INT64[5], INT32[1500]]]. Strings are
// quoted with C escapes for non-printable bytes.
std::string describeAttribute(const RecursiveAttribute& attribute);

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_RECURSIVE_ATTRIBUTE_H_
