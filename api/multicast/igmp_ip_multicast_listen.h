#ifndef TRELLIMOND_API_MULTICAST_IGMP_IP_MULTICAST_LISTEN_H_
#define TRELLIMOND_API_MULTICAST_IGMP_IP_MULTICAST_LISTEN_H_

// A listen schedule of an IGMP version 3 member session: when started, after
// its initial time to wait, the server applies the schedule's source filter
// to the session. The session makes it ("IGMP.CreateIPMulticastListenSchedule",
// then "IGMP.Schedule.SetFilterMode" with Exclude) and owns it. The IGMP
// commands carry no source list for a schedule: it filters with none.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/schedule/schedule_helper.h"

namespace API {
class IGMPIPMulticastListen;
class IGMPv3MemberSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPIPMulticastListen, "class API::IGMPIPMulticastListen")

namespace API {

class IGMPIPMulticastListen : public ScheduleHelper<IGMPIPMulticastListen>,
                              public proxy::Proxiable<IGMPIPMulticastListen> {
  TRELLIMOND_OBJECT_TYPE(IGMPIPMulticastListen)

 public:
  // Creates the remote schedule for `session` (its owner and parent), named
  // "IpMulticastListen", and sets its filter mode to Exclude. Throws what
  // either command throws; when the filter mode fails, the remote schedule
  // is removed again ("Schedule.Destroy", not awaited) before the error
  // propagates.
  explicit IGMPIPMulticastListen(IGMPv3MemberSession* session);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IGMPIPMulticastListen() noexcept override;

  // Sends "IGMP.Schedule.SetFilterMode" [id, INT32 0 exclude / 1 include]
  // and keeps `mode` once the server accepted it. Throws ParseEnumException
  // for another value (nothing sent) and what the command throws.
  void SourceFilterSet(MulticastSourceFilter mode);
  // The mode last accepted; Exclude after construction. Sends nothing.
  MulticastSourceFilter SourceFilterGet() const;

 private:
  MulticastSourceFilter mode_ = MulticastSourceFilter_Exclude;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMP_IP_MULTICAST_LISTEN_H_
