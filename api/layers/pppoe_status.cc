/*
 * Maps PPPoE status codes to names and checks the server's codes. Both directions accept only 0 to
 * 4, the indices of kNames.
 */
#include "api/layers/pppoe_status.h"

#include <array>
#include <string_view>

#include "api/base/invalid_enum_exception.h"

namespace API {

namespace {

constexpr std::array<std::string_view, 5> kNames = {"Initial", "Discovering", "Requesting", "SessionActive",
                                                    "Terminated"};

// Taking int64_t lets both the enum and a 32-bit code be checked: -1 and 5 fail, while 0 to 4
// pass.
bool IsStatus(int64_t number) { return number >= 0 && static_cast<size_t>(number) < kNames.size(); }

}  // namespace

std::string ConvertPPPoEStatusToString(PPPoEStatus status) {
  if (!IsStatus(status)) throw InvalidEnumException<PPPoEStatus>(status);
  return std::string(kNames[static_cast<size_t>(status)]);
}

PPPoEStatus PPPoEStatusFromCode(int32_t code) {
  if (!IsStatus(code)) throw InvalidEnumException<Quorvane::Communication::PPPoE::Client::Status>(int64_t{code});
  return static_cast<PPPoEStatus>(code);
}

}  // namespace API
