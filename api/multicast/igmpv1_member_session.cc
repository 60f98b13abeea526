/*
 * Implements the IGMP version 1 member session as a thin layer over IGMPMemberSession: it passes
 * version 1 to the base, sends join and leave by the session id, and hands schedule creation to
 * the shared join-or-leave factory.
 */
#include "api/multicast/igmpv1_member_session.h"

#include <utility>

#include "api/commands/igmp.h"
#include "api/multicast/igmp_schedule_factory.h"

namespace API {

IGMPv1MemberSession::IGMPv1MemberSession(IGMPProtocol* protocol, Quorvane::RPC::RemoteId id,
                                         const Quorvane::IPv4Address& group)
    : IGMPMemberSession(protocol, std::move(id), 1, group) {}

IGMPv1MemberSession::~IGMPv1MemberSession() noexcept = default;

void IGMPv1MemberSession::Join() { SessionCommandSend<Quorvane::Communication::IGMP::Join>(); }

void IGMPv1MemberSession::Leave() { SessionCommandSend<Quorvane::Communication::IGMP::Leave>(); }

Schedule* IGMPv1MemberSession::ScheduleCreate(const ScheduleType& type) {
  return IGMPScheduleFactory::JoinOrLeave(this, type);
}

}  // namespace API
