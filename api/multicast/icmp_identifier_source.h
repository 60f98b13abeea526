#ifndef TRELLIMOND_API_MULTICAST_ICMP_IDENTIFIER_SOURCE_H_
#define TRELLIMOND_API_MULTICAST_ICMP_IDENTIFIER_SOURCE_H_

// The automatic ICMP identifiers of echo sessions added without one: one
// process-wide 16-bit counter for the ICMP protocols and another for the
// ICMPv6 protocols of every port and server. Each starts, on its first use,
// at a value drawn from std::random_device, so that scripts started at the
// same time against one server begin far apart instead of all at the same
// identifier; then each session takes the current value and the counter
// moves on by one, from 65535 to 0.
//
// Thread-safety: thread-safe (the first use is a function-local static, each
// take one atomic step).

#include <atomic>
#include <cstdint>

namespace API {

class ICMPIdentifierSource {
 public:
  // The counter of the ICMP (IPv4) protocols.
  static ICMPIdentifierSource& ICMPv4();
  // The counter of the ICMPv6 protocols, independent of the other.
  static ICMPIdentifierSource& ICMPv6();

  // The current value; the counter moves on by one (65535 is followed by 0).
  uint16_t Take() { return next_.fetch_add(1, std::memory_order_relaxed); }

  // The value the next Take returns; sends nothing. For tests that need a
  // known start (the wrap-around).
  void NextSet(uint16_t value) { next_.store(value, std::memory_order_relaxed); }

  ICMPIdentifierSource(const ICMPIdentifierSource&) = delete;
  ICMPIdentifierSource& operator=(const ICMPIdentifierSource&) = delete;

 private:
  ICMPIdentifierSource();

  std::atomic<uint16_t> next_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ICMP_IDENTIFIER_SOURCE_H_
