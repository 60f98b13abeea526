/*
 * Checks and splits the address texts that layer-3 settings take. The IPv4 and IPv6 address types
 * judge plain addresses, and two patterns from the static tables take apart an address with a
 * prefix length. An IPv4 prefix becomes a dotted netmask; an IPv6 prefix is only range-checked,
 * with 64 when none is given.
 */
#include "api/layers/address_text.h"

#include <vector>

#include "api/base/private_exceptions.h"
#include "api/base/static_tables.h"
#include "rpc/ipv4_address.h"
#include "rpc/ipv6_address.h"
#include "rpc/regex.h"

namespace API {

namespace {

constexpr size_t kIPv4PrefixSlots = 16;  // the whole match and five groups used
constexpr size_t kIPv4PrefixGroups = 6;
constexpr size_t kIPv6PrefixSlots = 3;
constexpr size_t kMaximumPrefixDigits = 3;
constexpr int kIPv4Bits = 32;

}  // namespace

bool AddressText::IsIPv4(const std::string& text) {
  Quorvane::IPv4Address address;
  return address.parse(text);
}

bool AddressText::IsIPv6(const std::string& text) {
  // The parser refuses an empty text (and a text its patterns let through
  // malformed) by throwing; for a check both are simply no address.
  if (text.empty()) return false;
  try {
    return Quorvane::IPv6Address::isValid(text);
  } catch (const Quorvane::IPv6Address::ParseError&) {
    return false;
  }
}

std::optional<AddressText::IPv4WithNetmask> AddressText::SplitIPv4WithPrefix(const std::string& text) {
  const std::vector<std::string> groups = ipv4WithPrefixRegex().Match(text, kIPv4PrefixSlots);
  // A result of any other size counts as no match: with six strings, index 1 to 4 are the four
  // numbers and index 5 the prefix.
  if (groups.size() != kIPv4PrefixGroups) return std::nullopt;
  return IPv4WithNetmask{groups[1] + "." + groups[2] + "." + groups[3] + "." + groups[4],
                         IPv4Netmask(std::stoi(groups[5]))};
}

std::string AddressText::IPv4Netmask(int prefix_length) {
  // A shift by 32 is undefined: /0 is spelled out.
  const uint32_t mask = prefix_length == 0 ? 0u : ~uint32_t{0} << (kIPv4Bits - prefix_length);
  return Quorvane::IPv4Address(Quorvane::IPv4Address::Bytes{
                                   static_cast<uint8_t>(mask >> 24), static_cast<uint8_t>(mask >> 16),
                                   static_cast<uint8_t>(mask >> 8), static_cast<uint8_t>(mask)})
      .toString();
}

AddressText::IPv6WithPrefix AddressText::SplitIPv6WithPrefix(const std::string& text) {
  const std::vector<std::string> groups = ipv6WithPrefixRegex().Match(text, kIPv6PrefixSlots);
  if (groups.size() != kIPv6PrefixSlots) return IPv6WithPrefix{text, kDefaultIPv6PrefixLength};
  const std::string& digits = groups[2];
  // The digit count is tested before std::stoi, so stoi only ever sees at most three digits and
  // cannot overflow. "x/129", "x/0129" and "/48" all throw here.
  if (groups[1].empty() || digits.size() > kMaximumPrefixDigits || std::stoi(digits) > kMaximumIPv6PrefixLength) {
    throw PrivateExceptions::BadIPAddress(text);
  }
  return IPv6WithPrefix{groups[1], std::stoi(digits)};
}

}  // namespace API
