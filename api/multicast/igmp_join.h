#ifndef TRELLIMOND_API_MULTICAST_IGMP_JOIN_H_
#define TRELLIMOND_API_MULTICAST_IGMP_JOIN_H_

// A join schedule of an IGMP version 1 or 2 member session: when started, after
// its initial time to wait, the server joins the session's group. The session
// makes it ("IGMP.CreateJoinSchedule") and owns it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/schedule/schedule_helper.h"
#include "rpc/remote_id.h"

namespace API {
class IGMPJoin;
class IGMPMemberSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPJoin, "class API::IGMPJoin")

namespace API {

class IGMPJoin : public ScheduleHelper<IGMPJoin>, public proxy::Proxiable<IGMPJoin> {
  TRELLIMOND_OBJECT_TYPE(IGMPJoin)

 public:
  // The schedule `id` that "IGMP.CreateJoinSchedule" has just created for `session`
  // (its owner and parent), named "IgmpJoin". Sends nothing.
  IGMPJoin(IGMPMemberSession* session, Quorvane::RPC::RemoteId id);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IGMPJoin() noexcept override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMP_JOIN_H_
