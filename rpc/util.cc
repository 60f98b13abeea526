/*
 * Converts between byte vectors and hexadecimal text, edits strings in place or by copy, and asks
 * the system for the effective user's name, the host name and error texts. UserNameGet and
 * HostNameGet make the system calls and pass the results to the Internal functions, which choose
 * the returned text and log failures. Both callers log failures through SystemErrorText.
 */
#include "rpc/util.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "rpc/logging.h"

namespace Quorvane {
namespace Util {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// Digits converted at once: one unsigned 32-bit number.
constexpr size_t kChunkDigits = 8;
// Used when the system gives no size hint for account entries.
constexpr size_t kDefaultAccountBufferSize = 16384;
// The cap is 1 MiB. From 16384 bytes, six doublings reach it, and after that an ERANGE is reported
// as a failure instead of growing further.
constexpr size_t kMaxAccountBufferSize = 1 << 20;
// Used when the system gives no limit for host names (POSIX minimum).
constexpr size_t kDefaultHostNameMax = 255;

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// strerror_r has two forms; whichever the C library declares, one of these
// turns its result into the text.
[[maybe_unused]] std::string errorTextFrom(int result, const char* buffer, int code) {
  if (result == 0) return buffer;
  return "Unknown error " + std::to_string(code);
}
[[maybe_unused]] std::string errorTextFrom(const char* result, const char*, int) { return result; }

// The first comma-separated field of a GECOS entry: the user's full name.
std::string displayNameFromGecos(const char* gecos) {
  // A null GECOS field gives an empty name, so ChooseUserName falls back to the login name.
  if (gecos == nullptr) return std::string();
  const char* end = std::strchr(gecos, ',');
  return end == nullptr ? std::string(gecos) : std::string(gecos, end);
}

}  // namespace

std::vector<char> ByteStringFromHex(const std::string& text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t') digits += c;
  }
  // Blanks go first, so "0x01 0x02" becomes "0x010x02" and then "0102". Only the lower-case prefix
  // is removed, and a left-over "0X" fails the digit check.
  ReplaceAll(digits, "0x", "");
  if (digits.size() % 2 != 0) {
    throw std::invalid_argument("Byte string length is not an even number: " + text);
  }
  for (char c : digits) {
    if (!isHexDigit(c)) throw std::out_of_range("Byte string contains non-hexadecimal characters: " + text);
  }
  std::vector<char> bytes;
  bytes.reserve(digits.size() / 2);
  // Eight digits fit in the at least 32 bits of unsigned long. The even-length check guarantees
  // that every chunk, including the last, holds whole bytes.
  for (size_t start = 0; start < digits.size(); start += kChunkDigits) {
    const std::string chunk = digits.substr(start, kChunkDigits);
    char* end = nullptr;
    const unsigned long value = std::strtoul(chunk.c_str(), &end, 16);
    if (end == chunk.c_str()) {
      throw std::invalid_argument("Error during string to byte-string conversion : " + chunk);
    }
    // Big-endian: the first pair of digits is the first byte.
    for (size_t shift = chunk.size() * 4; shift > 0; shift -= 8) {
      // For chunk "0a1b", shift starts at 16: the first byte is (value >> 8) & 0xff = 0x0a and the
      // second is value & 0xff = 0x1b. The loop ends when shift reaches 0, since the chunk length
      // is even.
      bytes.push_back(static_cast<char>((value >> (shift - 8)) & 0xff));
    }
  }
  return bytes;
}

std::string BytesToHex(const char* bytes, size_t length) {
  std::string text;
  text.reserve(2 * length);
  for (size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0f];
  }
  return text;
}

std::string BytesToHex(const std::vector<char>& bytes) { return BytesToHex(bytes.data(), bytes.size()); }

void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement) {
  // An empty pattern would match at every position without ever advancing.
  if (pattern.empty()) return;
  // The search resumes after the inserted replacement. For text "aa", pattern "a" and replacement
  // "aa", the result is "aaaa" and the loop ends.
  for (size_t pos = text.find(pattern); pos != std::string::npos;
       pos = text.find(pattern, pos + replacement.size())) {
    text.replace(pos, pattern.size(), replacement);
  }
}

std::string ToLower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    // Only ASCII letters change, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string Demangle(const std::string& typeName) {
  // "struct X" gives "X". Only the first blank counts, so later blanks stay in the result.
  const size_t blank = typeName.find(' ');
  return blank == std::string::npos ? typeName : typeName.substr(blank + 1);
}

namespace Internal {

std::string ChooseUserName(int lookupError, const char* gecos, const char* login) {
  // A found entry with an empty or null GECOS field takes the same fall-back path as a failed
  // look-up.
  if (lookupError == 0) {
    std::string display = displayNameFromGecos(gecos);
    if (!display.empty()) return display;
  }
  QUORVANE_LOG(1) << "getpwuid_r(): no display name: "
                  << (lookupError == 0 ? std::string("empty GECOS field") : SystemErrorText(lookupError))
                  << ", fall-back to the login name";
  // A login name is used only from a found entry, and a null or empty login is treated as missing.
  if (lookupError == 0 && login != nullptr && *login != '\0') return login;
  const std::string text = "Could not get the username: " +
                           (lookupError == 0 ? std::string("empty login name") : SystemErrorText(lookupError));
  QUORVANE_LOG(3) << text;
  std::cerr << text << std::endl;
  return "<UNKNOWN_USER>";
}

std::string ReportHostNameFailure(int code) {
  const std::string text = "::gethostname failed with error code=" + std::to_string(code) +
                           " error message=" + SystemErrorText(code);
  QUORVANE_LOG(3) << text;
  std::cerr << text << std::endl;
  return "<UNKNOWN_HOST>";
}

}  // namespace Internal

std::string UserNameGet() {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  size_t size = hint > 0 ? static_cast<size_t>(hint) : kDefaultAccountBufferSize;
  for (;;) {
    std::vector<char> buffer(size);
    passwd entry{};
    passwd* found = nullptr;
    const int rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
    // ERANGE means the buffer was too small for the entry, so the look-up is retried with twice
    // the size. Any other result ends the loop.
    if (rc == ERANGE && size < kMaxAccountBufferSize) {
      size *= 2;
      continue;
    }
    // A zero rc with no entry means the user has no entry. Passing ENOENT keeps ChooseUserName
    // from treating this as a found entry.
    if (found == nullptr) return Internal::ChooseUserName(rc != 0 ? rc : ENOENT, nullptr, nullptr);
    return Internal::ChooseUserName(0, entry.pw_gecos, entry.pw_name);
  }
}

std::string HostNameGet() {
  const long limit = sysconf(_SC_HOST_NAME_MAX);
  // One byte more than the longest name, never written, keeps it terminated.
  std::vector<char> buffer((limit > 0 ? static_cast<size_t>(limit) : kDefaultHostNameMax) + 1, '\0');
  // The size passed is one less than the buffer, so the zero-filled last byte always terminates
  // the name.
  if (gethostname(buffer.data(), buffer.size() - 1) != 0) return Internal::ReportHostNameFailure(errno);
  return buffer.data();
}

std::string UserAtHostGet() { return UserNameGet() + "@" + HostNameGet(); }

std::string SystemErrorText(int code) {
  char buffer[256] = {};
  // strerror_r returns either an int or a char*, depending on the C library, and overload
  // resolution picks the matching errorTextFrom. The char* form may return text that is not in
  // `buffer`, so its result is used directly.
  return errorTextFrom(strerror_r(code, buffer, sizeof buffer), buffer, code);
}

}  // namespace Util
}  // namespace Quorvane
