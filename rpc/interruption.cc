/*
 * Holds the process-wide check in an atomic pointer and each thread's innermost scoped check in a
 * thread-local pointer; checkInterruption prefers the scoped one, and sleepUntil sleeps in slices
 * of at most kInterruptPollInterval, checking before each.
 */
#include "rpc/interruption.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace Quorvane {
namespace RPC {

namespace {

std::atomic<InterruptCheck> process_check{nullptr};
thread_local std::function<void()>* thread_check = nullptr;

}  // namespace

InterruptCheck setInterruptCheck(InterruptCheck check) { return process_check.exchange(check); }

ScopedInterruptCheck::ScopedInterruptCheck(std::function<void()> check)
    : check_(std::move(check)), previous_(thread_check) {
  thread_check = &check_;
}

// Restores the saved pointer, so scopes must end in reverse order of creation.
ScopedInterruptCheck::~ScopedInterruptCheck() { thread_check = previous_; }

void checkInterruption() {
  if (thread_check != nullptr) {
    // An empty scoped function still hides the process-wide check, so such a scope turns
    // interruption off for its thread.
    if (*thread_check) (*thread_check)();
    return;
  }
  if (InterruptCheck check = process_check.load(std::memory_order_acquire)) check();
}

void sleepUntil(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    checkInterruption();
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(deadline - now, kInterruptPollInterval));
  }
}

}  // namespace RPC
}  // namespace Quorvane
