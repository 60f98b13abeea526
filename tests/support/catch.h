#ifndef TRELLIMOND_TESTS_SUPPORT_CATCH_H_
#define TRELLIMOND_TESTS_SUPPORT_CATCH_H_

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>

namespace testing_support {

// Runs `f` and returns the exception of type E that it throws; records a
// failure (and returns nothing) when it throws nothing or something else.
template <class E, class F>
std::optional<E> catchAs(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "expected " << typeid(E).name() << ", caught " << typeid(e).name() << ": " << e.what();
    return std::nullopt;
  } catch (...) {
    ADD_FAILURE() << "expected " << typeid(E).name() << ", caught a non-standard exception";
    return std::nullopt;
  }
  ADD_FAILURE() << "expected " << typeid(E).name() << ", nothing thrown";
  return std::nullopt;
}

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_CATCH_H_
