/*
 * Wraps a leave schedule whose remote id the member session has already obtained; constructing and
 * destroying it send nothing here.
 */
#include "api/multicast/igmp_leave.h"

#include <utility>

#include "api/multicast/igmp_member_session.h"

namespace API {

IGMPLeave::IGMPLeave(IGMPMemberSession* session, Quorvane::RPC::RemoteId id)
    : ScheduleHelper(session, std::move(id), "IGMPLeave") {}

IGMPLeave::~IGMPLeave() noexcept = default;

}  // namespace API
