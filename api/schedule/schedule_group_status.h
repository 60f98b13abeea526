#ifndef TRELLIMOND_API_SCHEDULE_SCHEDULE_GROUP_STATUS_H_
#define TRELLIMOND_API_SCHEDULE_SCHEDULE_GROUP_STATUS_H_

// Where a schedule group stands in its life: configured, prepared, started
// or stopped. Each value is also a module constant named as its enumerator.
//
// Thread-safety: the conversion keeps no state; any thread.

#include <string>

#include "api/base/type_name.h"

namespace API {

// The underlying type is fixed so that any number a caller gives can be
// held, and refused, without undefined behaviour.
enum ScheduleGroupStatus : int {
  ScheduleGroupStatus_Configuration = 0,
  ScheduleGroupStatus_Prepared = 1,
  ScheduleGroupStatus_Started = 2,
  ScheduleGroupStatus_Stopped = 3,
  // No operation of a group sets it; it exists for the text conversion.
  ScheduleGroupStatus_Error = 4,
};

/// The name of a schedule group's status, as its description prints it.
///
/// :param status: a ScheduleGroupStatus_* constant
/// :return: "configure", "prepared", "started", "stopped" or "error"
/// :rtype: str
/// :raises RuntimeError: "API::InvalidEnumException<API::ScheduleGroupStatus>:
///     ..." for a number that is no value
std::string ConvertScheduleGroupStatusToString(ScheduleGroupStatus status);

}  // namespace API

TRELLIMOND_TYPE_NAME(API::ScheduleGroupStatus, "enum API::ScheduleGroupStatus")

#endif  // TRELLIMOND_API_SCHEDULE_SCHEDULE_GROUP_STATUS_H_
