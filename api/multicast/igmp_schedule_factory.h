#ifndef TRELLIMOND_API_MULTICAST_IGMP_SCHEDULE_FACTORY_H_
#define TRELLIMOND_API_MULTICAST_IGMP_SCHEDULE_FACTORY_H_

// The schedule factories of the IGMP member sessions (their ScheduleCreate):
// join and leave schedules for versions 1 and 2, listen schedules for
// version 3.
//
// Thread-safety: keeps no state; the caller's thread.

#include "api/schedule/schedule_type.h"

namespace API {
class IGMPMemberSession;
class IGMPv3MemberSession;
class Schedule;

class IGMPScheduleFactory {
 public:
  // A new IGMPJoin or IGMPLeave of `session`, created on the server
  // ("IGMP.CreateJoinSchedule", "IGMP.CreateLeaveSchedule"); the caller
  // owns it. Throws TechnicalError "IGMPv1MemberSession::createSchedule did
  // not implement: <class>" (the text of both versions) for another class,
  // sending nothing, and what the command throws.
  static Schedule* JoinOrLeave(IGMPMemberSession* session, const ScheduleType& type);
  // A new IGMPIPMulticastListen of `session`; the caller owns it. Throws
  // TechnicalError "IGMPv3MemberSession::createSchedule did not implement:
  // <class>" for another class, sending nothing, and what the commands throw.
  static Schedule* Listen(IGMPv3MemberSession* session, const ScheduleType& type);
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMP_SCHEDULE_FACTORY_H_
