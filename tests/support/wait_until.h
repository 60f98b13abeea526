#ifndef TRELLIMOND_TESTS_SUPPORT_WAIT_UNTIL_H_
#define TRELLIMOND_TESTS_SUPPORT_WAIT_UNTIL_H_

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Polls `condition` until it holds or `timeout` has passed: for state that
// nothing announces (a download's byte count, a request sent without
// waiting for its reply).
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_WAIT_UNTIL_H_
