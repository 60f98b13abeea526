#ifndef TRELLIMOND_API_SERVER_SERVER_VERSION_H_
#define TRELLIMOND_API_SERVER_SERVER_VERSION_H_

// A server's version as three numbers, read from its version text
// "major.minor.patch", and the comparisons by which a port decides which
// features an older server lacks.
//
// Thread-safety: a value type.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace API {

struct ServerVersion {
  // The text has no second dot, or nothing follows its first.
  class FormatError : public std::runtime_error {
   public:
    FormatError() : std::runtime_error("Unknown version format") {}
  };

  int32_t major = 2;
  int32_t minor = 0;
  int32_t patch = 0;

  // Splits `text` at its first two dots: major before the first, minor
  // between them, patch after the second (further dots included). Throws
  // FormatError when there is no first dot, nothing after it, or no second
  // dot. Then converts major, minor and patch, in this order, as an optional
  // sign and decimal digits within the 32-bit range: a part that does not
  // convert throws std::invalid_argument, one out of range
  // std::out_of_range (neither is a FormatError).
  static ServerVersion Parse(const std::string& text);

  // major > a, or major == a and minor >= b.
  bool AtLeast(int32_t a, int32_t b) const;
  // major > a, or major == a and minor > b, or all equal up to patch >= c.
  bool AtLeast(int32_t a, int32_t b, int32_t c) const;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_SERVER_VERSION_H_
