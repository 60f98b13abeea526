/*
 * Converts between the Ethernet encodings and their names through one name table indexed by the
 * enumeration's number. Printing checks the number's range first; parsing compares lower-cased
 * texts, so the case of the name does not matter.
 */
#include "api/layers/ethernet_encoding.h"

#include <array>
#include <string_view>

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "rpc/util.h"

namespace API {

namespace {

// Indexed by the enumeration's number: 0 gives "SNAP" and 1 gives "DIX".
constexpr std::array<std::string_view, 2> kNames = {"SNAP", "DIX"};

}  // namespace

std::string ConvertEthernetEncodingToString(EthernetEncoding encoding) {
  const int number = static_cast<int>(encoding);
  // The range is checked before indexing, so a number such as 2 or -1 throws instead of reading
  // past the table.
  if (number < 0 || static_cast<size_t>(number) >= kNames.size()) {
    throw InvalidEnumException<EthernetEncoding>(encoding);
  }
  return std::string(kNames[static_cast<size_t>(number)]);
}

EthernetEncoding ParseEthernetEncoding(const std::string& text) {
  const std::string wanted = Quorvane::Util::ToLower(text);
  // DIX is tried first.
  for (EthernetEncoding encoding : {EthernetEncoding_DIX, EthernetEncoding_SNAP}) {
    // Both sides are lower-cased, so "Dix" becomes "dix" and matches "DIX".
    if (Quorvane::Util::ToLower(std::string(kNames[encoding])) == wanted) return encoding;
  }
  throw PrivateExceptions::ParseEnumException("EthernetEncoding: " + text);
}

}  // namespace API
