#ifndef TRELLIMOND_SIM_IP_ADDRESSES_H_
#define TRELLIMOND_SIM_IP_ADDRESSES_H_

// IPv4 and IPv6 addresses as a server reads and writes them: strict parsing
// (dotted decimal without leading zeros; the IPv6 text forms of RFC 4291),
// canonical texts (RFC 5952 for IPv6), netmasks, and the EUI-64 interface
// identifiers that stateless autoconfiguration and link-local addresses
// are made of.
//
// Thread-safety: stateless.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/virtual_switch.h"

namespace sim {
namespace ip_addresses {

using Ipv4 = uint32_t;  // most significant byte first: 10.0.0.1 is 0x0a000001
using Ipv6 = std::array<uint8_t, 16>;
using InterfaceId = std::array<uint8_t, 8>;

std::optional<Ipv4> parseIpv4(const std::string& text);
std::string ipv4Text(Ipv4 address);
std::optional<Ipv6> parseIpv6(const std::string& text);
std::string ipv6Text(const Ipv6& address);

// The length of the prefix of a netmask whose ones all come first; nothing
// for any other mask.
std::optional<int> prefixOfNetmask(Ipv4 netmask);
// The netmask of a prefix of `length` (0 to 32) bits.
Ipv4 netmaskOf(int length);

// Not 0.0.0.0, 255.255.255.255, loopback (127/8) or multicast (224/4).
bool isIpv4Host(Ipv4 address);
// Neither ::, ::1 nor multicast (ff00::/8).
bool isIpv6Unicast(const Ipv6& address);
bool isLinkLocal(const Ipv6& address);  // fe80::/10
// Whether the first `length` bits of `a` and `b` agree.
bool samePrefix(const Ipv6& a, const Ipv6& b, int length);
// How many leading bits `a` and `b` share.
int commonPrefixLength(const Ipv6& a, const Ipv6& b);

// The modified EUI-64 identifier of a MAC address: ff:fe in its middle and
// the universal/local bit flipped (RFC 4291, appendix A).
InterfaceId interfaceIdOf(const VirtualSwitch::MacAddress& mac);
// `prefix` with its last 64 bits replaced by `id`.
Ipv6 withInterfaceId(const Ipv6& prefix, const InterfaceId& id);
// The link-local address of a MAC address: fe80::/64 and its EUI-64.
Ipv6 linkLocalOf(const VirtualSwitch::MacAddress& mac);
// An interface identifier as IPv6CP reports it: four groups in lower-case
// hexadecimal without leading zeros ("200:ff:fe01:1").
std::string interfaceIdText(const InterfaceId& id);
// `base` plus `offset` in its last 64 bits.
Ipv6 plus(const Ipv6& base, uint64_t offset);

}  // namespace ip_addresses
}  // namespace sim

#endif  // TRELLIMOND_SIM_IP_ADDRESSES_H_
