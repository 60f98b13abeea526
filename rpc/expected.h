#ifndef QUORVANE_RPC_EXPECTED_H_
#define QUORVANE_RPC_EXPECTED_H_

// Either a value or the exception that took its place.
//
// Thread-safety: a value type; one owner at a time.

#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace Quorvane {
namespace RPC {

template <class T>
class Expected {
 public:
  Expected(T value) : value_(std::move(value)), has_value_(true) {}  // NOLINT: implicit by design

  // Captures a copy of `exception`. Refuses with std::invalid_argument
  // "slicing detected" when its dynamic type is not exactly E, since the copy
  // would lose the derived part.
  template <class E>
  static Expected fromException(const E& exception) {
    if (typeid(exception) != typeid(E)) throw std::invalid_argument("slicing detected");
    return Expected(std::make_exception_ptr(exception));
  }
  static Expected fromException(std::exception_ptr error) { return Expected(std::move(error)); }

  bool valid() const { return has_value_; }

  // The value, or the captured exception rethrown.
  T& get() & {
    if (!has_value_) std::rethrow_exception(error_);
    return value_;
  }
  T&& get() && {
    if (!has_value_) std::rethrow_exception(error_);
    return std::move(value_);
  }

  const std::exception_ptr& error() const { return error_; }

 private:
  explicit Expected(std::exception_ptr error) : error_(std::move(error)), has_value_(false) {}

  T value_{};
  std::exception_ptr error_;
  bool has_value_;
};

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_EXPECTED_H_
