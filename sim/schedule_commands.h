#ifndef TRELLIMOND_SIM_SCHEDULE_COMMANDS_H_
#define TRELLIMOND_SIM_SCHEDULE_COMMANDS_H_

// The schedule and schedule-group commands of a modelled server:
//   "Schedule.SetInitialTimeToWait"  [schedule id, INT64 ns >= 0] -> nothing
//   "Schedule.Prepare", "Schedule.Start", "Schedule.Stop"  [schedule id]
//                                    -> nothing; the schedule's status
//   "Schedule.Destroy"               [schedule id] -> nothing
//   "ScheduleGroup.Prepare", "ScheduleGroup.Start", "ScheduleGroup.Stop"
//                                    [ids of schedules, streams and HTTP
//                                    clients] -> nothing; every member's
//                                    status, or none when one id names no
//                                    such object
// The statuses are recorded for inspection and not checked against each
// other: a start needs no prepare before it. A group's start and stop start
// and stop its streams as "Stream.Start" and "Stream.Stop" do. A schedule
// of an IGMP or MLD session acts once its initial time to wait has passed
// after a start (again after every start), unless a stop comes first
// (MulticastState).
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class ScheduleCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_SCHEDULE_COMMANDS_H_
