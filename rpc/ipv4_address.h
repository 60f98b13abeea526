#ifndef QUORVANE_RPC_IPV4_ADDRESS_H_
#define QUORVANE_RPC_IPV4_ADDRESS_H_

// An IPv4 address as the library checks and sends it: four bytes in network
// order (the text a.b.c.d is stored as the bytes a, b, c, d).
//
// Thread-safety: a value type; distinct objects may be used in different
// threads, a const object in many.

#include <array>
#include <cstdint>
#include <exception>
#include <string>

#include "rpc/recursive_attribute.h"

namespace Quorvane {

class IPv4Address {
 public:
  using Bytes = std::array<uint8_t, 4>;

  // Thrown by callers whose text did not parse; keeps the offending text.
  // what() is the constant "IPv4Address.ParseError" without the text.
  class ParseError : public std::exception {
   public:
    explicit ParseError(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return "IPv4Address.ParseError"; }
    const std::string& text() const { return text_; }

   private:
    std::string text_;
  };

  // 0.0.0.0.
  IPv4Address() : bytes_{} {}
  explicit IPv4Address(const Bytes& bytes) : bytes_(bytes) {}

  // Reads four decimal numbers 0 to 255 separated by runs of one or more
  // dots, with nothing after the fourth. Each number may carry leading
  // white space, a sign and leading zeros (" 1.2.3.4", "+1.2.3.4",
  // "01.002.3.4" and "1..2.3.4" all give 1.2.3.4). Returns true and stores
  // the address, or returns false and leaves the address unchanged. Never
  // throws.
  bool parse(const std::string& text);

  // Dotted decimal without leading zeros: "10.0.0.1".
  std::string toString() const;

  const Bytes& bytes() const { return bytes_; }

  friend bool operator==(const IPv4Address& a, const IPv4Address& b) { return a.bytes_ == b.bytes_; }
  friend bool operator!=(const IPv4Address& a, const IPv4Address& b) { return !(a == b); }

 private:
  Bytes bytes_;
};

// STRING[address.toString()]: the form in which addresses go to a server.
RPC::RecursiveAttribute packIPv4Address(const IPv4Address& address);

}  // namespace Quorvane

#endif  // QUORVANE_RPC_IPV4_ADDRESS_H_
