/*
 * Checks address texts on the client, rewrites them into the canonical text of the parsed address
 * for the server, and maps source filter modes to their wire flags. Parses is the single parse
 * step. ParseOrThrow and CanonicalOrBad both build on it and differ only in what they throw:
 * ParseError for parsing and list building, BadIPAddress for the Canonical texts.
 */
#include "api/multicast/multicast_address_text.h"

#include <utility>

#include "api/base/private_exceptions.h"

namespace API {

using Quorvane::IPv4Address;
using Quorvane::IPv6Address;

namespace {

template <class Address>
bool Parses(Address& address, const std::string& text) {
  // parse can report failure either by returning false or by throwing ParseError; both become
  // false, so callers see one failure path.
  try {
    return address.parse(text);
  } catch (const typename Address::ParseError&) {
    return false;  // the empty IPv6 text
  }
}

template <class Address>
Address ParseOrThrow(const std::string& text) {
  Address address;
  // The ParseError carries the rejected text.
  if (!Parses(address, text)) throw typename Address::ParseError(text);
  return address;
}

// One STRING node per address, as packIPv4Address and packIPv6Address make
// them.
template <class Address>
Quorvane::RPC::RecursiveAttribute CanonicalList(const std::vector<std::string>& texts) {
  std::vector<Quorvane::RPC::RecursiveAttribute> nodes;
  // Texts are parsed in order; the first bad one throws out of the loop, so no list is returned.
  // For example, {"::1"} gives one STRING node in the eight-group, four-digit form.
  nodes.reserve(texts.size());
  for (const std::string& text : texts) {
    nodes.push_back(Quorvane::RPC::makeStringAttribute({ParseOrThrow<Address>(text).toString()}));
  }
  return Quorvane::RPC::makeListAttribute(std::move(nodes));
}

template <class Address>
std::string CanonicalOrBad(const std::string& text) {
  Address address;
  if (!Parses(address, text)) throw PrivateExceptions::BadIPAddress(text);
  return address.toString();
}

}  // namespace

std::string MulticastAddressText::CanonicalIPv4(const std::string& text) { return CanonicalOrBad<IPv4Address>(text); }

std::string MulticastAddressText::CanonicalIPv6(const std::string& text) { return CanonicalOrBad<IPv6Address>(text); }

IPv4Address MulticastAddressText::ParseIPv4(const std::string& text) { return ParseOrThrow<IPv4Address>(text); }

IPv6Address MulticastAddressText::ParseIPv6(const std::string& text) { return ParseOrThrow<IPv6Address>(text); }

Quorvane::RPC::RecursiveAttribute MulticastAddressText::IPv4List(const std::vector<std::string>& texts) {
  return CanonicalList<IPv4Address>(texts);
}

Quorvane::RPC::RecursiveAttribute MulticastAddressText::IPv6List(const std::vector<std::string>& texts) {
  return CanonicalList<IPv6Address>(texts);
}

std::string MulticastAddressText::SourceListText(const std::vector<std::string>& sources) {
  std::string text;
  for (const std::string& source : sources) {
    // Only the first element lives at sources.data(), so every later source is preceded by ", ":
    // {"a", "b"} gives "a, b", and an empty list gives "".
    if (&source != sources.data()) text += ", ";
    text += source;
  }
  return text;
}

int32_t MulticastAddressText::FilterFlag(MulticastSourceFilter filter) {
  switch (filter) {
    case MulticastSourceFilter_Exclude:
      return 0;
    case MulticastSourceFilter_Include:
      return 1;
  }
  // This is reached only for values outside the two cases; for example, a value cast from 7 throws
  // with the info "7".
  throw PrivateExceptions::ParseEnumException(std::to_string(static_cast<unsigned>(filter)));
}

}  // namespace API
