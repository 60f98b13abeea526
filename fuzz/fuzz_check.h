#ifndef TRELLIMOND_FUZZ_FUZZ_CHECK_H_
#define TRELLIMOND_FUZZ_FUZZ_CHECK_H_

// How a harness reports a fault: a line on the error stream, then abort(),
// which libFuzzer and the sanitizers report as a crash with the input.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

namespace fuzz {

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void check(bool ok, const std::string& what) {
  if (!ok) fail(what);
}

// The dynamic type and text of an exception, for failure reports.
inline std::string describe(const std::exception& e) { return std::string(typeid(e).name()) + ": " + e.what(); }

}  // namespace fuzz

#endif  // TRELLIMOND_FUZZ_FUZZ_CHECK_H_
