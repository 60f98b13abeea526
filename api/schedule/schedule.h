#ifndef TRELLIMOND_API_SCHEDULE_SCHEDULE_H_
#define TRELLIMOND_API_SCHEDULE_SCHEDULE_H_

// One scheduled action on a server (an HTTP page request, a multicast join
// or leave, ...): a remote object that, once prepared and started, performs
// its action after an initial time to wait. A SchedulableObject creates and
// owns its schedules; the schedule's tree parent is that owner. Concrete
// schedule classes derive from ScheduleHelper<T>, which binds the client and
// the RemoteId.
//
// A schedule keeps only the initial time to wait it last set successfully;
// its remote state (configured, prepared, running, stopped) lives on the
// server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"
#include "api/schedule/group_schedulable_object.h"
#include "rpc/client_object.h"

namespace API {
class Schedule;
class SchedulableObject;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Schedule, "class API::Schedule")

namespace API {

class Schedule : public AbstractObject,
                 public GroupSchedulableObject,
                 public virtual Quorvane::RPC::ClientGetter,
                 public virtual Quorvane::RPC::RemoteIdGetter {
 public:
  // noexcept: it overrides the non-throwing destructors of the client
  // interfaces.
  ~Schedule() noexcept override;

  // The owner's server as it was when the schedule was created (borrowed).
  TrellimondServer* ServerGet() const;
  // The schedulable object that created this schedule (borrowed).
  SchedulableObject* GetSchedulableObject() const;

  // The initial time to wait last set successfully, in nanoseconds (0 until
  // then). Sends nothing.
  int64_t InitialTimeToWaitGet() const;
  // Sends "Schedule.SetInitialTimeToWait" [id, INT64 nanoseconds] and waits;
  // the value is kept only when the server accepts it. Throws the API
  // exception of a remote error (with the cached value unchanged) or the
  // client's errors. No local range check.
  void InitialTimeToWaitSet(int64_t nanoseconds);

  // Send "Schedule.Prepare", "Schedule.Start" or "Schedule.Stop" [id] and
  // wait; remote errors reach the caller as API exceptions.
  void Prepare();
  void Start();
  void Stop();

 protected:
  // A schedule of `owner` (also its tree parent) named `name`, whose
  // remote object the owner has just created; it takes the owner's server
  // now (SchedulableObject::ServerGet, which throws std::runtime_error
  // "There is no server" when there is none).
  Schedule(SchedulableObject* owner, std::string name);

  // Registers "InitialTimeToWait", printed as a Duration ("0.00ns"); returns
  // true.
  bool Initialize() override;
  // Sends "Schedule.Destroy" [id] without waiting (DestroyRemote); returns
  // true.
  bool Finalize() override;

  // The server taken at construction.
  TrellimondServer* ScheduleGroupServerGet() override;

 private:
  // Removes the remote schedule: sent outside the connection's translator,
  // its reply neither awaited nor examined, so no error of it reaches the
  // caller.
  void DestroyRemote();

  SchedulableObject* owner_;
  TrellimondServer* server_;
  int64_t initial_time_to_wait_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_SCHEDULE_SCHEDULE_H_
