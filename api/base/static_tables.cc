#include "api/base/static_tables.h"

#include "rpc/regex.h"

namespace API {

namespace {

constexpr const char kIpv4WithPrefix[] =
    "^([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
    "\\.([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
    "\\.([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
    "\\.([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
    "/([0-9]|[0-1][0-9]|2[0-9]|3[0-2])$";

// The address part also takes the dots of an embedded IPv4 tail
// ("::ffff:10.0.0.1/96"), and the prefix length any number of digits, so
// that a length above 99 is read, not sent as part of the address; the
// caller refuses lengths beyond its range.
constexpr const char kIpv6WithPrefix[] = "^([0-9a-fA-F:.]*)/([0-9]+)$";

// Compiled when the library is loaded, as the patterns are meant to be: a
// pattern that does not compile fails the load rather than a later call.
[[maybe_unused]] const bool kCompiledAtLoad = (ipv4WithPrefixRegex(), ipv6WithPrefixRegex(), true);

}  // namespace

// Never destroyed: the root's finalisation at process exit may still parse
// addresses.
const Quorvane::Regex& ipv4WithPrefixRegex() {
  static const Quorvane::Regex* const regex = new Quorvane::Regex(kIpv4WithPrefix);
  return *regex;
}

const Quorvane::Regex& ipv6WithPrefixRegex() {
  static const Quorvane::Regex* const regex = new Quorvane::Regex(kIpv6WithPrefix);
  return *regex;
}

}  // namespace API
