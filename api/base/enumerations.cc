/*
 * Converts the general enumerations to and from text by indexing fixed name tables with the
 * enumerator's number, so each table's order must follow its enum's values. Conversions to text
 * check the number's range and throw InvalidEnumException for a number outside the table. Parsers
 * search the tables, exactly for time units and versions and ignoring case for link status, link
 * type and log level, and throw ParseEnumException when nothing matches.
 */
#include "api/base/enumerations.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/static_tables.h"
#include "rpc/util.h"

namespace API {

namespace {

// Each name sits at the index of its enumerator's value (TimeUnit_Milliseconds is 1, so "ms" is
// [1]); kNanosecondsPerUnit runs parallel to kTimeUnitNames.
constexpr std::array<std::string_view, 4> kTimeUnitNames = {"s", "ms", "us", "ns"};
constexpr std::array<std::string_view, 4> kLinkStatusNames = {"Offline", "Online", "Unplugged", "Unknown"};
constexpr std::array<std::string_view, 2> kLinkTypeNames = {"Ethernet", "USB"};
constexpr std::array<std::string_view, 5> kLogLevelNames = {"Debug", "Info", "Warning", "Error", "Critical"};
constexpr std::array<int64_t, 4> kNanosecondsPerUnit = {1000000000, 1000000, 1000, 1};

// The name of `value` in `names` (indexed by value); InvalidEnumException<E>
// for a number outside the table.
template <class E, size_t N>
std::string NameOf(E value, const std::array<std::string_view, N>& names) {
  // Widening to int first lets a number outside the enum, such as TimeUnit 7 or -1, be caught here
  // instead of indexing past the table; for the one-byte enums the number is 0 to 255, never
  // negative.
  const int number = static_cast<int>(value);
  if (number < 0 || static_cast<size_t>(number) >= N) throw InvalidEnumException<E>(value);
  return std::string(names[static_cast<size_t>(number)]);
}

// The text of a version numbered from 1: `texts`[value - 1];
// InvalidEnumException<E> for a number outside the table.
template <class E, size_t N>
std::string VersionText(E value, const std::array<std::string_view, N>& texts) {
  // Versions start at 1, so the valid range is 1 to N and value 3 reads texts[2]; 0 is refused.
  const int number = static_cast<int>(value);
  if (number < 1 || static_cast<size_t>(number) > N) throw InvalidEnumException<E>(value);
  return std::string(texts[static_cast<size_t>(number) - 1]);
}

// The version numbered from 1 whose text equals `text` exactly;
// ParseEnumException `refusal` + `text` when there is none.
template <class E, size_t N>
E ParseVersion(const std::string& text, const std::array<std::string_view, N>& texts, const char* refusal) {
  for (size_t i = 0; i < N; ++i) {
    // Index i holds version i + 1, so a match on the second text returns version 2.
    if (texts[i] == text) return static_cast<E>(i + 1);
  }
  throw PrivateExceptions::ParseEnumException(refusal + text);
}

// The first value whose name equals `text` without regard to case (both
// lower-cased), or N when there is none.
template <size_t N>
size_t FindIgnoringCase(const std::string& text, const std::array<std::string_view, N>& names) {
  // The sentinel N lets callers test for no match against the table size; "ONLINE" lowers to
  // "online" and finds index 1 in kLinkStatusNames.
  const std::string wanted = Quorvane::Util::ToLower(text);
  for (size_t i = 0; i < N; ++i) {
    if (Quorvane::Util::ToLower(std::string(names[i])) == wanted) return i;
  }
  return N;
}

}  // namespace

std::string ConvertTimeUnitToString(TimeUnit unit) { return NameOf(unit, kTimeUnitNames); }

TimeUnit ParseTimeUnitFromString(const std::string& text) {
  // Unlike the link and log level parsers, the match is exact, so "MS" or " ms" is refused.
  for (size_t i = 0; i < kTimeUnitNames.size(); ++i) {
    if (kTimeUnitNames[i] == text) return static_cast<TimeUnit>(i);
  }
  throw PrivateExceptions::ParseEnumException("Failed to parse TimeUnit: " + text +
                                              ". Valid units are: s, ms, us and ns.");
}

int64_t ToNanoseconds(TimeUnit unit) {
  const int number = static_cast<int>(unit);
  // Uses the same range rule as NameOf, against the nanosecond table: milliseconds (1) gives
  // 1000000.
  if (number < 0 || static_cast<size_t>(number) >= kNanosecondsPerUnit.size()) {
    throw InvalidEnumException<TimeUnit>(unit);
  }
  return kNanosecondsPerUnit[static_cast<size_t>(number)];
}

std::ostream& operator<<(std::ostream& out, ResultDataType type) {
  // There is no default case, so any number without a name falls out of the switch to the numeric
  // form, e.g. ResultDataType(5).
  switch (type) {
    case ResultDataType_Cumulative:
      return out << "Cumulative";
    case ResultDataType_Interval:
      return out << "Interval";
  }
  return out << "ResultDataType(" << static_cast<int>(type) << ")";
}

std::string ConvertRetransmissionPolicyToString(RetransmissionPolicy policy) {
  return NameOf(policy, kRetransmissionPolicyNames);
}

std::string ConvertLinkStatusToString(LinkStatus status) { return NameOf(status, kLinkStatusNames); }

LinkStatus ParseLinkStatus(const std::string& text) {
  const size_t found = FindIgnoringCase(text, kLinkStatusNames);
  if (found == kLinkStatusNames.size()) throw PrivateExceptions::ParseEnumException("LinkStatus: " + text);
  return static_cast<LinkStatus>(found);
}

std::string ConvertLinkTypeToString(LinkType type) { return NameOf(type, kLinkTypeNames); }

LinkType ParseLinkType(const std::string& text) {
  const size_t found = FindIgnoringCase(text, kLinkTypeNames);
  if (found == kLinkTypeNames.size()) throw PrivateExceptions::ParseEnumException("LinkType: " + text);
  return static_cast<LinkType>(found);
}

std::string IGMPVersionToString(IGMPVersion version) { return VersionText(version, kIgmpVersionTexts); }

IGMPVersion ParseIGMPVersion(const std::string& text) {
  return ParseVersion<IGMPVersion>(text, kIgmpVersionTexts, "Not a valid IGMP version: ");
}

std::string MLDVersionToString(MLDVersion version) { return VersionText(version, kMldVersionTexts); }

MLDVersion ParseMLDVersion(const std::string& text) {
  return ParseVersion<MLDVersion>(text, kMldVersionTexts, "Not a valid MLD version: ");
}

std::string MulticastFilterToString(MulticastSourceFilter filter) {
  return NameOf(filter, kMulticastSourceFilterNames);
}

MulticastSourceFilter ParseMulticastFilter(const std::string& text) {
  // Include is tried first, as the multicast classes always have.
  const std::string lowered = Quorvane::Util::ToLower(text);
  // Only the input is lower-cased; the table entries are compared as they are stored.
  if (lowered == kMulticastSourceFilterNames[MulticastSourceFilter_Include]) return MulticastSourceFilter_Include;
  if (lowered == kMulticastSourceFilterNames[MulticastSourceFilter_Exclude]) return MulticastSourceFilter_Exclude;
  throw PrivateExceptions::ParseEnumException("Not a valid Multicast filter: " + text);
}

std::string ConvertToString(LogLevel level) { return NameOf(level, kLogLevelNames); }

LogLevel ConvertLogLevelFromString(const std::string& text) {
  const size_t found = FindIgnoringCase(text, kLogLevelNames);
  // The refusal carries only the given text, with no prefix naming the type.
  if (found == kLogLevelNames.size()) throw PrivateExceptions::ParseEnumException(text);
  return static_cast<LogLevel>(found);
}

}  // namespace API
