#include "api/multicast/icmp_identifier_source.h"

#include <chrono>
#include <random>

#include "rpc/logging.h"

namespace API {

namespace {

// A 16-bit start value from the system's entropy source. Should the source
// be unavailable, the clock serves: still different from run to run.
uint16_t Seed() {
  try {
    std::random_device device;
    return static_cast<uint16_t>(device());
  } catch (const std::exception& error) {
    QUORVANE_LOG(2) << "ICMP identifiers: no random device (" << error.what() << "), seeding from the clock";
    return static_cast<uint16_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

}  // namespace

ICMPIdentifierSource::ICMPIdentifierSource() : next_(Seed()) {}

ICMPIdentifierSource& ICMPIdentifierSource::ICMPv4() {
  static ICMPIdentifierSource source;
  return source;
}

ICMPIdentifierSource& ICMPIdentifierSource::ICMPv6() {
  static ICMPIdentifierSource source;
  return source;
}

}  // namespace API
