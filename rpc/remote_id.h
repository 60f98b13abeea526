#ifndef QUORVANE_RPC_REMOTE_ID_H_
#define QUORVANE_RPC_REMOTE_ID_H_

// The name a server gives an object it created: a 64-bit integer or a text,
// whichever the server chose. Copies share one immutable value.
//
// Thread-safety: a value type; copies may be used in different threads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"

namespace Quorvane {
namespace RPC {

class RemoteId {
 public:
  class ImplBase {
   public:
    virtual ~ImplBase() = default;
    virtual std::string toString() const = 0;
    virtual bool less(const ImplBase& other) const = 0;
    virtual bool equals(const ImplBase& other) const = 0;
    // Replaces the value by element 0 of `node`, which must be of this id's
    // own kind (std::bad_cast otherwise).
    virtual void unpack(const RecursiveAttribute& node) = 0;
    virtual RecursiveAttribute pack() const = 0;
    // One node holding all `ids`, which must all have this id's form
    // (std::bad_cast otherwise).
    virtual RecursiveAttribute packMany(const std::vector<RemoteId>& ids) const = 0;
  };
  template <class T>
  class Impl;

  // An empty id.
  RemoteId() = default;
  explicit RemoteId(int64_t value);
  explicit RemoteId(std::string value);
  // Avoids the ambiguity of integer literals between the two forms.
  explicit RemoteId(int value) : RemoteId(static_cast<int64_t>(value)) {}

  bool empty() const { return impl_ == nullptr; }
  bool isInteger() const;
  bool isText() const;

  // "RemoteId()" for an empty id, the decimal value or the text otherwise.
  std::string toString() const;

  // One-element node: INT64[value] or STRING[text]. An empty id cannot be
  // packed: std::logic_error.
  RecursiveAttribute pack() const;

  const ImplBase* impl() const { return impl_.get(); }

  // Empty ids order first; text ids come before integer ids.
  friend bool operator==(const RemoteId& a, const RemoteId& b);
  friend bool operator<(const RemoteId& a, const RemoteId& b);
  friend bool operator!=(const RemoteId& a, const RemoteId& b) { return !(a == b); }

  // Fills a target id from a reply node: a STRING node gives a text id and an
  // INT64 node an integer id, each from element 0 (std::out_of_range "invalid
  // vector subscript" without elements); other kinds leave the target as is.
  struct UnpackVisitor {
    RemoteId* target;
    void operator()(const std::vector<std::string>& elements) const;
    void operator()(const std::vector<int64_t>& elements) const;
  };
  // Appends one id per element of a STRING or INT64 node; other kinds append
  // nothing.
  struct UnpackVisitor_Multi {
    std::vector<RemoteId>* target;
    void operator()(const std::vector<std::string>& elements) const;
    void operator()(const std::vector<int64_t>& elements) const;
  };

 private:
  std::shared_ptr<ImplBase> impl_;
};

// A list of ids as one node: a default RecursiveAttribute (INT32 without
// elements) for an empty list, otherwise one INT64 or STRING node in list
// order. Mixed forms throw std::bad_cast.
RecursiveAttribute packRemoteIds(const std::vector<RemoteId>& ids);

// The id held by `node` as the reply readers see it (empty for kinds other
// than STRING and INT64).
RemoteId unpackRemoteId(const RecursiveAttribute& node);
// The ids held by `node`, appended to `out`.
void unpackRemoteIds(const RecursiveAttribute& node, std::vector<RemoteId>& out);

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_REMOTE_ID_H_
