#ifndef TRELLIMOND_API_MULTICAST_MLD_LISTENER_SCHEDULE_H_
#define TRELLIMOND_API_MULTICAST_MLD_LISTENER_SCHEDULE_H_

// MLDListenerSchedule<T>: the base of the MLD schedule classes T
// (MLDv1StartListening, MLDv1StopListening, MLDv2IPMulticastListen): a
// schedule of one listener session, its owner and parent, whose remote
// object the constructor creates. Such a schedule is owned either by the
// session's schedule list (made through the session's factory) or by the
// script that constructed it; either way the session tracks it (see
// MLDMulticastListenerSession). Its destruction, while the session lives,
// removes it from the server ("Schedule.Destroy", not awaited, unless its
// finalise step did) and from the session; once the session has gone first,
// the schedule is detached and its destruction sends nothing.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <exception>
#include <string>
#include <utility>

#include "api/multicast/mld_multicast_listener_session.h"
#include "api/schedule/schedule_helper.h"
#include "rpc/logging.h"
#include "rpc/remote_id.h"

namespace API {

template <class T>
class MLDListenerSchedule : public ScheduleHelper<T> {
 public:
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces; an error of the remote removal is logged.
  ~MLDListenerSchedule() noexcept override {
    if (this->IsDetached()) return;
    session_->ScheduleUntrack(this);
    try {
      this->Detach();
    } catch (const std::exception& error) {
      QUORVANE_LOG(2) << this->MetaNameGet() << ": removing the schedule failed: " << error.what();
    }
  }

 protected:
  // The schedule `id` that has just been created for `session`, named
  // `name`, tracked by the session from now on.
  MLDListenerSchedule(MLDMulticastListenerSession& session, Quorvane::RPC::RemoteId id, std::string name)
      : ScheduleHelper<T>(&session, std::move(id), std::move(name)), session_(&session) {
    session.ScheduleTrack(this);
  }

 private:
  MLDMulticastListenerSession* session_;  // valid while not detached
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLD_LISTENER_SCHEDULE_H_
