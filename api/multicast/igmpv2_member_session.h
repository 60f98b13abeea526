#ifndef TRELLIMOND_API_MULTICAST_IGMPV2_MEMBER_SESSION_H_
#define TRELLIMOND_API_MULTICAST_IGMPV2_MEMBER_SESSION_H_

// An IGMP version 2 member session: it joins and leaves its group on command
// ("IGMP.Join", "IGMP.Leave") or through join and leave schedules
// (IGMPJoin, IGMPLeave, made with ScheduleAdd<IGMPJoin>() and
// ScheduleAdd<IGMPLeave>()). The client keeps no joined state.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/multicast/igmp_member_session.h"

namespace API {
class IGMPv2MemberSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPv2MemberSession, "class API::IGMPv2MemberSession")

namespace API {

/// An IGMP version 2 member session of a port: it joins and leaves its
/// multicast group when told. IGMPProtocol.SessionV2Add creates it; the
/// protocol owns it and scripts borrow it.
class IGMPv2MemberSession : public IGMPMemberSession, public proxy::Proxiable<IGMPv2MemberSession> {
  TRELLIMOND_OBJECT_TYPE(IGMPv2MemberSession)

 public:
  // The session `id` for the group `group` that `protocol` has just created
  // on the server; see IGMPMemberSession. Sends nothing.
  IGMPv2MemberSession(IGMPProtocol* protocol, Quorvane::RPC::RemoteId id, const Quorvane::IPv4Address& group);
  // noexcept: as the base's.
  ~IGMPv2MemberSession() noexcept override;

  /// Asks the server to join the group now ("IGMP.Join"), whatever was asked
  /// before.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void Join();
  /// Asks the server to leave the group now ("IGMP.Leave"), whatever was
  /// asked before.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void Leave();

  // Creates a join or leave schedule of this session on the server
  // ("IGMP.CreateJoinSchedule", "IGMP.CreateLeaveSchedule"), owned by the
  // session: ScheduleAdd<IGMPJoin>() or ScheduleAdd<IGMPLeave>(). Throws
  // TechnicalError "IGMPv1MemberSession::createSchedule did not implement:
  // <class>" for any other class, sending nothing.
  using SchedulableObject::ScheduleAdd;

 protected:
  Schedule* ScheduleCreate(const ScheduleType& type) override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMPV2_MEMBER_SESSION_H_
