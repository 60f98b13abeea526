#ifndef TRELLIMOND_API_BASE_STATIC_VECTOR_H_
#define TRELLIMOND_API_BASE_STATIC_VECTOR_H_

// StaticVector<T, N>: a vector of at most N elements kept inline with a
// 32-bit element count; it never allocates. A result sample keeps its
// counters in two of them, so storing a sample needs no allocation for its
// counters. A full vector refuses more elements with an error and stays as
// it was; it never truncates.
//
// Thread-safety: a value type; not thread-safe.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "rpc/recursive_attribute.h"

namespace API {

template <class T, size_t N>
class StaticVector {
  static_assert(N <= std::numeric_limits<uint32_t>::max(), "the element count is 32 bits wide");

 public:
  using value_type = T;
  using const_iterator = const T*;

  StaticVector() = default;

  static constexpr size_t capacity() { return N; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }

  // Element `index`. Throws std::out_of_range "invalid vector subscript" at
  // or past the end.
  const T& at(size_t index) const {
    if (index >= size_) Quorvane::RPC::throwInvalidSubscript();
    return items_[index];
  }
  // REQUIRES: index < size().
  const T& operator[](size_t index) const { return items_[index]; }

  // Appends `value`. A full vector throws std::runtime_error "StaticVector
  // Capacity exceeded." and stays unchanged.
  void push_back(const T& value) {
    if (size_ == N) throw std::runtime_error("StaticVector Capacity exceeded.");
    items_[size_++] = value;
  }

  // Replaces the elements by those of `range` (anything with begin and end
  // whose elements convert to T). A range longer than the capacity throws
  // std::out_of_range "StaticVector::assign: given range exceeds capacity."
  // and leaves the vector unchanged.
  template <class Range>
  void assign(const Range& range) {
    const auto count = std::distance(std::begin(range), std::end(range));
    if (count < 0 || static_cast<size_t>(count) > N) {
      throw std::out_of_range("StaticVector::assign: given range exceeds capacity.");
    }
    size_t at = 0;
    for (const auto& value : range) items_[at++] = static_cast<T>(value);
    size_ = static_cast<uint32_t>(at);
  }

  void clear() { size_ = 0; }

  friend bool operator==(const StaticVector& a, const StaticVector& b) {
    if (a.size_ != b.size_) return false;
    for (size_t i = 0; i < a.size_; ++i) {
      if (!(a.items_[i] == b.items_[i])) return false;
    }
    return true;
  }
  friend bool operator!=(const StaticVector& a, const StaticVector& b) { return !(a == b); }

 private:
  std::array<T, N> items_{};
  uint32_t size_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_STATIC_VECTOR_H_
