#ifndef TRELLIMOND_API_MULTICAST_IGMP_LEAVE_H_
#define TRELLIMOND_API_MULTICAST_IGMP_LEAVE_H_

// A leave schedule of an IGMP version 1 or 2 member session: when started,
// after its initial time to wait, the server leaves the session's group. The
// session makes it ("IGMP.CreateLeaveSchedule") and owns it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/schedule/schedule_helper.h"
#include "rpc/remote_id.h"

namespace API {
class IGMPLeave;
class IGMPMemberSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPLeave, "class API::IGMPLeave")

namespace API {

class IGMPLeave : public ScheduleHelper<IGMPLeave>, public proxy::Proxiable<IGMPLeave> {
  TRELLIMOND_OBJECT_TYPE(IGMPLeave)

 public:
  // The schedule `id` that "IGMP.CreateLeaveSchedule" has just created for `session`
  // (its owner and parent), named "IGMPLeave". Sends nothing.
  IGMPLeave(IGMPMemberSession* session, Quorvane::RPC::RemoteId id);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IGMPLeave() noexcept override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMP_LEAVE_H_
