// Reads lines "<question> <text>" from standard input and prints one answer
// line each, so that independent implementations can judge the address
// texts that the layer configurations make and accept:
//   netmask <n>   the dotted netmask of prefix length n
//   ipv4prefix <t> "ok <address> <netmask>" of IpSet's slash form, or "none"
//   ipv6manual <t> "ok <address> <prefix length>" as IpManualAdd sends it,
//                 or "bad" when it refuses the text
//   layer3 <t>, ipv4 <t>, ipv6 <t>  "true" or "false" from the three
//                 IsValidLayer3Address checks
//   mac <t>       "true" or "false" from IsValidMacAddress

#include <iostream>
#include <string>

#include "api/base/private_exceptions.h"
#include "api/layers/address_text.h"
#include "api/layers/ethernet_configuration.h"
#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
#include "api/layers/layer3_configuration.h"

namespace {

const char* Truth(bool value) { return value ? "true" : "false"; }

std::string Answer(const std::string& question, const std::string& text) {
  using API::AddressText;
  if (question == "netmask") return AddressText::IPv4Netmask(std::stoi(text));
  if (question == "ipv4prefix") {
    const auto split = AddressText::SplitIPv4WithPrefix(text);
    return split ? "ok " + split->address + " " + split->netmask : "none";
  }
  if (question == "ipv6manual") {
    try {
      const AddressText::IPv6WithPrefix split = AddressText::SplitIPv6WithPrefix(text);
      return "ok " + split.address + " " + std::to_string(split.prefix_length);
    } catch (const API::PrivateExceptions::BadIPAddress&) {
      return "bad";
    }
  }
  if (question == "layer3") return Truth(API::Layer3Configuration::IsValidLayer3Address(text));
  if (question == "ipv4") return Truth(API::IPv4Configuration::IsValidLayer3Address(text));
  if (question == "ipv6") return Truth(API::IPv6Configuration::IsValidLayer3Address(text));
  if (question == "mac") return Truth(API::EthernetConfiguration::IsValidMacAddress(text));
  return std::string();
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const size_t blank = line.find(' ');
    const std::string question = line.substr(0, blank);
    const std::string text = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    const std::string answer = Answer(question, text);
    if (answer.empty()) {
      std::cerr << "layer_address_probe: unknown question: " << line << '\n';
      return 2;
    }
    std::cout << answer << '\n';
  }
  return 0;
}
