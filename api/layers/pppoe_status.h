#ifndef TRELLIMOND_API_LAYERS_PPPOE_STATUS_H_
#define TRELLIMOND_API_LAYERS_PPPOE_STATUS_H_

// The state of a PPPoE session as the server reports it, and its text form.
// The server's own enumeration (Quorvane::Communication::PPPoE::Client::
// Status) travels as the codes 0 to 4, equal to the API values; each API
// value is also the module constant of the same name.
//
// Thread-safety: the functions keep no state; any thread.

#include <cstdint>
#include <string>

#include "api/base/type_name.h"

namespace API {

enum PPPoEStatus : int {
  PPPoEStatus_Initial = 0,        // not started yet
  PPPoEStatus_Discovering = 1,    // discovery message sent
  PPPoEStatus_Requesting = 2,     // session request sent
  PPPoEStatus_SessionActive = 3,  // the session is up
  PPPoEStatus_Terminated = 4,     // the session has been ended
};

/// The name of a PPPoE status.
///
/// :param status: a PPPoEStatus value, 0 to 4
/// :return: "Initial", "Discovering", "Requesting", "SessionActive" or
///     "Terminated"
/// :rtype: str
/// :raises RuntimeError: for a number that is no status
///     (InvalidEnumException)
std::string ConvertPPPoEStatusToString(PPPoEStatus status);

// The status of the server's code `code`; throws InvalidEnumException for
// Quorvane::Communication::PPPoE::Client::Status for a code outside 0 to 4.
PPPoEStatus PPPoEStatusFromCode(int32_t code);

}  // namespace API

namespace Quorvane::Communication::PPPoE::Client {
// The server's enumeration, named in the error for a code it does not have.
enum Status : int32_t {};
}  // namespace Quorvane::Communication::PPPoE::Client

TRELLIMOND_TYPE_NAME(API::PPPoEStatus, "enum API::PPPoEStatus")
TRELLIMOND_TYPE_NAME(Quorvane::Communication::PPPoE::Client::Status,
                     "enum Quorvane::Communication::PPPoE::Client::Status")

#endif  // TRELLIMOND_API_LAYERS_PPPOE_STATUS_H_
