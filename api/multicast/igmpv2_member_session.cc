/*
 * Implements the IGMP version 2 member session on IGMPMemberSession with version 2 passed to the
 * base; Join and Leave each send one command through the base's SessionCommandSend.
 */
#include "api/multicast/igmpv2_member_session.h"

#include <utility>

#include "api/commands/igmp.h"
#include "api/multicast/igmp_schedule_factory.h"

namespace API {

IGMPv2MemberSession::IGMPv2MemberSession(IGMPProtocol* protocol, Quorvane::RPC::RemoteId id,
                                         const Quorvane::IPv4Address& group)
    : IGMPMemberSession(protocol, std::move(id), 2, group) {}

IGMPv2MemberSession::~IGMPv2MemberSession() noexcept = default;

void IGMPv2MemberSession::Join() { SessionCommandSend<Quorvane::Communication::IGMP::Join>(); }

void IGMPv2MemberSession::Leave() { SessionCommandSend<Quorvane::Communication::IGMP::Leave>(); }

// Same factory as version 1, so both versions accept exactly IGMPJoin and IGMPLeave.
Schedule* IGMPv2MemberSession::ScheduleCreate(const ScheduleType& type) {
  return IGMPScheduleFactory::JoinOrLeave(this, type);
}

}  // namespace API
