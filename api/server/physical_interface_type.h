#ifndef TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_TYPE_H_
#define TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_TYPE_H_

// The kinds of physical interface a server reports, and their texts:
// trunk "trunk" (several test interfaces), non-trunk "nontrunk" and USB
// "usb" (one test interface each).
//
// Thread-safety: the functions keep no state; any thread.

#include <string>

#include "api/base/type_name.h"

namespace API {

// The underlying type is fixed so that any number can be held, and refused,
// without undefined behaviour.
enum PhysicalInterfaceType : int {
  PhysicalInterfaceType_Trunk = 0,
  PhysicalInterfaceType_NonTrunk = 1,
  PhysicalInterfaceType_NonTrunkUSB = 2,
};

// "trunk", "nontrunk", "usb"; throws InvalidEnumException<PhysicalInterfaceType>
// for any other number.
std::string ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType type);

// The type whose text equals `text` regardless of case (TRUNK, Usb);
// throws PrivateExceptions::ParseEnumException with the info
// "PhysicalInterfaceType: " + `text` (as given) otherwise.
PhysicalInterfaceType ParsePhysicalInterfaceType(const std::string& text);

}  // namespace API

TRELLIMOND_TYPE_NAME(API::PhysicalInterfaceType, "enum API::PhysicalInterfaceType")

#endif  // TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_TYPE_H_
