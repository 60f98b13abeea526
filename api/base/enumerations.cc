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

constexpr std::array<std::string_view, 4> kTimeUnitNames = {"s", "ms", "us", "ns"};
constexpr std::array<std::string_view, 4> kLinkStatusNames = {"Offline", "Online", "Unplugged", "Unknown"};
constexpr std::array<std::string_view, 2> kLinkTypeNames = {"Ethernet", "USB"};

// The name of `value` in `names` (indexed by value); InvalidEnumException<E>
// for a number outside the table.
template <class E, size_t N>
std::string NameOf(E value, const std::array<std::string_view, N>& names) {
  const int number = static_cast<int>(value);
  if (number < 0 || static_cast<size_t>(number) >= N) throw InvalidEnumException<E>(value);
  return std::string(names[static_cast<size_t>(number)]);
}

// The first value whose name equals `text` without regard to case (both
// lower-cased), or N when there is none.
template <size_t N>
size_t FindIgnoringCase(const std::string& text, const std::array<std::string_view, N>& names) {
  const std::string wanted = Quorvane::Util::ToLower(text);
  for (size_t i = 0; i < N; ++i) {
    if (Quorvane::Util::ToLower(std::string(names[i])) == wanted) return i;
  }
  return N;
}

}  // namespace

std::string ConvertTimeUnitToString(TimeUnit unit) { return NameOf(unit, kTimeUnitNames); }

TimeUnit ParseTimeUnitFromString(const std::string& text) {
  for (size_t i = 0; i < kTimeUnitNames.size(); ++i) {
    if (kTimeUnitNames[i] == text) return static_cast<TimeUnit>(i);
  }
  throw PrivateExceptions::ParseEnumException("Failed to parse TimeUnit: " + text +
                                              ". Valid units are: s, ms, us and ns.");
}

std::ostream& operator<<(std::ostream& out, ResultDataType type) {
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

}  // namespace API
