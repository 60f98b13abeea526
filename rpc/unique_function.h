#ifndef QUORVANE_RPC_UNIQUE_FUNCTION_H_
#define QUORVANE_RPC_UNIQUE_FUNCTION_H_

// A move-only std::function: holds callables that own promises and other
// move-only state.
//
// Thread-safety: a value type; one owner at a time.

#include <memory>
#include <type_traits>
#include <utility>

namespace Quorvane {
namespace RPC {

template <class Signature>
class UniqueFunction;

template <class R, class... Args>
class UniqueFunction<R(Args...)> {
 public:
  UniqueFunction() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, UniqueFunction>>>
  UniqueFunction(F&& f)  // NOLINT: implicit, like std::function
      : callable_(std::make_unique<Holder<std::decay_t<F>>>(std::forward<F>(f))) {}

  explicit operator bool() const { return callable_ != nullptr; }
  R operator()(Args... args) { return callable_->call(std::forward<Args>(args)...); }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual R call(Args... args) = 0;
  };
  template <class F>
  struct Holder final : Base {
    explicit Holder(F&& f) : f(std::move(f)) {}
    explicit Holder(const F& f) : f(f) {}
    R call(Args... args) override { return f(std::forward<Args>(args)...); }
    F f;
  };
  std::unique_ptr<Base> callable_;
};

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_UNIQUE_FUNCTION_H_
