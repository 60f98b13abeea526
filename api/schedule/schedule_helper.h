#ifndef TRELLIMOND_API_SCHEDULE_SCHEDULE_HELPER_H_
#define TRELLIMOND_API_SCHEDULE_SCHEDULE_HELPER_H_

// The base of a concrete schedule class T (class T : public
// ScheduleHelper<T>): a Schedule bound to its connection and RemoteId
// through ClientObject<T>, whose argument builders and reply checkers T's
// own commands use. The connection is the owner's.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>
#include <utility>

#include "api/schedule/schedulable_object.h"
#include "api/schedule/schedule.h"
#include "rpc/client_object.h"
#include "rpc/remote_id.h"

namespace API {

template <class T>
class ScheduleHelper : public Schedule, public Quorvane::RPC::ClientObject<T> {
 protected:
  // The schedule `id` that `owner` has just created on the server, named
  // `name`; see Schedule's constructor.
  ScheduleHelper(SchedulableObject* owner, Quorvane::RPC::RemoteId id, std::string name)
      : Schedule(owner, std::move(name)), Quorvane::RPC::ClientObject<T>(*owner, std::move(id)) {}
};

}  // namespace API

#endif  // TRELLIMOND_API_SCHEDULE_SCHEDULE_HELPER_H_
