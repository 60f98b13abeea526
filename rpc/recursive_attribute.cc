/*
 * Implements the handle's counting assignments, the builders, the readers and a text form of a
 * tree. Each builder wraps a moved vector in a new Impl whose count starts at 1, and the handle
 * adopts it. Readers reach the vector through elements<T>(), which checks for an empty handle and
 * the kind before casting. describeAttribute walks the tree with a Describer inside a
 * GenericVisitorWrapper and makes a fresh wrapper for each child it descends into.
 */
#include "rpc/recursive_attribute.h"

#include <cstdio>

namespace Quorvane {
namespace RPC {

const char* attributeKindName(AttributeKind kind) {
  switch (kind) {
    case AttributeKind::List: return "LIST";
    case AttributeKind::Int32: return "INT32";
    case AttributeKind::Int64: return "INT64";
    case AttributeKind::Double: return "DOUBLE";
    case AttributeKind::String: return "STRING";
  }
  // Reached only for a value outside the five enumerators, such as one made by a cast.
  return "?";
}

// Allocates a node, so a default handle is never empty: kind() gives Int32 and elements<int>()
// gives an empty vector.
RecursiveAttribute::RecursiveAttribute() : impl_(new Impl<int>(std::vector<int>())) {}

RecursiveAttribute& RecursiveAttribute::operator=(const RecursiveAttribute& other) noexcept {
  other.retain();  // first, so that self-assignment keeps the node alive
  release();
  impl_ = other.impl_;
  return *this;
}

RecursiveAttribute& RecursiveAttribute::operator=(RecursiveAttribute&& other) noexcept {
  // Without the check, a self-move would release the node and then null the handle, leaving it
  // empty.
  if (this != &other) {
    release();
    impl_ = other.impl_;
    other.impl_ = nullptr;
  }
  return *this;
}

void RecursiveAttribute::throwEmpty() {
  throw std::runtime_error("Tried to read from empty RecursiveAttribute.");
}

AttributeKind RecursiveAttribute::kind() const {
  if (impl_ == nullptr) throwEmpty();
  return impl_->kind();
}

void RecursiveAttribute::accept(VisitorWrapper& visitor) const {
  if (impl_ == nullptr) throwEmpty();
  impl_->accept(visitor);
}

void throwInvalidSubscript() { throw std::out_of_range("invalid vector subscript"); }

namespace {
template <class T>
RecursiveAttribute make(std::vector<T>&& elements) {
  return RecursiveAttribute(new RecursiveAttribute::Impl<T>(std::move(elements)));
}
}  // namespace

RecursiveAttribute makeListAttribute(std::vector<RecursiveAttribute>&& e) { return make(std::move(e)); }
RecursiveAttribute makeIntAttribute(std::vector<int>&& e) { return make(std::move(e)); }
RecursiveAttribute makeInt64Attribute(std::vector<int64_t>&& e) { return make(std::move(e)); }
RecursiveAttribute makeDoubleAttribute(std::vector<double>&& e) { return make(std::move(e)); }
RecursiveAttribute makeStringAttribute(std::vector<std::string>&& e) { return make(std::move(e)); }

void readIntAttribute(const RecursiveAttribute& a, int& out) { out = elementAt(a.elements<int>(), 0); }
void readInt64Attribute(const RecursiveAttribute& a, int64_t& out) { out = elementAt(a.elements<int64_t>(), 0); }
void readStringAttribute(const RecursiveAttribute& a, std::string& out) {
  out = elementAt(a.elements<std::string>(), 0);
}
void readBytesAttribute(const RecursiveAttribute& a, std::vector<char>& out) {
  const std::string& bytes = elementAt(a.elements<std::string>(), 0);
  out.assign(bytes.begin(), bytes.end());
}

void readAttributeList(const RecursiveAttribute& a, std::vector<RecursiveAttribute>& out) {
  // Copies the handles, so each child gains one reference while the child nodes themselves are
  // shared.
  out = a.elements<RecursiveAttribute>();
}
void readIntVectorAttribute(const RecursiveAttribute& a, std::vector<int>& out) { out = a.elements<int>(); }
void readInt64VectorAttribute(const RecursiveAttribute& a, std::vector<int64_t>& out) {
  out = a.elements<int64_t>();
}
void readStringVectorAttribute(const RecursiveAttribute& a, std::vector<std::string>& out) {
  out = a.elements<std::string>();
}

namespace {

// A quote or backslash gets a backslash before it, a tab byte becomes \x09, and every byte of 0x7f
// or above becomes \x followed by two hex digits.
void appendQuoted(std::string& out, const std::string& bytes) {
  out += '"';
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      // Five chars hold the backslash, the x, two hex digits and the terminator; c is at most
      // 0xff, so it never needs more than two digits.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  out += '"';
}

struct Describer {
  std::string* out;

  void operator()(const std::vector<RecursiveAttribute>& children) const {
    *out += "LIST[";
    for (size_t i = 0; i < children.size(); ++i) {
      if (i) *out += ", ";
      // An empty child is printed as <empty> because accept would throw on it.
      if (children[i].empty()) {
        *out += "<empty>";
      } else {
        // The nested wrapper shares the same output string, so the child's text is appended in
        // place.
        GenericVisitorWrapper<Describer> nested(Describer{out});
        children[i].accept(nested);
      }
    }
    *out += ']';
  }
  void operator()(const std::vector<std::string>& v) const {
    list("STRING", v, [this](const std::string& s) { appendQuoted(*out, s); });
  }
  void operator()(const std::vector<double>& v) const {
    list("DOUBLE", v, [this](double d) {
      char text[32];
      // %.17g prints enough digits to read the double back exactly; for example, 0.1 prints as
      // 0.10000000000000001.
      std::snprintf(text, sizeof text, "%.17g", d);
      *out += text;
    });
  }
  void operator()(const std::vector<int64_t>& v) const {
    list("INT64", v, [this](int64_t i) { *out += std::to_string(i); });
  }
  void operator()(const std::vector<int>& v) const {
    list("INT32", v, [this](int i) { *out += std::to_string(i); });
  }

  template <class T, class F>
  void list(const char* name, const std::vector<T>& v, F write) const {
    *out += name;
    *out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) *out += ", ";
      write(v[i]);
    }
    *out += ']';
  }
};

}  // namespace

std::string describeAttribute(const RecursiveAttribute& attribute) {
  std::string out;
  if (attribute.empty()) return "<empty>";
  GenericVisitorWrapper<Describer> describer(Describer{&out});
  attribute.accept(describer);
  return out;
}

}  // namespace RPC
}  // namespace Quorvane
