#ifndef QUORVANE_RPC_INTERRUPTION_H_
#define QUORVANE_RPC_INTERRUPTION_H_

// Every wait of the library that may last (a reply, a connection attempt, a
// start time, a download) wakes up every kInterruptPollInterval and runs the
// waiting thread's interruption check. A check ends the wait by throwing,
// WaitInterrupted by convention; the wait leaves nothing behind that a later
// call could trip over (a reply that still arrives is dropped).
//
// The process-wide check serves every thread; a thread may put its own in
// place for a scope (a download thread that stops on request). The Python
// binding installs a process-wide check that runs pending signal handlers,
// so that Ctrl-C ends a wait on a silent server.
//
// Thread-safety: setInterruptCheck() may be called from any thread; a
// ScopedInterruptCheck affects its own thread only.

#include <chrono>
#include <functional>

namespace Quorvane {
namespace RPC {

// Thrown when a wait was given up. Deliberately not a std::exception: like
// a keyboard interrupt in Python, it is a request to stop, not an error, and
// the handlers that log and swallow errors must let it pass.
struct WaitInterrupted {};

// How long a wait goes between two interruption checks.
constexpr std::chrono::milliseconds kInterruptPollInterval{20};

// A check that returns normally to let the wait go on and throws to end it.
using InterruptCheck = void (*)();

// Installs the process-wide check (null: none) and returns the one before.
InterruptCheck setInterruptCheck(InterruptCheck check);

// Puts `check` in place of the process-wide one for the calling thread until
// the object goes; scopes nest.
class ScopedInterruptCheck {
 public:
  explicit ScopedInterruptCheck(std::function<void()> check);
  ~ScopedInterruptCheck();
  ScopedInterruptCheck(const ScopedInterruptCheck&) = delete;
  ScopedInterruptCheck& operator=(const ScopedInterruptCheck&) = delete;

 private:
  std::function<void()> check_;
  std::function<void()>* previous_;
};

// Runs the calling thread's check: its scoped one, else the process-wide
// one. Throws what the check throws.
void checkInterruption();

// Sleeps until `deadline`, checking for interruption in between.
void sleepUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_INTERRUPTION_H_
