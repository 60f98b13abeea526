/*
 * Converts IPv4 and IPv6 addresses between text and binary with inet_pton, snprintf and inet_ntop,
 * classifies them, and builds EUI-64 interface identifiers, link-local addresses and offsets
 * within the last 64 bits. IPv4 values are kept in host order, with the first dotted number in the
 * top byte; IPv6 values are 16 bytes in network order.
 */
#include "sim/ip_addresses.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

namespace sim {
namespace ip_addresses {

namespace {

constexpr size_t kInterfaceIdOffset = 8;  // the last 64 bits
constexpr uint8_t kUniversalLocalBit = 0x02;

}  // namespace

// inet_pton() is the strict reader: four decimal numbers without leading
// zeros for IPv4, and the RFC 4291 forms for IPv6; unlike the library's
// own parsers it accepts nothing else, as a server must.
std::optional<Ipv4> parseIpv4(const std::string& text) {
  // c_str() would end at an embedded NUL, so a valid address followed by a NUL and more text would
  // otherwise parse; such text is refused.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  in_addr address;
  if (inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
  // s_addr is in network order, and ntohl puts the first number in the top byte.
  return ntohl(address.s_addr);
}

std::string ipv4Text(Ipv4 address) {
  char text[INET_ADDRSTRLEN];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xff, (address >> 16) & 0xff,
                (address >> 8) & 0xff, address & 0xff);
  return text;
}

std::optional<Ipv6> parseIpv6(const std::string& text) {
  if (text.find('\0') != std::string::npos) return std::nullopt;
  Ipv6 address;
  if (inet_pton(AF_INET6, text.c_str(), address.data()) != 1) return std::nullopt;
  return address;
}

std::string ipv6Text(const Ipv6& address) {
  char text[INET6_ADDRSTRLEN];
  inet_ntop(AF_INET6, address.data(), text, sizeof text);
  return text;
}

std::optional<int> prefixOfNetmask(Ipv4 netmask) {
  // Tries all 33 contiguous masks, so any mask with a one after a zero matches none.
  for (int length = 0; length <= 32; ++length) {
    if (netmaskOf(length) == netmask) return length;
  }
  return std::nullopt;
}

Ipv4 netmaskOf(int length) {
  if (length <= 0) return 0;
  if (length >= 32) return 0xffffffffu;
  // Lengths 0 and 32 are handled apart because shifting a 32-bit value by 32 is undefined. For
  // length 24: 1 << 8 is 0x100, less 1 is 0xff, and inverted it is 0xffffff00.
  return ~((Ipv4{1} << (32 - length)) - 1);
}

bool isIpv4Host(Ipv4 address) {
  const uint8_t first = static_cast<uint8_t>(address >> 24);
  // (first & 0xf0) == 0xe0 covers first bytes 224 to 239.
  return address != 0 && address != 0xffffffffu && first != 127 && (first & 0xf0) != 0xe0;
}

bool isIpv6Unicast(const Ipv6& address) {
  Ipv6 loopback{};
  loopback[15] = 1;
  return address != Ipv6{} && address != loopback && address[0] != 0xff;
}

bool isLinkLocal(const Ipv6& address) { return address[0] == 0xfe && (address[1] & 0xc0) == 0x80; }

bool samePrefix(const Ipv6& a, const Ipv6& b, int length) { return commonPrefixLength(a, b) >= length; }

int commonPrefixLength(const Ipv6& a, const Ipv6& b) {
  int length = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint8_t differ = a[i] ^ b[i];
    if (differ == 0) {
      length += 8;
      continue;
    }
    // Counts the leading zero bits of the first differing byte, so 0x10 adds 3; differ is
    // non-zero, so the loop ends.
    for (uint8_t bit = 0x80; (differ & bit) == 0; bit >>= 1) ++length;
    break;
  }
  return length;
}

InterfaceId interfaceIdOf(const VirtualSwitch::MacAddress& mac) {
  return {static_cast<uint8_t>(mac[0] ^ kUniversalLocalBit), mac[1], mac[2], 0xff, 0xfe, mac[3], mac[4], mac[5]};
}

Ipv6 withInterfaceId(const Ipv6& prefix, const InterfaceId& id) {
  Ipv6 out = prefix;
  std::memcpy(out.data() + kInterfaceIdOffset, id.data(), id.size());
  return out;
}

Ipv6 linkLocalOf(const VirtualSwitch::MacAddress& mac) {
  Ipv6 prefix{};
  prefix[0] = 0xfe;
  prefix[1] = 0x80;
  return withInterfaceId(prefix, interfaceIdOf(mac));
}

std::string interfaceIdText(const InterfaceId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%x:%x:%x:%x", (id[0] << 8) | id[1], (id[2] << 8) | id[3], (id[4] << 8) | id[5],
                (id[6] << 8) | id[7]);
  return text;
}

Ipv6 plus(const Ipv6& base, uint64_t offset) {
  Ipv6 out = base;
  uint64_t carry = offset;
  // Adds byte by byte from byte 15 down to byte 8, carrying into the next; a carry past byte 8 is
  // dropped, so the prefix never changes and the identifier wraps. A last byte of 0xff plus 1
  // becomes 0, and byte 14 gains 1.
  for (size_t i = out.size(); i-- > kInterfaceIdOffset && carry != 0;) {
    const uint64_t sum = out[i] + (carry & 0xff);
    out[i] = static_cast<uint8_t>(sum);
    carry = (carry >> 8) + (sum >> 8);
  }
  return out;
}

}  // namespace ip_addresses
}  // namespace sim
