#ifndef TRELLIMOND_API_MULTICAST_MULTICAST_ADDRESS_TEXT_H_
#define TRELLIMOND_API_MULTICAST_MULTICAST_ADDRESS_TEXT_H_

// The address texts and filter modes that the ICMP, IGMP and MLD objects
// check on the client before they send anything, and the forms in which
// they send them: every address goes to the server as the text of the
// parsed address (IPv4 dotted decimal without leading zeros, IPv6 as eight
// groups of four lower-case digits), so that the server reads the address
// the library read ("010.0.0.1" is 10.0.0.1 on both sides).
//
// Thread-safety: keeps no state; any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "api/base/enumerations.h"
#include "rpc/ipv4_address.h"
#include "rpc/ipv6_address.h"
#include "rpc/recursive_attribute.h"

namespace API {

class MulticastAddressText {
 public:
  // The canonical text of the IPv4 address `text`. Throws
  // PrivateExceptions::BadIPAddress (the text as info) when it is none.
  static std::string CanonicalIPv4(const std::string& text);
  // The canonical text of the IPv6 address `text`. Throws
  // PrivateExceptions::BadIPAddress (the text as info) when it is none, the
  // empty text included.
  static std::string CanonicalIPv6(const std::string& text);

  // The IPv4 address `text`. Throws Quorvane::IPv4Address::ParseError
  // carrying the text when it is none.
  static Quorvane::IPv4Address ParseIPv4(const std::string& text);
  // The IPv6 address `text`. Throws Quorvane::IPv6Address::ParseError
  // carrying the text when it is none, the empty text included.
  static Quorvane::IPv6Address ParseIPv6(const std::string& text);

  // LIST[STRING canonical text, ...] of the addresses `texts`, in order
  // (duplicates kept; an empty list for none). Throws the ParseError of the
  // first text that is no address; nothing is built then.
  static Quorvane::RPC::RecursiveAttribute IPv4List(const std::vector<std::string>& texts);
  static Quorvane::RPC::RecursiveAttribute IPv6List(const std::vector<std::string>& texts);

  // The texts `sources` joined by ", ": how descriptions print a source
  // list ("" for none).
  static std::string SourceListText(const std::vector<std::string>& sources);

  // The wire flag of a source filter: 0 for Exclude, 1 for Include. Throws
  // PrivateExceptions::ParseEnumException (the value in decimal as info)
  // for any other value.
  static int32_t FilterFlag(MulticastSourceFilter filter);
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MULTICAST_ADDRESS_TEXT_H_
