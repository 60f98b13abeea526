/*
 * Wraps a join schedule whose remote id the member session has already obtained; constructing and
 * destroying it send nothing here.
 */
#include "api/multicast/igmp_join.h"

#include <utility>

#include "api/multicast/igmp_member_session.h"

namespace API {

IGMPJoin::IGMPJoin(IGMPMemberSession* session, Quorvane::RPC::RemoteId id)
    : ScheduleHelper(session, std::move(id), "IgmpJoin") {}

IGMPJoin::~IGMPJoin() noexcept = default;

}  // namespace API
