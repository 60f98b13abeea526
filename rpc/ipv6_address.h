#ifndef QUORVANE_RPC_IPV6_ADDRESS_H_
#define QUORVANE_RPC_IPV6_ADDRESS_H_

// An IPv6 address as the library checks and sends it: sixteen bytes in
// network order; group i of the text (0 to 7) is stored big-endian in bytes
// 2i and 2i + 1.
//
// Thread-safety: a value type; distinct objects may be used in different
// threads, a const object in many. Parsing may run in several threads at
// once.

#include <array>
#include <cstdint>
#include <exception>
#include <string>

#include "rpc/recursive_attribute.h"

namespace Quorvane {

class IPv6Address {
 public:
  using Bytes = std::array<uint8_t, 16>;

  // Thrown for an empty text and a malformed group, and by callers whose
  // text did not parse; keeps the offending text. what() is the constant
  // "IPv6Address.ParseError" without the text.
  class ParseError : public std::exception {
   public:
    explicit ParseError(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return "IPv6Address.ParseError"; }
    const std::string& text() const { return text_; }

   private:
    std::string text_;
  };

  // The unspecified address "::".
  IPv6Address() : bytes_{} {}
  explicit IPv6Address(const Bytes& bytes) : bytes_(bytes) {}

  // Accepts eight groups of one to four hexadecimal digits (either case),
  // six groups and a dotted quad, and the compressed forms with "::", also
  // with a dotted quad; the octets of a dotted quad are 0 to 255 without
  // leading zeros. A single colon at the start or the end stands for the
  // double colon (":1" is "::1", "1:" is "1::", ":" is "::"). A compressed
  // text must leave the double colon at least one group to stand for: at
  // most seven groups around it, at most five before a dotted quad.
  // Returns true and stores the address, or returns false (the address is
  // then all zero). Throws ParseError for an empty text.
  bool parse(const std::string& text);

  // Whether `text` parses; throws ParseError for an empty text.
  static bool isValid(const std::string& text);

  // All eight groups as four lower-case hexadecimal digits each, joined by
  // ":", without compression: "0000:0000:0000:0000:0000:0000:0000:0001".
  std::string toString() const;

  const Bytes& bytes() const { return bytes_; }

  friend bool operator==(const IPv6Address& a, const IPv6Address& b) { return a.bytes_ == b.bytes_; }
  friend bool operator!=(const IPv6Address& a, const IPv6Address& b) { return !(a == b); }

 private:
  Bytes bytes_;
};

// STRING[address.toString()]: the form in which addresses go to a server.
RPC::RecursiveAttribute packIPv6Address(const IPv6Address& address);

}  // namespace Quorvane

#endif  // QUORVANE_RPC_IPV6_ADDRESS_H_
