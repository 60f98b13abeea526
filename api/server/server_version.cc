/*
 * Parses "major.minor.patch" text into a ServerVersion and compares it with a minimum. Parse finds
 * the first two dots and hands each part to a strict parser, which throws on anything but an
 * optional sign and decimal digits, or on leaving the 32-bit range.
 */
#include "api/server/server_version.h"

#include <cstddef>
#include <limits>

namespace API {

namespace {

// An optional sign, then digits only; what std::stoi would also accept
// (leading blanks, trailing text) is refused here.
int32_t ParseVersionNumber(const std::string& part) {
  size_t at = 0;
  const bool negative = !part.empty() && part[0] == '-';
  if (!part.empty() && (part[0] == '+' || part[0] == '-')) at = 1;
  if (at == part.size()) throw std::invalid_argument("Invalid version number '" + part + "'");
  // Accumulated as a negative number, whose range includes the lowest value.
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  int64_t value = 0;
  for (; at < part.size(); ++at) {
    const char c = part[at];
    if (c < '0' || c > '9') throw std::invalid_argument("Invalid version number '" + part + "'");
    // Subtracting keeps the running value at or below zero, so the lowest value fits:
    // "-2147483648" ends at -2147483648 and, being negative, is returned as is.
    value = value * 10 - (c - '0');
    if (value < kLowest) throw std::out_of_range("Version number out of range '" + part + "'");
  }
  if (!negative) {
    value = -value;
    if (value > std::numeric_limits<int32_t>::max()) {
      throw std::out_of_range("Version number out of range '" + part + "'");
    }
  }
  return static_cast<int32_t>(value);
}

}  // namespace

ServerVersion ServerVersion::Parse(const std::string& text) {
  const size_t first = text.find('.');
  // A trailing first dot, as in "2.", fails here; an empty part, as in ".1.2" or "2..3", passes
  // and throws invalid_argument in ParseVersionNumber.
  if (first == std::string::npos || first + 1 == text.size()) throw FormatError();
  const size_t second = text.find('.', first + 1);
  if (second == std::string::npos) throw FormatError();
  ServerVersion version;
  version.major = ParseVersionNumber(text.substr(0, first));
  version.minor = ParseVersionNumber(text.substr(first + 1, second - first - 1));
  version.patch = ParseVersionNumber(text.substr(second + 1));
  return version;
}

bool ServerVersion::AtLeast(int32_t a, int32_t b) const { return major > a || (major == a && minor >= b); }

bool ServerVersion::AtLeast(int32_t a, int32_t b, int32_t c) const {
  return major > a || (major == a && minor > b) || (major == a && minor == b && patch >= c);
}

}  // namespace API
