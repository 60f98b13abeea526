#include "rpc/ipv4_address.h"

#include <cstddef>

namespace Quorvane {
namespace {

constexpr int kMaxOctet = 255;

// White space as the C library's "%d" conversion skips it (C locale).
bool isScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One "%d" conversion at `pos`: optional white space, an optional sign and at
// least one digit. Accepts the same texts as the C library does but never
// overflows: a magnitude beyond an octet is only remembered as too large.
// Advances `pos` and sets `value` (-1 for anything outside 0..255).
bool scanNumber(const std::string& text, size_t& pos, int& value) {
  size_t i = pos;
  while (i < text.size() && isScanSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || !isDigit(text[i])) return false;
  int magnitude = 0;
  bool tooLarge = false;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (!tooLarge) {
      magnitude = magnitude * 10 + (text[i] - '0');
      tooLarge = magnitude > kMaxOctet;
    }
  }
  // "-0" is 0; any other negative number or a magnitude above 255 is out of
  // range.
  value = (tooLarge || (negative && magnitude != 0)) ? -1 : magnitude;
  pos = i;
  return true;
}

// One "%*[.]" conversion: at least one dot.
bool scanDots(const std::string& text, size_t& pos) {
  const size_t start = pos;
  while (pos < text.size() && text[pos] == '.') ++pos;
  return pos > start;
}

}  // namespace

// The accepted texts are those of sscanf(text, "%d%*[.]%d%*[.]%d%*[.]%d%n")
// consuming the whole text with four values in 0..255; scanning by hand keeps
// that set while avoiding the undefined behaviour of "%d" on numbers beyond
// the range of int.
bool IPv4Address::parse(const std::string& text) {
  Bytes parsed{};
  size_t pos = 0;
  for (size_t index = 0; index < parsed.size(); ++index) {
    if (index > 0 && !scanDots(text, pos)) return false;
    int value = 0;
    if (!scanNumber(text, pos, value) || value < 0) return false;
    parsed[index] = static_cast<uint8_t>(value);
  }
  if (pos != text.size()) return false;
  bytes_ = parsed;
  return true;
}

std::string IPv4Address::toString() const {
  std::string text;
  for (size_t i = 0; i < bytes_.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(bytes_[i]);
  }
  return text;
}

RPC::RecursiveAttribute packIPv4Address(const IPv4Address& address) {
  return RPC::makeStringAttribute(RPC::makeStringAttributeVector(address.toString()));
}

}  // namespace Quorvane
