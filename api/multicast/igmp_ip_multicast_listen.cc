/*
 * Creates an IGMPv3 listen schedule on the server and sets its filter mode straight away. It keeps
 * the last accepted mode locally, so SourceFilterGet never asks the server.
 */
#include "api/multicast/igmp_ip_multicast_listen.h"

#include "api/commands/igmp.h"
#include "api/commands/schedule.h"
#include "api/multicast/igmpv3_member_session.h"
#include "api/multicast/multicast_address_text.h"
#include "api/server/create_remote_object.h"

namespace API {

IGMPIPMulticastListen::IGMPIPMulticastListen(IGMPv3MemberSession* session)
    : ScheduleHelper(session,
                     CreateRemoteObject<Quorvane::Communication::IGMP::CreateIPMulticastListenSchedule>(*session),
                     "IpMulticastListen") {
  try {
    SourceFilterSet(MulticastSourceFilter_Exclude);
  } catch (...) {
    // No object will stand for the remote schedule: it must not stay.
    Quorvane::RPC::destroyRemoteObject<Quorvane::Communication::Schedule::Destroy>(getClient(), getRemoteId());
    // Rethrows the same exception object, so the caller sees the command's own error class.
    throw;
  }
}

IGMPIPMulticastListen::~IGMPIPMulticastListen() noexcept = default;

void IGMPIPMulticastListen::SourceFilterSet(MulticastSourceFilter mode) {
  RequireAttached();
  Quorvane::RPC::perform<Quorvane::Communication::IGMP::Schedule::SetFilterMode>(
      getClient(), Quorvane::RPC::makeArguments(getRemoteId(), MulticastAddressText::FilterFlag(mode)),
      &Quorvane::RPC::AbstractClientObject::CheckReply);
  // Stored only after the command returned, so a refused mode leaves the previous one in place.
  mode_ = mode;
}

MulticastSourceFilter IGMPIPMulticastListen::SourceFilterGet() const { return mode_; }

}  // namespace API
