#include "rpc/ipv6_address.h"

#include <regex.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace Quorvane {
namespace {

#define QUORVANE_HEX_GROUP "([0-9A-Fa-f]{1,4})"
#define QUORVANE_OCTET "([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
#define QUORVANE_DOTTED_QUAD QUORVANE_OCTET "[.]{1}" QUORVANE_OCTET "[.]{1}" QUORVANE_OCTET "[.]{1}" QUORVANE_OCTET
#define QUORVANE_OPTIONAL_GROUP "([0-9A-Fa-f]{1,4})?"

// Eight groups.
constexpr const char kEightGroups[] =
    "^" QUORVANE_HEX_GROUP "[:]" QUORVANE_HEX_GROUP "[:]" QUORVANE_HEX_GROUP "[:]" QUORVANE_HEX_GROUP
    "[:]" QUORVANE_HEX_GROUP "[:]" QUORVANE_HEX_GROUP "[:]" QUORVANE_HEX_GROUP "[:]" QUORVANE_HEX_GROUP "$";
// Compressed: sub-expression 1 holds the groups before the double colon
// (each followed by a colon), 3 those after it (each preceded by a colon).
constexpr const char kCompressed[] = "^(([0-9A-Fa-f]{1,4}:)*)[:]?((:[0-9A-Fa-f]{1,4})*)$";
// Six groups and a dotted quad.
constexpr const char kSixGroupsAndQuad[] =
    "^" QUORVANE_HEX_GROUP ":" QUORVANE_HEX_GROUP ":" QUORVANE_HEX_GROUP ":" QUORVANE_HEX_GROUP
    ":" QUORVANE_HEX_GROUP ":" QUORVANE_HEX_GROUP ":" QUORVANE_DOTTED_QUAD "$";
// Compressed and a dotted quad: sub-expressions 1 and 3 as above, 5 to 8 the
// octets.
constexpr const char kCompressedAndQuad[] =
    "^(([0-9A-Fa-f]{1,4}:)*)[:]?((:[0-9A-Fa-f]{1,4})*):" QUORVANE_DOTTED_QUAD "$";
// Up to eight optional groups: picks the single groups out of the part before
// or after a double colon.
constexpr const char kOptionalGroups[] =
    "^" QUORVANE_OPTIONAL_GROUP "[:]?" QUORVANE_OPTIONAL_GROUP "[:]?" QUORVANE_OPTIONAL_GROUP
    "[:]?" QUORVANE_OPTIONAL_GROUP "[:]?" QUORVANE_OPTIONAL_GROUP "[:]?" QUORVANE_OPTIONAL_GROUP
    "[:]?" QUORVANE_OPTIONAL_GROUP "[:]?" QUORVANE_OPTIONAL_GROUP "$";

#undef QUORVANE_HEX_GROUP
#undef QUORVANE_OCTET
#undef QUORVANE_DOTTED_QUAD
#undef QUORVANE_OPTIONAL_GROUP

constexpr size_t kGroupCount = 8;
constexpr size_t kQuadGroupCount = 6;  // hexadecimal groups before a dotted quad
constexpr size_t kQuadOffset = 12;     // first byte of a dotted quad

class Pattern {
 public:
  explicit Pattern(const char* expression) {
    if (regcomp(&compiled_, expression, REG_EXTENDED | REG_ICASE) != 0) {
      throw std::runtime_error("Failed to compile the regular expression.");
    }
  }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;
  // Never destroyed (see patterns()), so no regfree.

  // Matches the whole of `text`; `spans` gets one entry per sub-expression
  // slot (rm_so == -1 for a slot that did not take part).
  bool match(const std::string& text, std::vector<regmatch_t>& spans) const {
    return regexec(&compiled_, text.c_str(), spans.size(), spans.data(), 0) == 0;
  }

 private:
  regex_t compiled_;
};

struct Patterns {
  Pattern eightGroups{kEightGroups};
  Pattern compressed{kCompressed};
  Pattern sixGroupsAndQuad{kSixGroupsAndQuad};
  Pattern compressedAndQuad{kCompressedAndQuad};
  Pattern optionalGroups{kOptionalGroups};
};

// Compiled on first use (thread-safe) and deliberately never destroyed, so
// that code running at process exit can still parse addresses. Matching only
// reads the compiled patterns.
const Patterns& patterns() {
  static const Patterns* const instance = new Patterns();
  return *instance;
}

std::string spanText(const std::string& text, const regmatch_t& span) {
  if (span.rm_so < 0) return std::string();
  return text.substr(static_cast<size_t>(span.rm_so), static_cast<size_t>(span.rm_eo - span.rm_so));
}

// Converts one group (base 16) or octet (base 10) matched in `whole`. The
// conversion must stop at the end of the text, a colon or a dot; otherwise
// the text is malformed in a way the patterns should have excluded, and the
// whole text is reported.
unsigned long convert(const std::string& whole, const std::string& digits, int base) {
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(digits.c_str(), &end, base);
  if (end == digits.c_str() || errno != 0 || (*end != '\0' && *end != ':' && *end != '.')) {
    throw IPv6Address::ParseError(whole);
  }
  return value;
}

void storeGroup(IPv6Address::Bytes& bytes, size_t group, unsigned long value) {
  bytes[2 * group] = static_cast<uint8_t>(value / 256);
  bytes[2 * group + 1] = static_cast<uint8_t>(value % 256);
}

// The single groups of `part` (groups joined by colons, possibly with one
// trailing colon). False when the part holds more than eight groups.
bool splitGroups(const std::string& whole, const std::string& part, std::vector<unsigned long>& groups) {
  std::vector<regmatch_t> spans(1 + kGroupCount);
  if (!patterns().optionalGroups.match(part, spans)) return false;
  for (size_t slot = 1; slot < spans.size() && spans[slot].rm_so >= 0; ++slot) {
    groups.push_back(convert(whole, spanText(part, spans[slot]), 16));
  }
  return true;
}

// Fills `bytes` from a compressed text whose parts before and after the
// double colon are the sub-expressions `beforeSlot` and `afterSlot` of
// `spans`; the groups after it end at group `endGroup` (exclusive). False
// when there are so many groups that the double colon would stand for none,
// which would otherwise write past the address.
bool fillCompressed(const std::string& text, const std::vector<regmatch_t>& spans, size_t beforeSlot,
                    size_t afterSlot, size_t endGroup, IPv6Address::Bytes& bytes) {
  std::string after = spanText(text, spans[afterSlot]);
  if (!after.empty()) after.erase(0, 1);  // its leading colon
  std::vector<unsigned long> beforeGroups;
  std::vector<unsigned long> afterGroups;
  if (!splitGroups(text, spanText(text, spans[beforeSlot]), beforeGroups) ||
      !splitGroups(text, after, afterGroups)) {
    return false;
  }
  if (beforeGroups.size() + afterGroups.size() >= endGroup) return false;
  for (size_t i = 0; i < beforeGroups.size(); ++i) storeGroup(bytes, i, beforeGroups[i]);
  const size_t firstAfter = endGroup - afterGroups.size();
  for (size_t i = 0; i < afterGroups.size(); ++i) storeGroup(bytes, firstAfter + i, afterGroups[i]);
  return true;
}

void fillQuad(const std::string& text, const std::vector<regmatch_t>& spans, size_t firstSlot,
              IPv6Address::Bytes& bytes) {
  for (size_t i = 0; i < 4; ++i) {
    bytes[kQuadOffset + i] = static_cast<uint8_t>(convert(text, spanText(text, spans[firstSlot + i]), 10));
  }
}

// Tries the forms in their fixed order; the first that matches decides.
bool parseForms(const std::string& text, IPv6Address::Bytes& bytes) {
  const Patterns& p = patterns();
  std::vector<regmatch_t> spans(9);
  if (p.compressedAndQuad.match(text, spans)) {
    if (!fillCompressed(text, spans, 1, 3, kQuadGroupCount, bytes)) return false;
    fillQuad(text, spans, 5, bytes);
    return true;
  }
  spans.assign(11, regmatch_t{});
  if (p.sixGroupsAndQuad.match(text, spans)) {
    for (size_t i = 0; i < kQuadGroupCount; ++i) storeGroup(bytes, i, convert(text, spanText(text, spans[1 + i]), 16));
    fillQuad(text, spans, 1 + kQuadGroupCount, bytes);
    return true;
  }
  spans.assign(5, regmatch_t{});
  if (p.compressed.match(text, spans)) return fillCompressed(text, spans, 1, 3, kGroupCount, bytes);
  spans.assign(1 + kGroupCount, regmatch_t{});
  if (p.eightGroups.match(text, spans)) {
    for (size_t i = 0; i < kGroupCount; ++i) storeGroup(bytes, i, convert(text, spanText(text, spans[1 + i]), 16));
    return true;
  }
  return text == "::";
}

}  // namespace

bool IPv6Address::parse(const std::string& text) {
  if (text.empty()) throw ParseError(text);
  bytes_.fill(0);
  Bytes parsed{};
  // A text with an embedded NUL would be matched only up to it.
  if (text.find('\0') != std::string::npos) return false;
  if (!parseForms(text, parsed)) return false;
  bytes_ = parsed;
  return true;
}

bool IPv6Address::isValid(const std::string& text) {
  IPv6Address scratch;
  return scratch.parse(text);
}

std::string IPv6Address::toString() const {
  std::string text;
  text.reserve(kGroupCount * 5);
  char group[5];
  for (size_t i = 0; i < kGroupCount; ++i) {
    if (i > 0) text += ':';
    std::snprintf(group, sizeof group, "%02x%02x", bytes_[2 * i], bytes_[2 * i + 1]);
    text += group;
  }
  return text;
}

RPC::RecursiveAttribute packIPv6Address(const IPv6Address& address) {
  return RPC::makeStringAttribute(RPC::makeStringAttributeVector(address.toString()));
}

}  // namespace Quorvane
