/*
 * Maps a requested schedule class to a concrete IGMP schedule: versions 1 and 2 share JoinOrLeave,
 * which creates the remote schedule before wrapping it, while version 3 only builds a listen
 * schedule from the session; any other class ends in a TechnicalError.
 */
#include "api/multicast/igmp_schedule_factory.h"

#include <string>

#include "api/base/exception.h"
#include "api/commands/igmp.h"
#include "api/multicast/igmp_ip_multicast_listen.h"
#include "api/multicast/igmp_join.h"
#include "api/multicast/igmp_leave.h"
#include "api/multicast/igmp_member_session.h"
#include "api/multicast/igmpv3_member_session.h"
#include "api/server/create_remote_object.h"

namespace API {

namespace Command = Quorvane::Communication::IGMP;

Schedule* IGMPScheduleFactory::JoinOrLeave(IGMPMemberSession* session, const ScheduleType& type) {
  // The remote object is created first and passed in, so a failing command throws before any
  // client object exists and nothing needs cleaning up.
  if (type.Is<IGMPJoin>()) return new IGMPJoin(session, CreateRemoteObject<Command::CreateJoinSchedule>(*session));
  if (type.Is<IGMPLeave>()) return new IGMPLeave(session, CreateRemoteObject<Command::CreateLeaveSchedule>(*session));
  throw TechnicalError("IGMPv1MemberSession::createSchedule did not implement: " + std::string(type.NameGet()));
}

Schedule* IGMPScheduleFactory::Listen(IGMPv3MemberSession* session, const ScheduleType& type) {
  if (type.Is<IGMPIPMulticastListen>()) return new IGMPIPMulticastListen(session);
  throw TechnicalError("IGMPv3MemberSession::createSchedule did not implement: " + std::string(type.NameGet()));
}

}  // namespace API
