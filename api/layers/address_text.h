#ifndef TRELLIMOND_API_LAYERS_ADDRESS_TEXT_H_
#define TRELLIMOND_API_LAYERS_ADDRESS_TEXT_H_

// The address texts that the layer-3 configurations check or take apart on
// the client before they send anything: plain IPv4 and IPv6 addresses, an
// IPv4 address with a prefix length (which also gives the netmask) and an
// IPv6 address with an optional prefix length.
//
// Thread-safety: keeps no state; any thread.

#include <cstdint>
#include <optional>
#include <string>

namespace API {

class AddressText {
 public:
  // An IPv4 address and the netmask of its prefix length.
  struct IPv4WithNetmask {
    std::string address;  // rebuilt from the four numbers: "10.1.1.2"
    std::string netmask;  // "255.255.255.0" for /24
  };

  // An IPv6 address as "IPv6.AddManualIP" takes it.
  struct IPv6WithPrefix {
    std::string address;
    int32_t prefix_length;
  };

  // The prefix length of a manual IPv6 address given without one.
  static constexpr int32_t kDefaultIPv6PrefixLength = 64;
  static constexpr int32_t kMaximumIPv6PrefixLength = 128;

  // True when `text` reads as a dotted IPv4 address (Quorvane::IPv4Address
  // parse). Never throws.
  static bool IsIPv4(const std::string& text);
  // True when `text` reads as an IPv6 address in any of its notations
  // (Quorvane::IPv6Address parse). False for the empty text; never throws.
  static bool IsIPv6(const std::string& text);

  // "a.b.c.d/n" with four numbers 0 to 255 without leading zeros and n of
  // one digit or two digits up to 32 (the start-up pattern
  // ipv4WithPrefixRegex): the address and the netmask of n leading one bits.
  // Anything else: none.
  static std::optional<IPv4WithNetmask> SplitIPv4WithPrefix(const std::string& text);

  // The dotted netmask of `prefix_length` leading one bits: 0 gives
  // "0.0.0.0", 32 gives "255.255.255.255". REQUIRES: 0 <= prefix_length <= 32.
  static std::string IPv4Netmask(int prefix_length);

  // A manual IPv6 address, optionally followed by "/" and a prefix length:
  // "2001:db8::5/48" gives ("2001:db8::5", 48), "::ffff:10.0.0.1/96" gives
  // ("::ffff:10.0.0.1", 96). A text without that form goes whole with
  // kDefaultIPv6PrefixLength; the address itself is the server's to judge.
  // Throws PrivateExceptions::BadIPAddress (the text as info) for a prefix
  // length of more than three digits or above 128, and for a prefix length
  // without an address ("/48").
  static IPv6WithPrefix SplitIPv6WithPrefix(const std::string& text);
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_ADDRESS_TEXT_H_
