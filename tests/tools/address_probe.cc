// Reads lines "4 <text>" or "6 <text>" from standard input and prints, one
// line each, "ok <address>" with the parsed address's text form, "reject"
// when the parser refuses the text, or "error" when it throws its ParseError.
// Lets an independent implementation judge the address parsers.

#include <iostream>
#include <string>

#include "rpc/ipv4_address.h"
#include "rpc/ipv6_address.h"

namespace {

template <class Address>
std::string judge(const std::string& text) {
  try {
    Address address;
    return address.parse(text) ? "ok " + address.toString() : "reject";
  } catch (const typename Address::ParseError&) {
    return "error";
  }
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::string text = line.size() > 2 ? line.substr(2) : std::string();
    if (line.rfind("4 ", 0) == 0 || line == "4") {
      std::cout << judge<Quorvane::IPv4Address>(text) << '\n';
    } else if (line.rfind("6 ", 0) == 0 || line == "6") {
      std::cout << judge<Quorvane::IPv6Address>(text) << '\n';
    } else {
      std::cerr << "address_probe: expected \"4 <text>\" or \"6 <text>\", got: " << line << '\n';
      return 2;
    }
  }
  return 0;
}
